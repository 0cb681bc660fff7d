#pragma once

#include <functional>
#include <vector>

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

class GAFWrapper;
namespace engine {
class Label;
}

/// An owl with a word on its body. The widget stands at the owl's place on the branch; its body flies in, down to a
/// slot, and back, and is what the child drags.
class TWOwl final : public engine::Layout {
public:
    /// The colour that its word lights up in as it is read.
    engine::Color getHighlightColor() const { return _highlightColor; }
    struct Delegate {
        std::function<void(TWOwl&)> onFliedToStand;
        std::function<void(TWOwl&, engine::Vec2 world)> onDroppedOnPosition;
    };

    TWOwl(commongames::DataAdapter word, bool isNight, Delegate delegate);

    const commongames::DataAdapter& getWord() const { return _word; }
    void setOwlSize(float scale);
    /// The body comes from a half circle above: the first owl from the left, the last from the right.
    void flyIn(std::size_t index, std::size_t count);
    void flyBackToStand(bool notify);
    void flyBack();
    /// Down to the slot below the branch, where it may then be dragged: straight down from the branch, across below
    /// it, clear of the owls on it and of those in their slots, and straight down into its slot. `landed` is called
    /// when it is there.
    void moveOwlToSlot(std::size_t slot, std::function<void()> landed);
    /// Pulses in its highlight while its word is read, from `start` to `end` seconds.
    void readAfterDelay(float start, float end);
    void stopTouches();
    /// Where the body is, and where it stands when at its place, in the world.
    engine::Vec2 getOwlPosition() const;
    engine::Vec2 getOriginalPosition() const;
    /// In its slot, and taking touches.
    bool isWaitingInSlot() const { return _inSlot; }

private:
    void flyTo(engine::Vec2 target, float slowest, float faster, bool notify, bool toSlot);
    /// Through the points in turn at `speed` points a second, and then as `flyTo`.
    void flyThrough(std::vector<engine::Vec2> points, float speed, bool notify, bool toSlot,
                    std::function<void()> landed = {});
    void land(bool notify);
    void idle();
    void onTouch(engine::TouchPhase phase);

    commongames::DataAdapter _word;
    Delegate _delegate;
    GAFWrapper* _animation = nullptr;
    engine::Label* _label = nullptr;
    engine::Vec2 _slotPosition;
    engine::Color _textColor;
    engine::Color _highlightColor;
    bool _inSlot = false;
};
