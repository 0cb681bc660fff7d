/*
 * Checks the frame animations behind the sign-in code against the packaged pictures: their frames
 * and timing, the picture a sprite shows at a given moment, and what happens when pictures are
 * absent. An init function has to run before findAnimation is asked for its name. Each test starts
 * a play::Session of its own, which also reports the pictures that were not found.
 */
#include <gtest/gtest.h>

#include "account/signin/FrameAnimations.h"
#include "engine/draw/Sprite.h"
#include "tools/play/Session.h"

namespace {

using namespace engine;
using namespace AnimationManager;

constexpr int endless = FrameAnimation::endless;

TEST(FrameAnimations, EveryNamedAnimationFindsAllItsPicturesInThePackage) {
    struct Case {
        void (*init)();
        const char* name;
        size_t frames;
        float secondsPerFrame;
        int loops;
    };
    play::Session app;
    for (const Case& each :
         std::vector<Case>{{initShockwave2Animation, "shockwave2", 23, 0.75f / 23, 1},
                           {initZumboLoadingAnimation, "zumbo_loading_animation", 8, 0.1f, endless},
                           {loadingprogressAnimation, "loading_progress_animation", 12, 0.06f, endless},
                           {initHintEffect, "hintEffect", 9, 0.1f, endless},
                           {initButterfly, "butterfly01", 4, 0.1f, endless},
                           {initLightningShockwave, "effect03", 23, 0.04f, 1},
                           {initLightning02, "lightning02Effect", 22, 0.04f, endless},
                           {initLoadingCircle, "CircleLoadingBar", 2, 0.1f, endless}}) {
        SCOPED_TRACE(each.name);
        each.init();
        const FrameAnimation* animation = findAnimation(each.name);
        // Ends the test on a name that was not registered, since the pointer is read right below.
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->frames.size(), each.frames);
        EXPECT_FLOAT_EQ(animation->secondsPerFrame, each.secondsPerFrame);
        EXPECT_EQ(animation->loops, each.loops);
    }
    // The wings go back through the middle picture.
    const auto& wings = findAnimation("butterfly01")->frames;
    // The fourth frame repeats the second, so the endless loop runs 0, 1, 2, 1 and starts over
    // without a jump.
    EXPECT_EQ(wings[1], wings[3]);
    EXPECT_NE(wings[0], wings[2]);
    EXPECT_EQ(play::Session::takeMissing().size(), 0u);
}

TEST(FrameAnimations, ASpriteShowsEachPictureInTurnForItsShareOfTheTime) {
    play::Session app;
    app.clearStage();
    initShockwave2Animation();
    const FrameAnimation& wave = *findAnimation("shockwave2");
    auto* sprite = app.show(Sprite::create("shockwave2/sk_01.png"));
    sprite->run(wave.action());
    // A frame lasts 0.75 / 23, about 0.0326 seconds. After 0.1 seconds 3.07 frames have passed, so
    // the fourth picture shows; after 0.7 seconds 21.5 have, so the 22nd does. At 0.8 the single
    // loop is over: the last picture stays and the action is gone.
    app.wait(0.1f);
    EXPECT_EQ(sprite->getTexture(), textures::get("shockwave2/sk_04.png"));
    app.wait(0.6f);
    EXPECT_EQ(sprite->getTexture(), textures::get("shockwave2/sk_22.png"));
    app.wait(0.1f);
    EXPECT_EQ(sprite->getTexture(), textures::get("shockwave2/sk_23.png"));
    EXPECT_EQ(sprite->getActionCount(), 0);
}

TEST(FrameAnimations, MissingPicturesAreLeftOut) {
    play::Session app;
    EXPECT_EQ(createAnimation("nothing/%d.png", 1, 3, 0.1f, 1).frames.size(), 0u);
    // Of the numbers 22 to 30 the package holds just 22 and 23, so two frames remain.
    EXPECT_EQ(createAnimation("shockwave2/sk_%02d.png", 22, 30, 0.1f, 1).frames.size(), 2u);
    // With no numbers, the closing picture stands alone.
    const FrameAnimation closing = createAnimation("shockwave2/sk_%02d.png", 5, 4, 0.1f, "shockwave2/sk_01.png");
    ASSERT_EQ(closing.frames.size(), 1u);
    EXPECT_EQ(closing.frames[0], textures::get("shockwave2/sk_01.png"));
    EXPECT_EQ(closing.loops, 1);
    play::Session::takeMissing();
}

}  // namespace
