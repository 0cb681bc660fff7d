/*
 * Builds frames from small scenes and checks what the draw list holds: how many draw calls, which
 * vertices, and how much room it keeps. The last test lets time pass instead, and follows a
 * particle burst until it is gone.
 */
#include <gtest/gtest.h>

#include "DrawSupport.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Particles.h"
#include "engine/draw/Sprite.h"

using namespace engine;
using namespace engine::test;

namespace {

TEST(DrawList, PicturesTextAndShapesShareADrawCall) {
    Driver driver;
    driver.show(make<ColorLayer>(blue));
    for (int i = 0; i < 30; ++i) {
        // Each picture has its own width, which makes thirty different textures. The cards are 100
        // wide or more but 30 apart, so pictures, text and dots overlap and must share the call in
        // their proper order.
        Node* card = driver.show(make<NineSlice>(Texture::fromBitmap(Bitmap(100 + i, 100, red))));
        card->setPosition({30 * i, 300});
        card->add<Label>(std::to_string(i), roundedFont(), 40)->setOutline(blue, 2);
        card->add<DrawNode>()->drawDot({}, 10, green);
    }
    EXPECT_EQ(driver.runtime().buildFrame().getDrawCallCount(), 1);
}

TEST(DrawList, WhatCannotBeSeenIsLeftOut) {
    Driver driver;
    const std::function<void(Node&)> ways[] = {
        [](Node& node) {
            node.setPosition({-200, 100});
        },
        [](Node& node) {
            // At the end of the range of int, a box's far edge must not wrap round and land back
            // on the stage.
            node.setPosition({INT_MAX, INT_MAX});
        },
        [](Node& node) { node.setScale(0); },
        [](Node& node) { node.setOpacity(0); },
    };
    for (const auto& hide : ways) {
        hide(*driver.show(make<Sprite>(Texture::fromBitmap(Bitmap(50, 50, red)))));
        hide(*driver.show(make<Label>("one", roundedFont(), 40)));
    }
    // The scene has no background, so a single vertex would mean that something hidden was drawn.
    EXPECT_TRUE(driver.runtime().buildFrame().getVertices().empty());
}

TEST(DrawList, GivesBackTheRoomOfAFrameFarBiggerThanTheNext) {
    Driver driver;
    driver.show(make<ColorLayer>(blue));
    DrawNode* crowd = driver.show(make<DrawNode>());
    // The dots run from (0, 100) to (999, 499), all on the stage, so none is left out of the big
    // frame.
    for (int i = 0; i < 4000; ++i) crowd->drawDot({i % 1000, 100 + i / 10}, 3, green);
    const std::size_t big = driver.runtime().buildFrame().getVertices().size();
    crowd->removeFromParent();
    // The check is made on the second small frame, so the room need not be given back at once.
    driver.runtime().buildFrame();
    const DrawList& small = driver.runtime().buildFrame();
    EXPECT_FALSE(small.getVertices().empty());
    EXPECT_LT(small.getVertices().capacity(), big / 4);
    EXPECT_LT(small.getIndices().capacity(), big / 4);
}

TEST(Particles, ABurstFromAFileRunsOutAndRemovesItself) {
    Driver driver;
    // The weak reference does not keep the burst alive, so it turns null once the burst has
    // removed itself.
    const WeakRef<Particles> burst = driver.show(Particles::create(saved("burst.plist", R"(<plist><dict>
        <key>maxParticles</key><integer>20</integer><key>emissionRate</key><real>1000</real>
        <key>duration</key><real>0.2</real><key>particleLifespan</key><real>1</real></dict></plist>)")));
    burst->setRemovesWhenDone(true);
    driver.wait(0.5f);
    // At 1000 a second for 0.2 seconds the rate alone would give 200, but the maximum holds it at
    // 20. They live for one second, so all are still there after 0.5 and gone by 1.5.
    EXPECT_EQ(burst->getParticleCount(), 20);
    EXPECT_FALSE(burst->isEmitting());
    driver.wait(1);
    EXPECT_EQ(burst.get(), nullptr);
}

}  // namespace
