#pragma once

#include <optional>

#include "account/Delegates.h"
#include "engine/widgets/Layout.h"

/// One page of the first run's onboarding. A page that is left makes its neighbour; there are as many as there are
/// layout files.
class KQOnboard final : public engine::Layout {
public:
    enum class Direction { Backward = -1, Forward = 1 };

    /// Null when there is no such page. The delegate may be null, and must outlive the pages.
    static KQOnboard* createView(int step, Direction direction, kq::delegate::Onboard* delegate);
    /// Where a swipe leads; nowhere when it is too short or too steep.
    static std::optional<Direction> directionOfSwipe(engine::Vec2 from, engine::Vec2 to);

    KQOnboard(int step, Direction direction, kq::delegate::Onboard* delegate);

    void onEnter() override;

private:
    void doAppear();
    /// Moves the pieces one screen along, one after another.
    void slidePieces();
    void showSwipeHint();
    void move(Direction direction);
    void openNeighbour();
    engine::Vec2 slide() const;

    int _step;
    Direction _direction;
    kq::delegate::Onboard* _delegate;
    bool _isLeaving = false;
    engine::Timer _hint{*this};
};
