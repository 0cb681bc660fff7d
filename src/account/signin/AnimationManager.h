#pragma once

#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/draw/FrameAnimation.h"

/// The motions of the account screens' parts. Each starts at once; a node that is removed drops its callback.
namespace AnimationManager {

/// The way in which the node moves.
enum class Direction { TO_LEFT, TO_RIGHT, TO_TOP, TO_BOTTOM };

/// The move by one whole screen in that direction.
engine::Vec2 oneScreen(Direction direction);
/// The callback may be empty.
void runThen(engine::Node& node, const engine::Action& motion, engine::Callback done);

/// Brings the node from a screen away to where it is now.
void transitionSlideIn(Direction direction, float seconds, engine::Node& node, engine::Callback done = {});
void transitionSlideOut(Direction direction, float seconds, engine::Node& node, engine::Callback done = {});
/// Grows the node from nothing, with a bounce.
void zoomInEffect(engine::Node& node, engine::Callback done = {});

// Animations drawn frame by frame, from pictures whose names hold their numbers: a format with one "%d" or "%02d".
// A frame that cannot be found is left out, and nothing is reported.

/// From the sheets' frames, first to last, then the closing frame when there is one. Played once.
engine::FrameAnimationRef createAnimation(std::string_view format, int first, int last, float delayPerFrame,
                                          std::string_view closingFrame);
/// From the sheets' frames, repeating without end.
engine::FrameAnimationRef createAnimationWithLoop(std::string_view format, int first, int last, float delayPerFrame);
/// From the sheets' frames, or else from picture files of those names.
engine::FrameAnimationRef createAnimation(std::string_view format, int first, int last, float delayPerFrame, int loops);

/// Put into the animations that any screen may fetch by name. The first three are made once; the others are made
/// again on every call, in place of the one before.
void initShockwave2Animation();    // "shockwave2"
void initZumboLoadingAnimation();  // "zumbo_loading_animation"
void loadingprogressAnimation();   // "loading_progress_animation"
void initHintEffect();             // "hintEffect"
void initButterfly();              // "butterfly01"
void initLightningShockwave();     // "effect03"
void initLightning02();            // "lightning02Effect"
void initLoadingCircle();          // "CircleLoadingBar"

}  // namespace AnimationManager
