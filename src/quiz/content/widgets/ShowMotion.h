#pragma once

#include "engine/Node.h"
#include "quiz/content/widgets/BlockTypes.h"

// How blocks and widgets come and go.
namespace math::animation {

/// The ways in which their entrances and exits differ.
struct Manner {
    float slideDistance = 100;
    /// How long a node takes to fade in while it slides. At 0 it stays opaque, coming and going.
    float slideFade = 0.25f;
    /// How long the show type `fade` takes.
    float plainFade = 0;
    /// How long a node that turns as it leaves takes to turn, and whether its shrinking eases in.
    float leavingTurn = 0.5f;
    bool easedShrink = false;
};

/// Puts the node into its starting pose, and gives the action that brings it to where it stood.
engine::Action entrance(engine::Node& node, ObjectShowType type, Manner manner = {});
/// The action that takes a node out of sight.
engine::Action departure(ObjectShowType type, Manner manner = {});

}  // namespace math::animation
