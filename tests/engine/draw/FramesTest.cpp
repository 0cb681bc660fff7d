#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "DrawSupport.h"
#include "engine/backend/Display.h"
#include "engine/backend/GlRenderer.h"
#include "engine/draw/ClipNode.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Sprite.h"

using namespace engine;
using namespace engine::test;

namespace {

Sprite* square(int side, Color color) {
    return make<Sprite>(Texture::fromBitmap(Bitmap(side, side, color)));
}

/// A scene with layers, half-clear pictures and nested clips, as screens have them.
struct Scenery {
    explicit Scenery(Driver& driver) {
        driver.show(make<ColorLayer>(blue));
        back = driver.show(square(300, colors::white.withAlpha(128)));
        back->setPosition({300, 300});
        auto* hole = make<DrawNode>();
        hole->drawDot({0, 0}, 60, colors::white);
        clip = driver.show(make<ClipNode>(hole));
        clip->setPosition({600, 400});
        clipped = clip->add<Sprite>(Texture::fromBitmap(Bitmap(200, 200, red)));
        mover = driver.show(square(80, green.withAlpha(200)));
        mover->setPosition({100, 100});
    }

    Sprite* back;
    ClipNode* clip;
    Sprite* clipped;
    Sprite* mover;
};

/// What the screen shows is what drawing the whole stage again shows, pixel for pixel.
testing::AssertionResult showsWholeStage(Runtime& runtime) {
    const std::unique_ptr<Bitmap> shown = runtime.display().readShown();
    const std::unique_ptr<Bitmap> whole = runtime.display().capture(runtime.buildFrame());
    const auto pixels = shown->getPixels(), wanted = whole->getPixels();
    const auto differs = std::ranges::mismatch(pixels, wanted);
    if (differs.in1 == pixels.end()) return testing::AssertionSuccess();
    const auto at = differs.in1 - pixels.begin();
    return testing::AssertionFailure() << fmt::format("pixel {}, {} differs", at % shown->getWidth(),
                                                      shown->getHeight() - 1 - at / shown->getWidth());
}

class Frames : public testing::Test {
protected:
    Runtime& runtime() { return driver.runtime(); }

    /// Steps, draws as the main loop does, and says whether the frame was drawn.
    bool stepAndDraw() {
        driver.step();
        return runtime().drawFrame();
    }

