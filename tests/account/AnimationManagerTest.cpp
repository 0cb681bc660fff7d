/*
 * Runs the animation helpers on nodes placed on a stage and steps time by hand, comparing
 * positions, opacity, scale and callback counts with the moments at which they are due. One
 * fixture supplies the stage, a node maker and a counting callback; a second one builds on it,
 * writing a small sprite sheet and loose pictures before frame animations are made from them.
 * Because waits add up within a test and the counter is shared, the order of the waits and checks
 * matters: an added wait shifts the later checks. Checks come in pairs around a due moment, one
 * shortly before and one shortly after.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "account/signin/AnimationEffects.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Stage.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/Layout.h"

namespace {

using namespace engine;
using namespace AnimationManager;

// GoogleTest builds a new fixture for each test, so the stage is fresh and the counter starts at 0
// there. Inside one test the counter runs on unless the test sets it back.
class AnimationManagerTest : public testing::Test {
protected:
    // The driver puts the node on the stage before it is moved to its place. The returned pointer
    // is for looking only; callers here never delete it.
    Node* node(Vec2 at = {300, 200}) {
        Node* made = driver.show(make<Node>());
        made->setPosition(at);
        return made;
    }
    // Positions reached by adding up time steps can miss a whole number by a fraction, so end
    // positions are rounded before an exact comparison.
    static Vec2 round(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }

    Driver driver;
    const Size screen = visibleSize();
    int calls = 0;
    // Captures the fixture, so it may be handed to several effects at once and they all add to the
    // same counter.
    const Callback count = [this] { ++calls; };
};

TEST_F(AnimationManagerTest, ASlideStartsOrEndsOneScreenAwayAndThenCallsBack) {
    struct Case {
        Direction direction;
        Vec2 start;
        Vec2 slidOut;
    };
    const Vec2 place{300, 200};
    // The start lies opposite to the direction of travel, and y grows upwards: a slide in TO_LEFT
    // begins one width to the right, and one TO_TOP begins one height below. A slide out begins at
    // the place and ends one screen further along the direction.
    for (const Case& each :
         std::vector<Case>{{Direction::TO_LEFT, {300 + screen.width, 200}, {300 - screen.width, 200}},
                           {Direction::TO_RIGHT, {300 - screen.width, 200}, {300 + screen.width, 200}},
                           {Direction::TO_TOP, {300, 200 - screen.height}, {300, 200 + screen.height}},
                           {Direction::TO_BOTTOM, {300, 200 + screen.height}, {300, 200 - screen.height}}}) {
        calls = 0;
        Node* in = node(place);
        transitionSlideIn(each.direction, 0.5f, *in, count);
        // No time has passed yet, so the slide itself must move the node to its start, or the node
        // would flash at its final place.
        EXPECT_EQ(in->getPosition(), each.start);
        // The slide lasts 0.5 s: at 0.45 s the callback must still be waiting, and at 0.55 s it
        // must have run exactly once.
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
    // The null between two nodes is skipped without upsetting the group, and the node behind it
    // still moves and carries the callback.
    transitionSlideIn(Direction::TO_LEFT, 0.25f, std::vector<Group>{{{first}, 0.1f}, {{second, nullptr, third}, 0.1f}},
                      count);
    const float start = 300 + screen.width;
    driver.wait(0.05f);
    EXPECT_LT(first->getX(), start);
    // At 0.05 s the second group has not passed its stagger of 0.1 s and must stand exactly at its
    // start. The next check, at 0.15 s, finds it moving.
    EXPECT_EQ(second->getX(), start);
    driver.wait(0.1f);
    EXPECT_LT(second->getX(), start);
    EXPECT_LT(third->getX(), start);
    // This makes 0.28 s in all, which is longer than one slide of 0.25 s but short of 0.1 + 0.25 =
    // 0.35 s. A callback tied to the first group would already have run.
    driver.wait(0.13f);
    EXPECT_EQ(calls, 0);
    driver.wait(0.07f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(round(third->getPosition()), (Vec2{300, 200}));

    // Factor 0 moves every group at once.
    transitionSlideOut(Direction::TO_TOP, 0.25f, std::vector<Group>{{{first}, 0}, {{second}, 0}});
    // 0.1 s lies in the middle of the slide of 0.25 s, so equal heights show that both groups move
    // together and not just that both have arrived.
    driver.wait(0.1f);
    EXPECT_NEAR(first->getY(), second->getY(), 0.01f);
    EXPECT_GT(first->getY(), 200);

    // Null at the end of the last group, or an empty last group, leaves the callback out.
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{{{first, nullptr}, 0}}, count);
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{{{first}, 0}, {{}, 0}}, count);
    driver.wait(0.5f);
    // Both slides are long over, yet the count is still the 1 from the first slide in.
    EXPECT_EQ(calls, 1);
}

// There is no wait before the check, so the callback has to run inside the call itself. This
// differs from a list whose last group is empty, which drops the callback.
TEST_F(AnimationManagerTest, AnEmptyListOfGroupsCallsBackAtOnce) {
    transitionSlideIn(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    transitionSlideOut(Direction::TO_LEFT, 0.1f, std::vector<Group>{}, count);
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimationManagerTest, APopupTurnsInOrAwayAndAWidgetTakesNoTouchWhileItFadesIn) {
    Node* popup = node();
    popupCustomAnimation(popup, ActionType::SHOW, 0.3f, count);
    // The starting look is set during the call: unseen and turned by 70 degrees, from which the
    // popup turns back to 0.
    EXPECT_EQ(popup->getOpacity(), 0);
    EXPECT_EQ(popup->getRotation(), 70);
    driver.wait(0.35f);
    EXPECT_EQ(popup->getOpacity(), 255);
    EXPECT_NEAR(popup->getRotation(), 0, 0.01f);
    popupCustomAnimation(popup, ActionType::HIDE, 0.3f, count);
    // A null popup must be accepted. The callback has been handed over three times by now, but the
    // count below is 2.
    popupCustomAnimation(nullptr, ActionType::HIDE, 0.3f, count);
    driver.wait(0.35f);
    EXPECT_EQ(popup->getScale(), 0);
    EXPECT_EQ(calls, 2);

    auto* button = driver.show(make<Layout>());
    button->setOpacity(200);
    bool enabledInCallback = true;
    // The callback records whether the button is enabled at that very moment. It must see it still
    // disabled, so the touch is given back only after the callback has run.
    fadeInEffect(
        *button, [&] { enabledInCallback = button->isEnabled(); }, 0.2f);
    EXPECT_FALSE(button->isEnabled());
    driver.wait(0.25f);
    EXPECT_FALSE(enabledInCallback);
    EXPECT_TRUE(button->isEnabled());
    // The fade ends at the opacity that the widget had before, here 200, and not at the full 255.
    EXPECT_EQ(button->getOpacity(), 200);

    Node* leaving = node();
    moveLeftEffect(*leaving, count, 0.2f);
    driver.wait(0.3f);
    EXPECT_EQ(calls, 3);
    // The move covers nine tenths of the screen width: on a screen 1000 wide, a node at 300 would
    // end at 300 - 900 = -600.
    EXPECT_NEAR(leaving->getX(), 300 - 0.9f * screen.width, 0.5f);
}

TEST_F(AnimationManagerTest, OnlyTheLastOfAListCallsBackAndAnEmptyOneAtOnceButForTheSlides) {
    fadeInEffect(Nodes{}, count, 0.1f);
    zoomInZoomOutEffect(Nodes{}, count, 0.1f);
    fadeInAndZoomInEffectForNodes({}, 0.1f, 0.2f, count);
    EXPECT_EQ(calls, 3);
    // With a plain list of nodes an empty slide never calls back, unlike an empty list of groups.
    // A caller that waits for the callback must not pass an empty list here.
    transitionSlideIn(Direction::TO_LEFT, 0.1f, Nodes{}, count);
    EXPECT_EQ(calls, 3);

    Node* first = node();
    Node* second = node();
    zoomInZoomOutEffect({first, second}, count, 0.2f);
    // The null stands last, where the callback would be attached, so this run adds nothing. Of the
    // three runs started here two call back, which takes the count from 3 to 5.
    zoomInZoomOutEffect({first, nullptr}, count, 0.2f);
    transitionSlideOut(Direction::TO_RIGHT, 0.1f, Nodes{first, second}, count);
    driver.wait(0.05f);
    EXPECT_GT(second->getScale(), 1.05f);
    driver.wait(0.25f);
    EXPECT_EQ(calls, 5);

    // Each waits its share of the total delay, the last one all of it.
    Node* third = node();
    // With two nodes and a total delay of 0.4 s, the first waits 0.2 s and the second 0.4 s, and
    // each then takes 0.1 s. So at 0.25 s only the first shows, and at 0.55 s both are done.
    fadeInAndZoomInEffectForNodes({first, third}, 0.1f, 0.4f, count);
    driver.wait(0.25f);
    EXPECT_GT(first->getOpacity(), 0);
    EXPECT_EQ(third->getOpacity(), 0);
    driver.wait(0.3f);
    EXPECT_EQ(third->getOpacity(), 255);
    EXPECT_EQ(calls, 6);
}

TEST_F(AnimationManagerTest, AParticleEffectAddsNothingToItsNode) {
    Node* target = node();
    // The result is null, so a caller must not use it unchecked. The checks below make sure that
    // neither a child nor a running action is left on the node.
    EXPECT_EQ(addParticleEffectToNode(target, "stars.plist", 3, "stars"), nullptr);
    addParticleEffectToNode(target, "stars.plist", {10, 20}, 3, "stars");
    addParticleEffect(target);
    EXPECT_TRUE(target->getChildren().empty());
    EXPECT_EQ(target->getActionCount(), 0);
}

TEST_F(AnimationManagerTest, TilesAppearInTheirOrderAndTheLastOfTheGridCallsBack) {
    // Right to left over four columns: the fourth at once, the first after 0.375 s.
    std::vector<Node*> tiles;
    // Columns count from 1. Every tile gets the callback, and the effect itself decides from the
    // grid size which tile uses it, so the count rises by 1 and not by 4.
    for (int column = 1; column <= 4; ++column) {
        tiles.push_back(node());
        tilesShowingActionFadeFromRightToLeft(
            {.tile = tiles.back(), .companion = node(), .rows = 1, .columns = 4, .column = column, .done = count});
    }
    // The fourth column has no delay and is already opaque at 0.15 s. The first waits 3 * 0.125 =
    // 0.375 s and is checked at 0.55 s.
    driver.wait(0.15f);
    EXPECT_EQ(tiles[3]->getOpacity(), 255);
    EXPECT_EQ(tiles[0]->getOpacity(), 0);
    driver.wait(0.4f);
    EXPECT_EQ(tiles[0]->getOpacity(), 255);
    EXPECT_EQ(calls, 1);

    // From the top and the bottom to the middle of five rows, a fifth of a second apart, called in any order; the
    // last row calls back, though the middle one comes last.
    std::map<int, Node*> rows;
    // The delay depends on the distance to the nearer edge: rows 1 and 5 start at 0 s, rows 2 and
    // 4 at 0.2 s, and row 3 at 0.4 s. The mixed order shows that the order of the calls plays no
    // part.
    for (const int row : {3, 5, 1, 4, 2}) {
        rows[row] = node();
        tilesShowingActionFadeFromTopAndBottomToCenter(
            {.tile = rows[row], .companion = node(), .rows = 5, .columns = 1, .row = row, .column = 1, .done = count});
    }
    driver.wait(0.35f);
    EXPECT_EQ(rows[1]->getOpacity(), 255);
    EXPECT_EQ(rows[5]->getOpacity(), 255);
    EXPECT_EQ(rows[2]->getOpacity(), 0);
    // Row 5 has brought the count from 1 to 2 although three rows are still hidden. Code in the
    // callback must not assume that the grid is complete.
    EXPECT_EQ(calls, 2);
    driver.wait(0.2f);
    EXPECT_EQ(rows[2]->getOpacity(), 255);
    EXPECT_EQ(rows[4]->getOpacity(), 255);
    EXPECT_EQ(rows[3]->getOpacity(), 0);
    driver.wait(0.2f);
    EXPECT_EQ(rows[3]->getOpacity(), 255);
    EXPECT_EQ(calls, 2);

    // A tile that flies in lands at its target at its scale, and its pulse beats.
    Node* flying = node();
    Node* pulse = node();
    tilesShowingActionDisplayFromTopToBottom({.tile = flying,
                                              .companion = node(),
                                              .target = {200, 100},
                                              .rows = 2,
                                              .columns = 1,
                                              .row = 2,
                                              .column = 1,
                                              .done = count,
                                              .pulse = pulse,
                                              .finalScale = 0.5f});
    // The tile begins at three times its size as soon as the call returns, and shrinks to the
    // final scale while it flies.
    EXPECT_EQ(flying->getScale(), 3);
    driver.wait(0.65f);
    EXPECT_EQ(round(flying->getPosition()), (Vec2{200, 100}));
    EXPECT_EQ(flying->getScale(), 0.5f);
    // The pulse is looked at after the landing, 0.86 s from the call, when it must be visibly
    // larger than its normal size.
    driver.wait(0.21f);
    EXPECT_GT(pulse->getScaleX(), 1.05f);
    EXPECT_EQ(calls, 3);
}

// Each reveal of a row of four tiles, with the moment at which each tile starts to show.
TEST_F(AnimationManagerTest, EachRevealShowsItsTilesAtTheirMoments) {
    // One reveal and what to expect of it: whether the four tiles form a column of rows or a row
    // of columns, whether they move to their target, and the second at which each tile becomes
    // visible.
    struct Reveal {
        const char* name;
        void (*reveal)(const Tile&);
        bool byRows;
        bool landsOnTarget;
        std::array<float, 4> starts;
    };
    // Most starts are the tile's number times 0.125 s, so even the first tile waits. From the
    // outside, tiles 1 and 4 start at once and the inner two at 0.25 s. The fade from the left
    // leaves the tiles where they stand, while the fade from the top puts them on their targets.
    const Reveal reveals[] = {
        {"fly in from the left", tilesShowingActionDisplayFromLeftToRight, false, true, {0.125f, 0.25f, 0.375f, 0.5f}},
        {"fly in from the outside", showingTilesByRowsAndColumsAction, false, true, {0, 0.25f, 0.25f, 0}},
        {"fade from the left", tilesShowingActionFadeFromLeftToRight, false, false, {0.125f, 0.25f, 0.375f, 0.5f}},
        {"fade from the top", tilesShowingActionFadeFromTopToBottom, true, true, {0.125f, 0.25f, 0.375f, 0.5f}},
    };
    for (const Reveal& each : reveals) {
        SCOPED_TRACE(each.name);
        calls = 0;
        std::vector<Node*> tiles;
        for (int i = 0; i < 4; ++i) {
            tiles.push_back(node());
            // The targets have y 50 and the nodes stand at y 200, so a tile that stayed put can be
            // told from one that moved, even where x is 300 for both.
            Tile tile{.tile = tiles.back(), .companion = node(), .target = {100.f * static_cast<float>(i), 50}};
            (each.byRows ? tile.rows : tile.columns) = 4;
            (each.byRows ? tile.row : tile.column) = i + 1;
            // The order counts from 0, whereas rows and columns count from 1.
            tile.order = i;
            tile.done = count;
            each.reveal(tile);
        }
        // -1 means not seen yet, because 0 is a real starting time. A tile that never shows keeps
        // -1 and fails the comparison.
        std::array<float, 4> shown{-1, -1, -1, -1};
        // The opacity is read before each step, so the first reading belongs to time 0. Single
        // steps over one second find the first visible moment to within about a step, which the
        // tolerance of 0.03 s allows for.
        for (int steps = 0; steps * stepSeconds < 1; ++steps) {
            for (int i = 0; i < 4; ++i) {
                if (shown[i] < 0 && tiles[i]->getOpacity() > 0) shown[i] = static_cast<float>(steps) * stepSeconds;
            }
            driver.step();
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(shown[i], each.starts[i], 0.03f) << i;
            EXPECT_EQ(tiles[i]->getOpacity(), 255) << i;
            const Vec2 target{100.f * static_cast<float>(i), 50};
            EXPECT_EQ(round(tiles[i]->getPosition()), (each.landsOnTarget ? target : Vec2{300, 200})) << i;
        }
        EXPECT_EQ(calls, 1) << "the last of the grid calls back";
    }
}

TEST_F(AnimationManagerTest, AZoomOutFadesAndShrinksToNothingAndThenCallsBack) {
    Node* shrinking = node();
    zoomOutEffect(*shrinking, count);
    driver.wait(0.15f);
    // The fade is over by 0.15 s but the shrinking is not, and the callback belongs to the end of
    // the shrinking.
    EXPECT_EQ(shrinking->getOpacity(), 0);
    EXPECT_NE(shrinking->getScale(), 0) << "still shrinking";
    EXPECT_EQ(calls, 0);
    driver.wait(0.2f);
    EXPECT_EQ(shrinking->getScale(), 0);
    EXPECT_EQ(calls, 1);
}

/// Sheet frames "shockwave2/sk_01.png", "shockwave2/sk_02.png", "loading/load_zumbo_0.png" and "close.png", and the
/// picture files "shockwave2/sk_03.png" and "loading/load_zumbo_1.png".
class FrameAnimations : public AnimationManagerTest {
protected:
    // The files must be written before the sheet is added, since the sheet's list and picture are
    // read from the folder. The third shockwave picture and the second loading picture exist only
    // as files, which lets the tests tell the two sources apart.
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
        // Doubled braces come out of the formatting as single ones, so for i = 1 the frame reads
        // {{2,0},{2,2}}: a square of 2 by 2 at x = 2. Four such squares fill the sheet's width of
        // 8.
        for (int i = 0; i < 4; ++i)
            frames += fmt::format("<key>{}</key><dict><key>frame</key><string>{{{{{},0}},{{2,2}}}}</string></dict>",
                                  names[i], 2 * i);
        files::write(folder + "sheet.plist",
                     fmt::format("<plist><dict><key>frames</key><dict>{}</dict></dict></plist>", frames));
        // An ASSERT cannot be used in a constructor, because it returns from the function, so a
        // failure here is noted and the test goes on.
        EXPECT_TRUE(textures::addSheet(folder + "sheet.plist"));
    }

    // Named animations live in a cache outside the fixture. Without emptying it, a later test
    // could find an animation made with an earlier test's frames.
    ~FrameAnimations() override { frameAnimations::removeAll(); }
};

TEST_F(FrameAnimations, TheNumberedFramesAreTakenFromTheSheetsOrAlsoFromFilesAndAMissingOneIsLeftOut) {
    // This form looks in the sheets only: numbers 1 and 2 are found, 3 exists just as a file and
    // is left out, and the closing frame is put at the end.
    const FrameAnimationRef closing = createAnimation("shockwave2/sk_%02d.png", 1, 3, 0.1f, "close.png");
    EXPECT_EQ(closing->frames, (std::vector{textures::get("shockwave2/sk_01.png"),
                                            textures::get("shockwave2/sk_02.png"), textures::get("close.png")}));
    EXPECT_EQ(closing->loops, 1);
    // Counting down gives no numbered frame.
    EXPECT_EQ(createAnimation("shockwave2/sk_%02d.png", 3, 1, 0.1f, "close.png")->frames,
              std::vector{textures::get("close.png")});
    // The form that takes a number of loops also looks at files, so 3 is found as well and only 4
    // is missing.
    EXPECT_EQ(createAnimation("shockwave2/sk_%02d.png", 1, 4, 0.1f, 2)->frames.size(), 3u);
    const FrameAnimationRef looped = createAnimationWithLoop("loading/load_zumbo_%d.png", 0, 7, 0.1f);
    EXPECT_EQ(looped->frames, std::vector{textures::get("loading/load_zumbo_0.png")});
    EXPECT_EQ(looped->loops, FrameAnimation::forever);
    // Leaving out a frame is normal here, so it must not be reported as a missing picture.
    EXPECT_TRUE(missing::list().empty());
}

TEST_F(FrameAnimations, TheNamedAnimationsAreCachedOnceOrMadeAgainOnEachCall) {
    initShockwave2Animation();
    const FrameAnimationRef shockwave = frameAnimations::get("shockwave2");
    ASSERT_TRUE(shockwave);
    EXPECT_EQ(shockwave->frames.size(), 3u);
    // The delay is fixed as 0.75 s shared among 23, even though only 3 frames were found; it is
    // not worked out from the frames at hand.
    EXPECT_FLOAT_EQ(shockwave->delayPerFrame * 23, 0.75f);
    initShockwave2Animation();
    EXPECT_EQ(frameAnimations::get("shockwave2"), shockwave);

    initHintEffect();
    const FrameAnimationRef hint = frameAnimations::get("hintEffect");
    initHintEffect();
    // The test still holds the old animation, so the new one cannot be given the same address by
    // chance.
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
        // This only asks that something is cached under the name; it says nothing about how many
        // frames were found.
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
    // The first frame shows from the start, so the first reading, after 0.1 s, already gives the
    // second. Two passes of three frames last 0.6 s, and from then on the sprite stays on the last
    // frame instead of going back to the first.
    for (int step = 0; step < 8; ++step) {
        driver.wait(0.1f);
        shown.push_back(sprite->getTexture());
    }
    const auto& frames = animation->frames;
    EXPECT_EQ(shown,
              (std::vector{frames[1], frames[2], frames[0], frames[1], frames[2], frames[2], frames[2], frames[2]}));
}

}  // namespace
