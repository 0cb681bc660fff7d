#include <gtest/gtest.h>

#include "DrawSupport.h"
#include "engine/backend/Display.h"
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
        clip->setInverted(true);
        clipped = clip->add<Sprite>(Texture::fromBitmap(Bitmap(200, 200, red)));
        mover = driver.show(square(80, green.withAlpha(200)));
        mover->setPosition({100, 100});
    }

    Sprite* back;
    ClipNode* clip;
    Sprite* clipped;
    Sprite* mover;
};

class Frames : public testing::Test {
protected:
    Runtime& runtime() { return driver.runtime(); }

    /// Steps, draws as the main loop does, and says whether the frame was drawn.
    bool stepAndDraw() {
        driver.step();
        return runtime().drawFrame();
    }

    /// What the screen shows is what drawing the whole stage again shows, pixel for pixel.
    testing::AssertionResult showsWholeStage() {
        const std::unique_ptr<Bitmap> shown = runtime().display().readShown();
        const std::unique_ptr<Bitmap> whole = runtime().display().capture(runtime().buildFrame());
        const auto pixels = shown->getPixels(), wanted = whole->getPixels();
        const auto differs = std::ranges::mismatch(pixels, wanted);
        if (differs.in1 == pixels.end()) return testing::AssertionSuccess();
        const auto at = differs.in1 - pixels.begin();
        return testing::AssertionFailure() << fmt::format("pixel {}, {} differs", at % shown->getWidth(),
                                                          shown->getHeight() - 1 - at / shown->getWidth());
    }

    Driver driver{{.display = DisplayKind::Offscreen}};
};

TEST_F(Frames, AnUnchangedScreenIsNotDrawnAgain) {
    Scenery scenery(driver);
    EXPECT_TRUE(stepAndDraw());
    const Runtime::FrameCounts start = runtime().frameCounts();
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(stepAndDraw()) << "frame " << i;
    EXPECT_EQ(runtime().frameCounts().built - start.built, 30);
    EXPECT_EQ(runtime().frameCounts().drawn, start.drawn);
    // Setting what a node already has changes nothing either.
    scenery.mover->setPosition(scenery.mover->getPosition());
    EXPECT_FALSE(stepAndDraw());
    EXPECT_TRUE(runtime().drawFrame(true)) << "a window that lost its picture gets it again";
    EXPECT_TRUE(showsWholeStage());
}

TEST_F(Frames, WhatChangedIsDrawnAgainOverTheKeptFrameAsTheWholeWouldBe) {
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
        [&] { scenery.clip->setInverted(false); },
        [&] { scenery.mover->removeFromParent(); },
        [&] {
            driver.show(square(40, red))->setPosition({900, 700});
        },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        driver.step();
        // Drawn now, whatever the pace.
        EXPECT_TRUE(runtime().drawFrame(true)) << "change " << i;
        EXPECT_TRUE(showsWholeStage()) << "change " << i;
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
}

TEST(FramePace, WhatMovesByItselfIsDrawnLessOftenUntilSomeoneTouches) {
    // A step costs a millisecond of the processor, too little for the share that drawing may take to hold a frame back,
    // whatever the speed of the machine that runs the test.
    Driver driver({.window = {320, 240}, .display = DisplayKind::Offscreen});
    Runtime& runtime = driver.runtime();
    std::chrono::nanoseconds spent{};
    runtime.setProcessorMeter([&spent] { return spent; });
    Scenery scenery(driver);
    const auto drawnOver = [&](int steps) {
        const auto start = runtime.frameCounts().drawn;
        for (int i = 0; i < steps; ++i) {
            spent += std::chrono::milliseconds(1);
            scenery.mover->setPosition(scenery.mover->getPosition() + Vec2{0.5f, 0});
            driver.step();
            runtime.drawFrame();
        }
        return runtime.frameCounts().drawn - start;
    };
    // Nearly every frame: only the share of the processor that drawing may take holds one back.
    EXPECT_GE(drawnOver(60), 40) << "a new scene is drawn at the full pace";
    driver.wait(3);
    const auto calm = drawnOver(300);
    EXPECT_GE(calm, 5) << "at least once a second";
    EXPECT_LE(calm, 150) << "at most thirty times a second";
    driver.tap({900, 700});
    EXPECT_GE(drawnOver(60), 40) << "after a touch";
}

}  // namespace