    Driver driver{{.display = DisplayKind::Offscreen}};
};

TEST_F(Frames, AnUnchangedScreenIsNotDrawnAgain) {
    Scenery scenery(driver);
    EXPECT_TRUE(stepAndDraw());
    const Runtime::FrameCounts start = runtime().frameCounts();
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(stepAndDraw()) << "frame " << i;
    EXPECT_EQ(runtime().frameCounts().drawn, start.drawn);
    // Setting what a node already has changes nothing either.
    scenery.mover->setPosition(scenery.mover->getPosition());
    EXPECT_FALSE(stepAndDraw());
    EXPECT_TRUE(runtime().drawFrame(true)) << "a window that lost its picture gets it again";
    EXPECT_TRUE(showsWholeStage(runtime()));
}

TEST_F(Frames, WhatChangedIsDrawnAgainAsTheWholeWouldBe) {
    Scenery scenery(driver);
    ASSERT_TRUE(stepAndDraw());
    const std::function<void()> changes[] = {
        [&] {
            scenery.mover->setPosition({140.3f, 120.6f});
        },
        [&] { scenery.mover->setOpacity(90); },
        [&] {
            scenery.clipped->setPosition({30, -20});
        },
        [&] { scenery.back->setRotation(20); },
        [&] { scenery.clip->setStencil(square(90, colors::white)); },
        [&] { scenery.mover->removeFromParent(); },
        [&] {
            driver.show(square(40, red))->setPosition({900, 700});
        },
        // Something comes, or goes, in the middle of the list while what is drawn after it moves.
        [&] {
            scenery.back->add<Sprite>(Texture::fromBitmap(Bitmap(30, 30, red)))->setName("came");
            scenery.clipped->setPosition({-40, 10});
        },
        [&] {
            scenery.back->getChildByName("came")->removeFromParent();
            scenery.clip->setPosition({620, 380});
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        driver.step();
        // Drawn now, whatever the pace.
        EXPECT_TRUE(runtime().drawFrame(true)) << "change " << i;
        EXPECT_TRUE(showsWholeStage(runtime())) << "change " << i;
    }
}

// The window's surface holds each frame, so the frames in between are only drawn in part.
TEST_F(Frames, FramesDrawnInPartOntoTheWindowAddUpToTheWhole) {
    Scenery scenery(driver);
    ASSERT_TRUE(stepAndDraw());
    for (const float x : {120.f, 180.5f, 260.f}) {
        scenery.mover->setPosition({x, 100 + x / 3});
        driver.step();
        EXPECT_TRUE(runtime().drawFrame(true)) << x;
    }
    scenery.clipped->setPosition({30, -20});
    driver.step();
    EXPECT_TRUE(runtime().drawFrame(true));
    EXPECT_TRUE(showsWholeStage(runtime()));

    // A picture taken of another list is drawn apart from the window, and leaves it as it was.
    Sprite* stray = driver.show(square(60, red));
    stray->setPosition({900, 650});
    (void)runtime().display().capture(runtime().buildFrame());
    stray->removeFromParent();
    scenery.mover->setPosition({150, 150});
    driver.step();
    EXPECT_TRUE(runtime().drawFrame(true));
    EXPECT_TRUE(showsWholeStage(runtime()));
}

// A window whose surface holds nothing from one frame to the next is given the kept frame whole, into which only what
// changed was drawn.
TEST_F(Frames, WhereTheSurfaceHoldsNothingTheKeptFrameIsCopiedWhole) {
    Scenery scenery(driver);
    GlRenderer renderer;  // On the window's context.
    const Size surface = runtime().display().getPixelSize();
    DrawList shown = runtime().buildFrame();
    const auto drawChanges = [&] {
        const DrawList list = runtime().buildFrame();
        (void)renderer.renderChanges(list, surface, list.changedAreas(shown), GlRenderer::Surface::Forgets);
        shown = list;
    };
    drawChanges();
    for (const float x : {140.f, 220.f, 300.f}) {
        scenery.mover->setPosition({x, 100});
        driver.step();
        // What the surface held is gone.
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        drawChanges();
        const std::unique_ptr<Bitmap> seen = renderer.readPixels(surface), whole = renderer.capture(shown, surface);
        EXPECT_TRUE(std::ranges::equal(seen->getPixels(), whole->getPixels())) << x;
    }
}

// Where the window was covered, hidden or off the screen, the desktop may have lost its picture, and the surface with
// it: what it asks to be shown again is drawn whole at the next frame, even where only a little moved, and once drawn
// the loop rests again.
TEST_F(Frames, WhatTheWindowSystemAsksToShowAgainIsDrawnWholeAtTheNextFrame) {
    Scenery scenery(driver);
    ASSERT_TRUE(stepAndDraw());
    Display& display = runtime().display();
    const struct {
        SDL_WindowEventID event;
        bool repaints;
    } cases[] = {
        {SDL_WINDOWEVENT_EXPOSED, true},
        {SDL_WINDOWEVENT_SHOWN, true},
        {SDL_WINDOWEVENT_RESTORED, true},
        {SDL_WINDOWEVENT_MOVED, true},
        {SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_FOCUS_LOST, true},
        // The pointer coming and going asks nothing of a still screen.
        {SDL_WINDOWEVENT_ENTER, false},
        {SDL_WINDOWEVENT_LEAVE, false},
    };
    float x = 100;
    for (const auto& [event, repaints] : cases) {
        SDL_Event sent{.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(event)}};
        ASSERT_EQ(SDL_PushEvent(&sent), 1) << SDL_GetError();
        EXPECT_EQ(display.pollEvents(false).exposed, repaints) << int(event);
        if (!repaints) continue;
        // Until a frame is shown, as while the window is still minimised, the request stands.
        EXPECT_TRUE(display.pollEvents(false).exposed) << int(event);
        // What the surface held is gone, and something moved a little meanwhile.
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        scenery.mover->setPosition({x += 7, 100});
        driver.step();
        EXPECT_TRUE(runtime().drawFrame(true)) << int(event);
        EXPECT_TRUE(showsWholeStage(runtime())) << int(event);
        EXPECT_FALSE(display.pollEvents(false).exposed) << int(event);
    }
}

TEST_F(Frames, OnlyTheAreaOfWhatChangedIsDrawnAgain) {
    Scenery scenery(driver);
    driver.step();
    const DrawList before = runtime().buildFrame();
    EXPECT_TRUE(runtime().buildFrame().changedAreas(before).empty());

    scenery.mover->setPosition({105, 100});
    const std::vector<Rect> areas = runtime().buildFrame().changedAreas(before);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains(Rect::around({100, 100}, {80, 80})));
    EXPECT_TRUE(areas[0].contains(Rect::around({105, 100}, {80, 80})));
    EXPECT_FALSE(areas[0].intersects(scenery.back->getWorldBox()));

