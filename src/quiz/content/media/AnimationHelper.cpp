#include "quiz/content/media/AnimationHelper.h"

namespace math::animation {

using namespace engine;

Action Helper::scale() {
    return forever(sequence(scaleTo(0.5f, 1.05f), scaleTo(0.5f, 1)));
}

}  // namespace math::animation
