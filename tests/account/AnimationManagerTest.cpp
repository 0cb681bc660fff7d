#include <gtest/gtest.h>

#include "account/signin/AnimationEffects.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Sprite.h"

namespace {

using namespace engine;
using namespace AnimationManager;

class AnimationManagerTest : public testing::Test {
protected:
    Node* node(Vec2 at = {300, 200}) {
        Node* made = driver.show(make<Node>());
        made->setPosition(at);
        return made;
    }
    static Vec2 round(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }

    Driver driver;
    const Size screen = visibleSize();
    int calls = 0;
    const Callback count = [this] { ++calls; };
};

TEST_F(AnimationManagerTest, ASlideStartsOrEndsOneScreenAwayAndThenCallsBack) {
    struct Case {
        Direction direction;
        Vec2 start;
        Vec2 slidOut;
    };
    const Vec2 place{300, 200};
    for (const Case& each :
         std::vector<Case>{{Direction::TO_LEFT, {300 + screen.width, 200}, {300 - screen.width, 200}},
                           {Direction::TO_RIGHT, {300 - screen.width, 200}, {300 + screen.width, 200}},
                           {Direction::TO_TOP, {300, 200 - screen.height}, {300, 200 + screen.height}},
                           {Direction::TO_BOTTOM, {300, 200 + screen.height}, {300, 200 - screen.height}}}) {
        calls = 0;
        Node* in = node(place);
        transitionSlideIn(each.direction, 0.5f, *in, count);
        EXPECT_EQ(in->getPosition(), each.start);
        driver.wait(0.45f);
        EXPECT_EQ(calls, 0);
        driver.wait(0.1f);
        EXPECT_EQ(round(in->getPosition()), place);
        EXPECT_EQ(calls, 1);

        Node* out = node(place);
        transitionSlideOut(each.direction, 0.5f, *out, count);
        driver.wait(0.55f);
        EXPECT_EQ(round(out->getPosition()), each.slidOut);
        EXPECT_EQ(calls, 2);
    }
}

TEST_F(AnimationManagerTest, GroupsSetOffByTheirStaggerAndTheLastEntryCallsBack) {
    Node* first = node();
    Node* second = node();
    Node* third = node();
    transitionSlideIn(Direction::TO_LEFT, 0.25f, std::vector<Group>{{{first}, 0.1f}, {{second, nullptr, third}, 0.1f}},
                      count);
    const float start = 300 + screen.width;
    driver.wait(0.05f);
    EXPECT_LT(first->getX(), start);
    EXPECT_EQ(second->getX(), start);
    driver.wait(0.1f);
    EXPECT_LT(second->getX(), start);
    EXPECT_LT(third->getX(), start);
    driver.wait(0.13f);
    EXPECT_EQ(calls, 0);
    driver.wait(0.07f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(round(third->getPosition()), (Vec2{300, 200}));

    // Factor 0 moves every group at once.
    transitionSlideOut(Direction::TO_TOP, 0.25f, std::vector<Group>{{{first}, 0}, {{second}, 0}});
    driver.wait(0.1f);
    EXPECT_NEAR(first->getY(), second->getY(), 0.01f);
    EXPECT_GT(first->getY(), 200);

    // Null at the end of the last group, or an empty last group, leaves the callback out.
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{{{first, nullptr}, 0}}, count);
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{{{first}, 0}, {{}, 0}}, count);
    driver.wait(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationManagerTest, AnEmptyListOfGroupsCallsBackAtOnce) {
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    transitionSlideOut(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    EXPECT_EQ(calls, 2);
}

/// Sheet frames "shockwave2/sk_01.png", "shockwave2/sk_02.png", "loading/load_zumbo_0.png" and "close.png", and the
/// picture files "shockwave2/sk_03.png" and "loading/load_zumbo_1.png".
class FrameAnimations : public AnimationManagerTest {
protected:
    FrameAnimations() {
        const std::string folder = files::writableFolder();
        files::setSearchPaths({folder});
        files::createFolders(folder + "shockwave2");
        files::createFolders(folder + "loading");
        Bitmap(8, 2, Color{255, 0, 0}).savePng(folder + "sheet.png");
        for (const char* file : {"shockwave2/sk_03.png", "loading/load_zumbo_1.png"})
            Bitmap(2, 2, Color{0, 0, 255}).savePng(folder + file);
        std::string frames;
        const char* names[] = {"shockwave2/sk_01.png", "shockwave2/sk_02.png", "loading/load_zumbo_0.png", "close.png"};
        for (int i = 0; i < 4; ++i)
            frames += fmt::format("<key>{}</key><dict><key>frame</key><string>{{{{{},0}},{{2,2}}}}</string></dict>",
                                  names[i], 2 * i);
        files::write(folder + "sheet.plist",
                     fmt::format("<plist><dict><key>frames</key><dict>{}</dict></dict></plist>", frames));
        EXPECT_TRUE(textures::addSheet(folder + "sheet.plist"));
    }

    ~FrameAnimations() override { frameAnimations::removeAll(); }
};

TEST_F(FrameAnimations, TheNumberedFramesAreTakenFromTheSheetsOrAlsoFromFilesAndAMissingOneIsLeftOut) {
    const FrameAnimationRef closing = createAnimation("shockwave2/sk_%02d.png", 1, 3, 0.1f, "close.png");
    EXPECT_EQ(closing->frames, (std::vector{textures::get("shockwave2/sk_01.png"),
                                            textures::get("shockwave2/sk_02.png"), textures::get("close.png")}));
    EXPECT_EQ(closing->loops, 1);
    // Counting down gives no numbered frame.
    EXPECT_EQ(createAnimation("shockwave2/sk_%02d.png", 3, 1, 0.1f, "close.png")->frames,
              std::vector{textures::get("close.png")});
    EXPECT_EQ(createAnimation("shockwave2/sk_%02d.png", 1, 4, 0.1f, 2)->frames.size(), 3u);
    const FrameAnimationRef looped = createAnimationWithLoop("loading/load_zumbo_%d.png", 0, 7, 0.1f);
    EXPECT_EQ(looped->frames, std::vector{textures::get("loading/load_zumbo_0.png")});
    EXPECT_EQ(looped->loops, FrameAnimation::forever);
    EXPECT_TRUE(missing::list().empty());
}

TEST_F(FrameAnimations, TheNamedAnimationsAreCachedOnceOrMadeAgainOnEachCall) {
    initShockwave2Animation();
    const FrameAnimationRef shockwave = frameAnimations::get("shockwave2");
    ASSERT_TRUE(shockwave);
    EXPECT_EQ(shockwave->frames.size(), 3u);
    EXPECT_FLOAT_EQ(shockwave->delayPerFrame * 23, 0.75f);
    initShockwave2Animation();
    EXPECT_EQ(frameAnimations::get("shockwave2"), shockwave);

    initHintEffect();
    const FrameAnimationRef hint = frameAnimations::get("hintEffect");
    initHintEffect();
    EXPECT_NE(frameAnimations::get("hintEffect"), hint);
    EXPECT_EQ(frameAnimations::get("hintEffect")->loops, FrameAnimation::forever);

    initZumboLoadingAnimation();
    loadingprogressAnimation();
    initButterfly();
    initLightningShockwave();
    initLightning02();
    initLoadingCircle();
    for (const char* name : {"zumbo_loading_animation", "loading_progress_animation", "butterfly01", "effect03",
                             "lightning02Effect", "CircleLoadingBar"}) {
        EXPECT_TRUE(frameAnimations::get(name)) << name;
    }
    EXPECT_EQ(frameAnimations::get("effect03")->loops, 1);
    EXPECT_FLOAT_EQ(frameAnimations::get("effect03")->delayPerFrame, 0.04f);
}

TEST_F(FrameAnimations, ASpriteShowsTheFramesInTurnForAsManyPassesAsTheAnimationLoops) {
    const FrameAnimationRef animation = createAnimation("shockwave2/sk_%02d.png", 1, 3, 0.1f, 2);
    auto* sprite = driver.show(make<Sprite>());
    sprite->run(animate(animation));
    std::vector<TextureRef> shown;
    for (int step = 0; step < 8; ++step) {
        driver.wait(0.1f);
        shown.push_back(sprite->getTexture());
    }
    const auto& frames = animation->frames;
    EXPECT_EQ(shown,
              (std::vector{frames[1], frames[2], frames[0], frames[1], frames[2], frames[2], frames[2], frames[2]}));
}

}  // namespace