    // Boxes that only just meet are drawn apart, not in one box around both.
    scenery.back->setOpacity(50);
    scenery.mover->setPosition({165, 165});
    const Rect between = Rect::around({80, 420}, {20, 20});
    for (const Rect& area : runtime().buildFrame().changedAreas(before)) EXPECT_FALSE(area.intersects(between));
}

TEST_F(Frames, WhereSomethingComesOrGoesWhatLiesBetweenItAndWhatMovedIsNotDrawnAgain) {
    Scenery scenery(driver);
    driver.step();
    const DrawList before = runtime().buildFrame();
    Sprite* came = scenery.back->add<Sprite>(Texture::fromBitmap(Bitmap(30, 30, red)));
    came->setPosition({20, 20});
    scenery.mover->setPosition({105, 100});
    const DrawList after = runtime().buildFrame();
    for (const auto& [what, areas] :
         {std::pair{"came", after.changedAreas(before)}, std::pair{"went", before.changedAreas(after)}}) {
        const auto covers = [&](const Rect& box) {
            return std::ranges::any_of(areas, [&](const Rect& area) { return area.contains(box); });
        };
        EXPECT_TRUE(covers(came->getWorldBox())) << what;
        EXPECT_TRUE(covers(Rect::around({105, 100}, {80, 80}))) << what;
        EXPECT_TRUE(covers(Rect::around({100, 100}, {80, 80}))) << what;
        for (const Rect& area : areas) EXPECT_FALSE(area.intersects(scenery.clipped->getWorldBox())) << what;
    }
}

// As the waves, the clouds and the sparkles of a seaside move each a little, far apart.
TEST_F(Frames, ManyThingsThatMoveApartAreDrawnInBoxesOfTheirOwn) {
    Scenery scenery(driver);
    std::vector<Sprite*> movers;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            movers.push_back(driver.show(square(20, colors::white.withAlpha(160))));
            movers.back()->setPosition({120.f + 190 * column, 90.f + 190 * row});
        }
    }
    ASSERT_TRUE(stepAndDraw());
    const DrawList before = runtime().buildFrame();
    for (Sprite* mover : movers) mover->setPosition(mover->getPosition() + Vec2{3, 2});
    const std::vector<Rect> areas = runtime().buildFrame().changedAreas(before);
    EXPECT_EQ(areas.size(), movers.size());
    for (const Rect& area : areas) EXPECT_LE(area.size.width * area.size.height, 30 * 30);
    driver.step();
    EXPECT_TRUE(runtime().drawFrame(true));
    EXPECT_TRUE(showsWholeStage(runtime()));
}

class FramePace : public testing::Test {
protected:
    FramePace() {
        runtime.setProcessorMeter([this] {
            ++meterReads;
            return spent;
        });
    }

    /// Steps, each costing so much of the processor, and draws after each as the main loop does; gives the frames
    /// built and drawn. The hand, when there is one, moves too.
    Runtime::FrameCounts over(int steps, std::chrono::microseconds stepCost, bool moving = true, Node* hand = nullptr) {
        const Runtime::FrameCounts start = runtime.frameCounts();
        for (int i = 0; i < steps; ++i) {
            spent += stepCost;
            if (moving) scenery.mover->setPosition(scenery.mover->getPosition() + Vec2{0.5f, 0});
            if (hand) hand->setPosition(hand->getPosition() + Vec2{0, 0.5f});
            driver.step();
            runtime.drawFrame();
        }
        const Runtime::FrameCounts end = runtime.frameCounts();
        return {end.built - start.built, end.drawn - start.drawn};
    }

    // The meter is the test's own, so that the pace does not hang on the speed of the machine that runs it.
    Driver driver{{.window = {320, 240}, .display = DisplayKind::Offscreen}};
    Runtime& runtime = driver.runtime();
    std::chrono::nanoseconds spent{};
    int meterReads = 0;
    Scenery scenery{driver};
};

TEST_F(FramePace, WhatMovesByItselfIsDrawnLessOftenUntilSomeoneTouches) {
    using std::chrono::microseconds;
    // Nearly every frame: only the share of the processor that drawing may take holds one back.
    EXPECT_GE(over(60, microseconds(1000)).drawn, 40) << "a new scene is drawn at the full pace";
    driver.wait(3);
    const auto cheap = over(300, microseconds(100)).drawn;
    EXPECT_GE(cheap, 20) << "where steps cost little, often";
    EXPECT_LE(cheap, 150) << "at most thirty times a second";
    // Steps that cost more than the share leave only the slowest pace.
    const int readsBefore = meterReads;
    const auto dear = over(300, microseconds(2000)).drawn;
    EXPECT_GE(dear, 1) << "at least every four seconds";
    EXPECT_LE(dear, 2);
    EXPECT_LE(meterReads - readsBefore, 30) << "what the process spent is not read on every step";
    driver.tap({900, 700});
    EXPECT_GE(over(60, microseconds(1000)).drawn, 40) << "after a touch";
}

