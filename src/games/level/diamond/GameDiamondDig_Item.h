#pragma once

#include "engine/widgets/Layout.h"
#include "games/level/diamond/DiamondLevels.h"

class GAFWrapper;
namespace engine {
class Label;
}

/// A stone with a word across it, which the game gives a new word at each level and has dug when it is the right one.
class GameDiamondDig_Item final : public engine::Layout {
public:
    GameDiamondDig_Item();

    const diamond::Stone& getStone() const { return _stone; }
    engine::Label* getLabel() const { return _label; }
    /// Shows the word whole, at the largest size that fits the stone.
    void setNewData(diamond::Stone stone);
    /// The stone cracks open and its word fades.
    void onDig();

private:
    diamond::Stone _stone;
    GAFWrapper* _stoneAnimation = nullptr;
    engine::Label* _label = nullptr;
};
