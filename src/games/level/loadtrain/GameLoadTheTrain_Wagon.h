#pragma once

#include "engine/widgets/Layout.h"
#include "games/framework/DataAdapter.h"

class GAFWrapper;

/// A wagon of the train, whose cargo plate shows its item once it is loaded.
class GameLoadTheTrain_Wagon final : public engine::Layout {
public:
    static constexpr engine::Size size{202, 130};

    GameLoadTheTrain_Wagon();

    const commongames::DataAdapter& getItem() const { return _item; }
    /// The wagon's item, and its plate hidden.
    void loadString(const commongames::DataAdapter& item);
    void loadColor(int color);
    /// The plate comes or goes with a bounce.
    void showCargo(bool visible);
    void setRunning(bool running);
    /// The plate, in the world: where a right item goes.
    engine::Vec2 getCargoPosition() const;

private:
    commongames::DataAdapter _item;
    GAFWrapper* _animation = nullptr;
    engine::Node* _plate = nullptr;
};