TEST_F(FramePace, WhatComesUpByItselfIsDrawnAtTheFullPaceAsAfterATouch) {
    using std::chrono::microseconds;
    over(60, microseconds(1000));
    driver.wait(3);
    EXPECT_LE(over(300, microseconds(2000)).drawn, 2) << "a screen left alone is calm";
    // A question that a link brings, say: drawn at the calm pace it would come in a frame every few seconds.
    stage::markInUse(1);
    EXPECT_GE(over(60, microseconds(1000)).drawn, 40) << "what comes up by itself";
    EXPECT_LE(over(300, microseconds(2000)).drawn, 2) << "calm again once it has come";
}

TEST_F(FramePace, WhileAFollowedNodeMovesItKeepsTheFullPaceAndWhatMovesElsewhereIsCalmUntilNobodyHasTouchedForAMinute) {
    using std::chrono::microseconds;
    // The game, the film or the hint hand: the hand shows the way while the child thinks, and the sea beside it
    // moves as calmly as on any screen left alone.
    Sprite* hand = scenery.back;
    hand->setFollowed(true);
    over(60, microseconds(1000), true, hand);
    for (const double seconds : {3.0, 30.0}) {
        driver.wait(seconds);
        EXPECT_GE(over(60, microseconds(1000), true, hand).drawn, 40) << "after " << seconds << " s untouched";
        EXPECT_EQ(runtime.stepsAtOnce(), 1) << "after " << seconds << " s untouched";
        EXPECT_LE(over(300, microseconds(2000)).drawn, 2) << "the hand rests after " << seconds << " s untouched";
    }
    // What moved beside the hand while only the hand was drawn is drawn with the next calm frame.
    over(30, microseconds(1000), true, hand);
    const std::int64_t drawn = runtime.frameCounts().drawn;
    over(1, microseconds(100), false);
    EXPECT_EQ(runtime.quietSteps(), 0) << "the loop does not sleep while anything waits to be drawn";
    for (int i = 0; i < 300 && runtime.frameCounts().drawn == drawn; ++i) over(1, microseconds(100), false);
    EXPECT_TRUE(showsWholeStage(runtime));
    hand->setVisible(false);
    EXPECT_LE(over(300, microseconds(2000)).drawn, 2) << "once the hand has gone, what moves by itself is calm";
    hand->setVisible(true);
    driver.wait(30);
    EXPECT_LE(over(300, microseconds(2000), true, hand).drawn, 2) << "a minute untouched: the app rests";
    EXPECT_EQ(runtime.stepsAtOnce(), Runtime::calmStepsAtOnce);
}

TEST_F(FramePace, AFilmIsFollowedAtItsOwnPaceAndLeavesTheLoopCalm) {
    using std::chrono::microseconds;
    // The hint hand is a film of 30 frames a second: drawn oftener, it would show no more.
    Sprite* hand = scenery.back;
    hand->setFollowed(true, 30);
    over(60, microseconds(1000), true, hand);
    driver.wait(3);
    const auto drawn = over(60, microseconds(1000), true, hand).drawn;
    EXPECT_GE(drawn, 25);
    EXPECT_LE(drawn, 31);
    EXPECT_EQ(runtime.stepsAtOnce(), 2) << "the loop wakes only for the film's frames";
    // Beside a game, followed at every step, the loop is not calm.
    scenery.mover->setFollowed(true);
    EXPECT_GE(over(60, microseconds(1000), true, hand).drawn, 40);
    EXPECT_EQ(runtime.stepsAtOnce(), 1);
}

TEST_F(FramePace, AStillScreenIsOnlyLookedAtNowAndThen) {
    using std::chrono::microseconds;
    EXPECT_EQ(over(30, microseconds(100), false).built, 30) << "a new scene is looked at every frame";
    driver.wait(3);
    const Runtime::FrameCounts still = over(60, microseconds(100), false);
    EXPECT_EQ(still.drawn, 0);
    EXPECT_LE(still.built, 11) << "about ten times a second";
    EXPECT_GE(still.built, 5);
    // What then changes by itself is still seen within a tenth of a second.
    scenery.mover->setPosition({200, 100});
    EXPECT_EQ(over(7, microseconds(100), false).drawn, 1);
}

}  // namespace
