#pragma once

#include "engine/Action.h"

/// Shakes a node about its place, at full strength for half the time and then fading. The node's own position is not
/// touched, and the offset is gone when the action ends or is stopped.
namespace Shake {

/// The speed is how far the action travels through the noise; the magnitude is the largest offset, in points.
engine::Action create(float seconds, float speed, float magnitude);

/// Two-dimensional simplex noise, from about -1 to 1.
float noise(float x, float y);

}  // namespace Shake
