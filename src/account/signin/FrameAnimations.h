#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "engine/Action.h"
#include "engine/draw/Texture.h"

/// Animations made of numbered pictures. A picture that is missing is skipped.
namespace AnimationManager {

struct FrameAnimation {
    static constexpr int endless = std::numeric_limits<int>::max();

    std::vector<engine::TextureRef> frames;
    float secondsPerFrame = 0;
    int loops = 1;

    /// Plays it on a sprite.
    engine::Action action() const;
};

/// The pattern holds one "%d" or "%02d", which takes the numbers from first to last.
FrameAnimation createAnimation(std::string_view pattern, int first, int last, float secondsPerFrame, int loops);
FrameAnimation createAnimation(std::string_view pattern, int first, int last, float secondsPerFrame,
                               std::string_view closingFrame);
FrameAnimation createAnimationWithLoop(std::string_view pattern, int first, int last, float secondsPerFrame);

/// What one of the functions below has stored under that name, or null.
const FrameAnimation* findAnimation(std::string_view name);

// These three build theirs once.
void initShockwave2Animation();
void initZumboLoadingAnimation();
void loadingprogressAnimation();
// These build theirs afresh.
void initHintEffect();
void initButterfly();
void initLightningShockwave();
void initLightning02();
void initLoadingCircle();

}  // namespace AnimationManager
