/*
 * Supplies the basic node motions and the frame-by-frame animations that screens fetch by name.
 * The motions place the node first where needed and then go through runThen, which adds the
 * callback as a final step. The animations are gathered by number in framesOf, frozen by share and
 * stored in frameAnimations under a fixed name. The textures have to be available before an
 * animation is made, since a missing frame is simply left out.
 */
#include "account/signin/AnimationManager.h"

#include <fmt/printf.h>

#include "engine/Stage.h"
#include "engine/draw/Texture.h"

using namespace engine;

namespace AnimationManager {

// The y axis points up, so TO_TOP is positive. The size is read on each call.
Vec2 oneScreen(Direction direction) {
    const Size screen = visibleSize();
    switch (direction) {
        case Direction::TO_LEFT: return {-screen.width, 0};
        case Direction::TO_RIGHT: return {screen.width, 0};
        case Direction::TO_TOP: return {0, screen.height};
        case Direction::TO_BOTTOM: return {0, -screen.height};
    }
    return {};
}

void runThen(Node& node, const Action& motion, Callback done) {
    node.run(done ? sequence(motion, call(std::move(done))) : motion);
}

void transitionSlideIn(Direction direction, float seconds, Node& node, Callback done) {
    // On a screen 1000 wide, a node at x 300 sliding TO_LEFT is put at 1300 and moves back to 300.
    // Starting again before it arrives would take the halfway point as its place.
    node.setPosition(node.getPosition() - oneScreen(direction));
    runThen(node, easeBackInOut(moveBy(seconds, oneScreen(direction))), std::move(done));
}

// The node is left a screen away, still visible. A later slide in would take that as its resting
// place unless the position is restored first.
void transitionSlideOut(Direction direction, float seconds, Node& node, Callback done) {
    runThen(node, easeOut(moveBy(seconds, oneScreen(direction)), 2), std::move(done));
}

void zoomInEffect(Node& node, Callback done) {
    // The present scale is the goal, so a node already shrunk to 0 would stay at 0.
    const float scale = node.getScale();
    node.setVisible(false);
    node.setScale(0);
    runThen(node, sequence(delayFor(0.125f), showSelf(), easeBackOut(scaleTo(0.3f, scale))), std::move(done));
}

namespace {

enum class Source { Sheets, SheetsOrFiles };

TextureRef findFrame(const std::string& name, Source source) {
    if (TextureRef frame = textures::frame(name)) return frame;
    // The sheets come first, and a file is loaded only once it is known to exist.
    return source == Source::SheetsOrFiles && textures::exists(name) ? textures::get(name) : nullptr;
}

// Both ends are included, and a last below first gives no frames. Each missing picture shortens
// the animation by one delay.
FrameAnimation framesOf(std::string_view format, int first, int last, float delayPerFrame, int loops, Source source) {
    FrameAnimation animation{.delayPerFrame = delayPerFrame, .loops = loops};
    for (int number = first; number <= last; ++number) {
        if (TextureRef frame = findFrame(fmt::sprintf(std::string(format), number), source))
            animation.frames.push_back(std::move(frame));
    }
    return animation;
}

FrameAnimationRef share(FrameAnimation animation) {
    return std::make_shared<const FrameAnimation>(std::move(animation));
}

// Whatever the first call makes is kept, even with frames missing, so the pictures must be loaded
// by then.
void cacheOnce(std::string_view name, const std::function<FrameAnimationRef()>& make) {
    if (!frameAnimations::get(name)) frameAnimations::add(name, make());
}

}  // namespace

FrameAnimationRef createAnimation(std::string_view format, int first, int last, float delayPerFrame,
                                  std::string_view closingFrame) {
    FrameAnimation animation = framesOf(format, first, last, delayPerFrame, 1, Source::Sheets);
    // The closing frame is looked for in the sheets alone, like the numbered ones.
    if (TextureRef frame = findFrame(std::string(closingFrame), Source::Sheets))
        animation.frames.push_back(std::move(frame));
    return share(std::move(animation));
}

FrameAnimationRef createAnimationWithLoop(std::string_view format, int first, int last, float delayPerFrame) {
    return share(framesOf(format, first, last, delayPerFrame, FrameAnimation::forever, Source::Sheets));
}

FrameAnimationRef createAnimation(std::string_view format, int first, int last, float delayPerFrame, int loops) {
    return share(framesOf(format, first, last, delayPerFrame, loops, Source::SheetsOrFiles));
}

void initShockwave2Animation() {
    // The delay is divided by the 23 frames, so the whole runs for 0.75 seconds when none is
    // missing.
    cacheOnce("shockwave2", [] { return createAnimation("shockwave2/sk_%02d.png", 1, 23, 0.75f / 23, 1); });
}

void initZumboLoadingAnimation() {
    cacheOnce("zumbo_loading_animation",
              [] { return createAnimationWithLoop("loading/load_zumbo_%d.png", 0, 7, 0.1f); });
}

void loadingprogressAnimation() {
    cacheOnce("loading_progress_animation", [] {
        FrameAnimation animation{.delayPerFrame = 0.06f, .loops = FrameAnimation::forever};
        for (int number = 1; number <= 12; ++number) {
            // These pictures are taken as files alone, without the look into the sheets that
            // framesOf begins with. All 12 make a round of 0.72 seconds.
            const std::string file = fmt::format("profile_parent/learning_progress/loading{}.png", number);
            if (textures::exists(file)) animation.frames.push_back(textures::get(file));
        }
        return share(std::move(animation));
    });
}

void initHintEffect() {
    frameAnimations::add("hintEffect", createAnimationWithLoop("effects/selected_effect_%02d.png", 1, 9, 0.1f));
}

void initButterfly() {
    FrameAnimation animation{.delayPerFrame = 0.1f, .loops = FrameAnimation::forever};
    // Passing through 02 again on the way back lets the loop return to 01 without a jump.
    for (const char* wing : {"01", "02", "03", "02"}) {
        if (TextureRef frame = textures::frame(fmt::format("effects/butterfly/{}.png", wing)))
            animation.frames.push_back(std::move(frame));
    }
    frameAnimations::add("butterfly01", share(std::move(animation)));
}

void initLightningShockwave() {
    // The closing 1 is a number of loops, which picks the overload that also tries picture files.
    // Its 23 frames last 0.92 seconds.
    frameAnimations::add("effect03", createAnimation("effects/clicked_eff/sk_%02d.png", 0, 22, 0.04f, 1));
}

void initLightning02() {
    frameAnimations::add("lightning02Effect",
                         createAnimationWithLoop("effects/lightning02/lightning_%02d.png", 1, 22, 0.04f));
}

void initLoadingCircle() {
    // This overload is used with an endless loop because createAnimationWithLoop looks only in the
    // sheets, while here picture files will do as well.
    frameAnimations::add("CircleLoadingBar",
                         createAnimation("circle_loading_bar_%02d.png", 1, 2, 0.1f, FrameAnimation::forever));
}

}  // namespace AnimationManager
