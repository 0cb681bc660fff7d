#pragma once

#include "engine/Node.h"

/// The motions of the account screens' parts. Each starts at once; a node that is removed drops its callback.
namespace AnimationManager {

/// The way in which the node moves.
enum class Direction { TO_LEFT, TO_RIGHT, TO_TOP, TO_BOTTOM };

/// The move by one whole screen in that direction.
engine::Vec2 oneScreen(Direction direction);
/// The callback may be empty.
void runThen(engine::Node& node, const engine::Action& motion, engine::Callback done);

/// Brings the node from a screen away to where it is now.
void transitionSlideIn(Direction direction, float seconds, engine::Node& node, engine::Callback done = {});
void transitionSlideOut(Direction direction, float seconds, engine::Node& node, engine::Callback done = {});
/// Grows the node from nothing, with a bounce.
void zoomInEffect(engine::Node& node, engine::Callback done = {});

}  // namespace AnimationManager
