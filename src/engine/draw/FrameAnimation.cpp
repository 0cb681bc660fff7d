/*
 * Plays a list of textures on a sprite as a timed action, and keeps animations in a shared table
 * by name. onePass() maps the time of one pass to a frame, and animate() repeats that pass.
 * Actions share ownership of their animation, so removing it from the table does not disturb one
 * that is running.
 */
#include "engine/draw/FrameAnimation.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/Shared.h"
#include "engine/draw/Sprite.h"

namespace engine {

namespace {

using Cache = std::map<std::string, FrameAnimationRef, std::less<>>;

Action onePass(const FrameAnimationRef& animation) {
    return customAction(animation->getDuration(), [animation](Node& node) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        return Motion{.update = [sprite, animation](float t) {
            if (!sprite || animation->frames.empty()) return;
            const auto count = animation->frames.size();
            // With 4 frames, a t of 0.5 gives frame 2. A t of 1 would give 4, one past the end,
            // hence the limit.
            const auto index = std::min(static_cast<std::size_t>(t * static_cast<float>(count)), count - 1);
            sprite->setTexture(animation->frames[index]);
        }};
    });
}

}  // namespace

Action animate(const FrameAnimationRef& animation) {
    if (animation->loops == FrameAnimation::forever) return forever(onePass(animation));
    // A loop count of 0 or less still plays one pass.
    return repeat(onePass(animation), std::max(animation->loops, 1));
}

void frameAnimations::add(std::string_view name, FrameAnimationRef animation) {
    shared<Cache>().insert_or_assign(std::string(name), std::move(animation));
}

FrameAnimationRef frameAnimations::get(std::string_view name) {
    const Cache& cache = shared<Cache>();
    const auto found = cache.find(name);
    return found == cache.end() ? nullptr : found->second;
}

void frameAnimations::remove(std::string_view name) {
    if (const auto found = shared<Cache>().find(name); found != shared<Cache>().end()) shared<Cache>().erase(found);
}

void frameAnimations::removeAll() {
    shared<Cache>().clear();
}

}  // namespace engine
