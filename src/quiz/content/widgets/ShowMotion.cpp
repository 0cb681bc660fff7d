/*
 * Builds the actions by which a node comes into view and leaves it, and leaves running them to the
 * caller. An entrance also changes the node at once, so it has to be built when the node already
 * stands where it should end up. A departure needs no node, as its moves are relative or lead to
 * fixed values.
 */
#include "quiz/content/widgets/ShowMotion.h"

using namespace engine;

namespace math::animation {
namespace {

constexpr float motionSeconds = 0.5f;
constexpr float fadeSeconds = 0.25f;
constexpr float turnSeconds = 0.4f;
constexpr float halfTurn = 180;

/// Zero for a type that does not slide.
Vec2 sideOf(ObjectShowType type) {
    switch (type) {
        case ObjectShowType::bottom: return {0, -1};
        case ObjectShowType::top: return {0, 1};
        case ObjectShowType::right: return {1, 0};
        case ObjectShowType::left: return {-1, 0};
        default: return {};
    }
}

}  // namespace

Action entrance(Node& node, ObjectShowType type, Manner manner) {
    node.setOpacity(0);
    if (type == ObjectShowType::fade) return fadeIn(manner.plainFade);
    if (sideOf(type) != Vec2{}) {
        const Vec2 place = node.getPosition();
        if (manner.slideFade == 0) node.setOpacity(255);
        // The resting place was read before this shift, and the slide leads back to it. From the
        // left at a distance of 100, a node at (50, 80) starts at (-50, 80).
        node.setPosition(place + sideOf(type) * manner.slideDistance);
        return spawn(fadeIn(manner.slideFade), easeBackOut(moveTo(motionSeconds, place)));
    }
    // It grows to the size that it was laid out at, which is its full size unless it is still hidden by shrinking.
    const float laidOut = node.getScale() > 0 ? node.getScale() : 1;
    node.setScale(0);
    const Action grow = spawn(fadeIn(fadeSeconds), easeBackOut(scaleTo(motionSeconds, laidOut)));
    if (type == ObjectShowType::scale) return grow;
    node.setRotation(halfTurn);
    // The turn takes 0.4 of the 0.5 seconds of growth, so the node is upright shortly before it
    // reaches its full size.
    return spawn(grow, rotateTo(turnSeconds, 0));
}

Action departure(ObjectShowType type, Manner manner) {
    if (type == ObjectShowType::fade) return fadeOut(manner.plainFade);
    // The fade waits for the first 0.25 of the 0.5 seconds, so it ends together with the movement.
    const Action lateFade = sequence(delayFor(motionSeconds - fadeSeconds), fadeOut(fadeSeconds));
    if (type == ObjectShowType::scale) return spawn(lateFade, easeBackIn(scaleTo(motionSeconds, 0)));
    if (type == ObjectShowType::rotate) {
        const Action shrink = scaleTo(motionSeconds, 0);
        return spawn(lateFade, manner.easedShrink ? easeBackIn(shrink) : shrink,
                     rotateTo(manner.leavingTurn, halfTurn));
    }
    const Action slide = easeBackIn(moveBy(motionSeconds, sideOf(type) * manner.slideDistance));
    return manner.slideFade > 0 ? spawn(slide, lateFade) : slide;
}

}  // namespace math::animation
