#pragma once

#include "engine/Action.h"

namespace math::animation {

/// Endless actions that draw a child's eye to something.
class Helper {
public:
    static engine::Action scale();
};

}  // namespace math::animation
