#pragma once

#include "engine/Action.h"

namespace math::animation {

/// Endless actions that draw a child's eye to something.
class Helper {
public:
    static engine::Action scale();
    /// Up and down by 8 points, each way in so many seconds.
    static engine::Action shake(float seconds);
    static engine::Action fade();
    /// Three blinks and a rest.
    static engine::Action blink();
};

}  // namespace math::animation
