#pragma once

#include "games/framework/DraggablePiece.h"
#include "games/framework/Props.h"

/// A fish that swims across the water, of one of three colours. The child drags it by its middle.
class FishingShip_Item final : public commongames::DraggablePiece {
public:
    FishingShip_Item();

    /// It has been lifted out of the water.
    bool splashed = false;
};
