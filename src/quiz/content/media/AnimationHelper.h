#pragma once

#include "engine/Action.h"

namespace math::animation {

/// Endless actions that draw a child's eye to something.
class Helper {
public:
    /// Up a little and down again, each way taking so many seconds.
    static engine::Action shake(float seconds);
    static engine::Action fade();
    static engine::Action scale();
    static engine::Action blink();
};

}  // namespace math::animation
