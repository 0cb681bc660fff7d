/*
 * Builds animations from numbered pictures, keeps them by name in one shared cache and turns them
 * into actions for a sprite. The create functions collect the textures that exist, the init
 * functions store the results, and findAnimation looks them up. An init function therefore has to
 * run before its name can be found.
 */
#include "account/signin/FrameAnimations.h"

#include <fmt/printf.h>

#include <map>

#include "engine/Shared.h"
#include "engine/draw/Sprite.h"

using namespace engine;

namespace AnimationManager {
namespace {

// A type of its own gives shared<Cache>() a distinct key, and std::less<> lets find take a
// string_view without building a string.
struct Cache : std::map<std::string, FrameAnimation, std::less<>> {};

void addFrame(FrameAnimation& animation, std::string_view name) {
    if (textures::exists(name)) animation.frames.push_back(textures::get(name));
}

void store(const char* name, FrameAnimation animation) {
    // A name that is already there keeps its place in the map and takes the new value, so a
    // pointer from findAnimation stays valid but then sees the new frames.
    shared<Cache>()[name] = std::move(animation);
}

void storeOnce(const char* name, std::string_view pattern, int first, int last, float secondsPerFrame, int loops) {
    if (!findAnimation(name)) store(name, createAnimation(pattern, first, last, secondsPerFrame, loops));
}

}  // namespace

Action FrameAnimation::action() const {
    // Without this return, size() - 1 below would wrap round to a huge index.
    if (frames.empty()) return {};
    // The length follows the pictures found, not the numbers asked for: 7 found of 8, at 0.1 s
    // each, last 0.7 s. The frames are copied into the action, so storing the animation afresh
    // does not disturb one that is playing.
    const Action once = customAction(secondsPerFrame * frames.size(), [pictures = frames](Node& node) {
        return Motion{[pictures, sprite = dynamic_cast<Sprite*>(&node)](float t) {
            // With 8 pictures, t = 0.5 gives index 4. At t = 1 the product is 8, one past the end,
            // and min brings it back to 7.
            const size_t index = std::min(static_cast<size_t>(t * pictures.size()), pictures.size() - 1);
            if (sprite) sprite->setTexture(pictures[index]);
        }};
    });
    // The largest int serves as a mark for "without end", not as a count.
    return loops == endless ? forever(once) : repeat(once, loops);
}

FrameAnimation createAnimation(std::string_view pattern, int first, int last, float secondsPerFrame, int loops) {
    FrameAnimation animation{{}, secondsPerFrame, loops};
    for (int number = first; number <= last; ++number) addFrame(animation, fmt::sprintf(std::string(pattern), number));
    return animation;
}

FrameAnimation createAnimation(std::string_view pattern, int first, int last, float secondsPerFrame,
                               std::string_view closingFrame) {
    FrameAnimation animation = createAnimation(pattern, first, last, secondsPerFrame, 1);
    addFrame(animation, closingFrame);
    return animation;
}

FrameAnimation createAnimationWithLoop(std::string_view pattern, int first, int last, float secondsPerFrame) {
    return createAnimation(pattern, first, last, secondsPerFrame, FrameAnimation::endless);
}

const FrameAnimation* findAnimation(std::string_view name) {
    const auto found = shared<Cache>().find(name);
    return found == shared<Cache>().end() ? nullptr : &found->second;
}

void initShockwave2Animation() {
    // Dividing by the 23 pictures makes the whole run last 0.75 s when they are all present.
    storeOnce("shockwave2", "shockwave2/sk_%02d.png", 1, 23, 0.75f / 23, 1);
}

void initZumboLoadingAnimation() {
    storeOnce("zumbo_loading_animation", "loading/load_zumbo_%d.png", 0, 7, 0.1f, FrameAnimation::endless);
}

void loadingprogressAnimation() {
    storeOnce("loading_progress_animation", "profile_parent/learning_progress/loading%d.png", 1, 12, 0.06f,
              FrameAnimation::endless);
}

void initHintEffect() {
    store("hintEffect", createAnimationWithLoop("effects/selected_effect_%02d.png", 1, 9, 0.1f));
}

void initButterfly() {
    FrameAnimation flutter = createAnimationWithLoop("effects/butterfly/%02d.png", 1, 3, 0.1f);
    // The loop becomes 1, 2, 3, 2, so that it returns to picture 1 through the middle one instead
    // of jumping from 3.
    addFrame(flutter, "effects/butterfly/02.png");
    store("butterfly01", std::move(flutter));
}

void initLightningShockwave() {
    store("effect03", createAnimation("effects/clicked_eff/sk_%02d.png", 0, 22, 0.04f, 1));
}

void initLightning02() {
    store("lightning02Effect", createAnimationWithLoop("effects/lightning02/lightning_%02d.png", 1, 22, 0.04f));
}

void initLoadingCircle() {
    store("CircleLoadingBar", createAnimationWithLoop("circle_loading_bar_%02d.png", 1, 2, 0.1f));
}

}  // namespace AnimationManager
