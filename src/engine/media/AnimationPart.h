#pragma once

#include <memory>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/media/Keyframes.h"

namespace engine {

/// A piece of a texture, and where it lies on the stage at rest.
struct AnimationPicture {
    TextureRef texture;
    Rect part = wholeTexture;
    Rect box;
};

/// The instant of an animation that is drawn.
struct AnimationMoment {
    int frame = 0;
    /// Of the way to the next frame.
    float fraction = 0;
    /// Whether a sequence, or the animation, ends with this frame.
    bool isLast = false;
    bool loops = false;
};

/// A node of an animation's tree.
struct AnimationPart {
    void draw(DrawList& list, const DrawState& parent, const AnimationMoment& moment) const;

    Vec2 pivot;
    Tracks tracks;
    /// Null is no picture.
    Keyframes<std::shared_ptr<const AnimationPicture>> pictures;
    std::vector<AnimationPart> behind;
    std::vector<AnimationPart> inFront;
};

}  // namespace engine
