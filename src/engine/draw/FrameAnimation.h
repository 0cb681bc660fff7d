// Animations drawn frame by frame: pictures shown one after another on a sprite.
#pragma once

#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/draw/Texture.h"

namespace engine {

struct FrameAnimation {
    /// Repeats without end.
    static constexpr int forever = std::numeric_limits<int>::max();

    std::vector<TextureRef> frames;
    float delayPerFrame = 0;
    int loops = 1;

    /// Of one pass.
    float getDuration() const { return delayPerFrame * static_cast<float>(frames.size()); }
};

using FrameAnimationRef = std::shared_ptr<const FrameAnimation>;

/// Shows the frames on the sprite that runs it, as many passes as the animation loops. One without frames does
/// nothing for as long.
Action animate(const FrameAnimationRef& animation);

/// The animations that any screen may fetch by name.
namespace frameAnimations {

/// In place of any of the same name.
void add(std::string_view name, FrameAnimationRef animation);
/// Null when there is none of that name.
FrameAnimationRef get(std::string_view name);
void remove(std::string_view name);
void removeAll();

}  // namespace frameAnimations

}  // namespace engine
