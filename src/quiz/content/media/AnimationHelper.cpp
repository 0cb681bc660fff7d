/*
 * Each round ends at scale 1, full opacity or the starting place, so the loops do not drift;
 * scale() leaves 1 even on a node that began at another scale.
 */
#include "quiz/content/media/AnimationHelper.h"

namespace math::animation {

using namespace engine;

Action Helper::scale() {
    return forever(sequence(scaleTo(0.5f, 1.05f), scaleTo(0.5f, 1)));
}

Action Helper::shake(float seconds) {
    return forever(sequence(moveBy(seconds, {0, 8}), moveBy(seconds, {0, -8})));
}

Action Helper::fade() {
    return forever(sequence(fadeTo(0.5f, 100), fadeIn(0.5f), delayFor(0.5f)));
}

Action Helper::blink() {
    const Action once = sequence(fadeOut(0), delayFor(0.35f), fadeIn(0), delayFor(0.35f));
    return forever(sequence(repeat(once, 3), delayFor(0.5f)));
}

}  // namespace math::animation
