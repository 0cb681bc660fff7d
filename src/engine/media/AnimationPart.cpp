/*
 * Draws a tree of parts at one moment. Each part samples its tracks, combines the result with its
 * parent's state and passes that on to its children, so movement, tint and opacity carry down the
 * tree.
 */
#include "engine/media/AnimationPart.h"

namespace engine {
namespace {

template <class T>
T sample(const Keyframes<T>& track, const AnimationMoment& moment, T atRest = {}) {
    if (!track) return atRest;
    const auto frame = static_cast<float>(moment.frame);
    // On a last frame 19 with fraction 0.5, the track is read at 19.5 only if play goes on and a
    // key stands at 20. Otherwise it holds at 19 rather than blend towards a later key.
    const bool moves = !moment.isLast || (moment.loops && track.hasKeyAt(frame + 1));
    return track.at(moves ? frame + moment.fraction : frame);
}

}  // namespace

void AnimationPart::draw(DrawList& list, const DrawState& parent, const AnimationMoment& moment) const {
    const int opacity = static_cast<int>(std::clamp(sample(tracks.opacity, moment, 255.f), 0.f, 255.f));
    // Returns before the children, so a hidden part hides its whole subtree.
    if (opacity == 0 || !sample(tracks.visible, moment, true)) return;
    const Vec2 offset{sample(tracks.x, moment).points, sample(tracks.y, moment).points};
    DrawState state = parent;
    state.tint = parent.tint * sample(tracks.color, moment).withAlpha(opacity);
    // Read from the last factor: the pivot goes to the origin, the part is scaled, then turned,
    // then put back with its offset.
    state.toWorld = parent.toWorld * Transform::translation(pivot + offset) *
                    Transform::rotation(sample(tracks.rotation, moment)) *
                    Transform::scaling(sample(tracks.scaleX, moment, 1.f), sample(tracks.scaleY, moment, 1.f)) *
                    Transform::translation(-pivot);

    for (const AnimationPart& part : behind) part.draw(list, state, moment);
    if (const auto picture = sample(pictures, moment))
        list.addPicture(state, picture->texture, picture->box, picture->part);
    for (const AnimationPart& part : inFront) part.draw(list, state, moment);
}

}  // namespace engine
