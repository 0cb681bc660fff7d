#pragma once

#include <string>

#include "games/framework/DataAdapter.h"
#include "games/framework/DraggablePiece.h"

/// A card of the robot game: the picture of its item with, on it, the item's word or a second picture. The child drags
/// it into the robot.
class Robot_Item final : public commongames::DraggablePiece {
public:
    /// What a card shows and whether it is an answer.
    struct Phonic {
        commongames::DataAdapter item;
        /// A picture shown in place of the word; empty for none.
        std::string imagePath;
        bool isRight = false;
    };

    explicit Robot_Item(Phonic phonic);

    const Phonic& getPhonic() const { return _phonic; }
    const std::string& getText() const { return _phonic.item.text; }

private:
    Phonic _phonic;
};
