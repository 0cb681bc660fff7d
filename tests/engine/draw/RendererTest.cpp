/*
 * Draws small scenes on an offscreen display and compares the pixels that come out with worked-out
 * colours. A test places nodes on the stage, calls shoot to build a frame and capture it into the
 * shared shot, and then reads that picture through at, shows or count, which take stage
 * coordinates. Nothing may be read before the first shoot, as shot is null until then, and a
 * change to a node is seen only after another one. The later tests swap many textures to press on
 * the atlas and its pages, and the last one compares heap sizes instead of colours.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZUMBO_SANITIZED
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZUMBO_SANITIZED
#endif
#endif
#ifdef ZUMBO_SANITIZED
// The sanitizers' runtime counts what is allocated and not yet freed, without what it holds back.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "DrawSupport.h"
#include "engine/backend/Display.h"
#include "engine/draw/ClipNode.h"
#include "engine/draw/ColorLayer.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/draw/NineSlice.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/TexturedStrip.h"
#include "engine/widgets/PictureBox.h"

using namespace engine;
using namespace engine::test;

namespace {

/// Reads pixels from the real renderer. With ZUMBO_SHOTS set to a folder, each test leaves its picture there.
class Renderer : public testing::Test {
protected:
    // Moves the node before it is shown and passes on what show returns, so that further setters
    // can be chained to the call.
    template <class T>
    T* place(T* node, Vec2 position) {
        node->setPosition(position);
        return driver.show(node);
    }

    // Builds the frame without stepping the driver, so no time passes between two shots of one
    // test. The saved picture is named after the test alone: a test that shoots more than once
    // leaves its last picture.
    void shoot() {
        shot = driver.runtime().display().capture(driver.runtime().buildFrame());
        if (const char* folder = std::getenv("ZUMBO_SHOTS")) {
            shot->savePng(
                fmt::format("{}/{}.png", folder, testing::UnitTest::GetInstance()->current_test_info()->name()));
        }
    }

    // The stage counts y upwards and the bitmap counts rows downwards: in a picture 768 rows high,
    // y 0 is row 767.
    Color at(Vec2 point) const { return shot->getPixel(point.x, shot->getHeight() - 1 - point.y); }

    // Allows each channel to be off by 3, for rounding in blending and filtering. Alpha is not
    // compared.
    testing::AssertionResult shows(Vec2 point, Color wanted) const {
        const Color found = at(point);
        if (std::max({std::abs(found.r - wanted.r), std::abs(found.g - wanted.g), std::abs(found.b - wanted.b)}) <= 3) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << fmt::format("found {}, {}, {}", found.r, found.g, found.b);
    }

    // Counts exact matches, without the tolerance of shows, so blended edge pixels don't count.
    // The right and top ends are left out: an area 10 by 10 with whole-numbered corners gives at
    // most 100.
    int count(const Rect& area, Color color) const {
        int found = 0;
        for (int y = area.minY(); y < area.maxY(); ++y) {
            for (int x = area.minX(); x < area.maxX(); ++x) found += at({x, y}) == color;
        }
        return found;
    }

    static Sprite* square(int side, Color color) {
        return make<Sprite>(Texture::fromBitmap(Bitmap(side, side, color)));
    }

    Driver driver{{.display = DisplayKind::Offscreen}};
    std::unique_ptr<Bitmap> shot;
};

TEST_F(Renderer, TintOpacityGreyAndFlip) {
    driver.show(make<ColorLayer>(blue));
    Sprite* faded = place(square(100, {255, 255, 255, 128}), {100, 100});
    faded->setColor(red);
    faded->setOpacity(128);
    place(square(100, green), {250, 100})->setGrey(true);
    place(square(100, red), {400, 100})->setBlend(Blend::Additive);
    const auto corner = pictureOf(100, 100, [](int x, int y) { return x < 50 && y < 50 ? red : green; });
    Sprite* flipped = place(make<Sprite>(Texture::fromBitmap(corner)), {550, 100});
    flipped->setFlippedX(true);
    shoot();
    // The picture's alpha of 128 and the opacity of 128 multiply to 128 * 128 / 255, about 64.
    // That much red goes over the blue, of which 255 - 64 = 191 is left.
    EXPECT_TRUE(shows({100, 100}, {64, 0, 191}));
    EXPECT_TRUE(shows({250, 100}, {149, 149, 149}));
    EXPECT_TRUE(shows({400, 100}, {255, 0, 255}));
    // The red quarter is at the picture's top left and the flip takes it to the top right. The
    // sprite spans 500 to 600 across and 50 to 150 up, so this point is in that quarter;
    // getPixelAt has to take the flip into account too.
    EXPECT_TRUE(shows({575, 125}, red));
    EXPECT_EQ(flipped->getPixelAt({75, 75}), red);
}

TEST_F(Renderer, NineSliceKeepsItsCornersEvenWithAnEmptyMiddle) {
    const TextureRef frame = Texture::fromBitmap(pictureOf(40, 40, [](int x, int y) {
        if (y < 10 && x < 10) return red;
        return std::min({x, y, 39 - x, 39 - y}) < 10 ? green : blue;
    }));
    // The rectangle is the part that stretches: 12 + 16 + 12 fills the 40 pixels of the picture,
    // while the second leaves corners of 20 by 20 with nothing between them, and the middle still
    // has to come out blue.
    for (const auto& [left, insets] : {std::pair{100, Rect{12, 12, 16, 16}}, {500, Rect{20, 20, 0, 0}}}) {
        NineSlice* panel = place(make<NineSlice>(frame, insets), {left + 150, 200});
        panel->setContentSize({300, 200});
        shoot();
        // The panel spans 300 by 200 from (left, 100), so its top left corner starts at y 290. The
        // corner must stay 10 by 10, and the green edge of 10 on each side leaves 280 by 180 of
        // blue.
        EXPECT_EQ(count({left, 290, 10, 10}, red), 100);
        EXPECT_EQ(count({left, 100, 300, 200}, blue), 280 * 180);
    }
}

// The player's window check reads the pixels of what a piece or the question bar draws to judge where it ends: a sliced
// picture read as if stretched ends elsewhere than it is seen, most of all at its clear margin.
TEST_F(Renderer, ASlicedPictureIsReadAsItIsDrawn) {
    // Bands of colour that change only within its corners, so that the stretched middle blends none, above a clear
    // margin along the bottom.
    const auto shade = [](int along) { return static_cast<std::uint8_t>(along < 6 ? 0 : along < 34 ? 100 : 200); };
    const Bitmap bands = pictureOf(40, 40, [&](int x, int y) {
        if (y >= 36) return colors::clear;
        return Color{static_cast<std::uint8_t>(y < 6 ? 255 : 0), shade(x),
                     static_cast<std::uint8_t>(y >= 34 ? 255 : 0)};
    });
    const std::string file = saved("sliced.png", bands);
    // Stretched both ways, and squeezed so that its corners shrink.
    for (const auto& [size, at] : {std::pair{Size{300, 200}, Vec2{100, 100}}, {Size{30, 15}, Vec2{600, 100}}}) {
        SCOPED_TRACE(size.height);
        auto* picture = place(make<PictureBox>(), at);
        picture->setPicture(file);
        picture->setStyle({.sliced = true, .borders = Insets::all(10)});
        picture->setContentSize(size);
        shoot();
        // Where the colour changes, which the drawing blends.
        const float shrink = std::min(1.f, size.height / 20);
        const std::array<float, 2> changesAcross{6 * shrink, size.width - 6 * shrink};
        // Measured from the bottom: the clear margin is 4 rows high, the next change comes at 6,
        // and the last one 6 below the top. For the squeezed picture that is 3, 4.5 and 10.5.
        const std::array<float, 3> changesUp{4 * shrink, 6 * shrink, size.height - 6 * shrink};
        const auto isNear = [](float along, const auto& changes) {
            return std::ranges::any_of(changes, [along](float change) { return std::abs(along - change) < 1.5f; });
        };
        int compared = 0;
        for (int y = 1; y < size.height - 1; ++y) {
            for (int x = 1; x < size.width - 1; ++x) {
                // Reads at the middle of a pixel, away from the edges where rounding could pick
                // the neighbour; the floor below turns the world point back into the pixel that
                // holds it.
                const Vec2 local{x + 0.5f, y + 0.5f};
                if (isNear(local.x, changesAcross) || isNear(local.y, changesUp)) continue;
                const Vec2 seenAt = picture->toWorld(local);
                const Color read = picture->getPixelAt(local);
                // A clear pixel lets the black background through, so black is expected there. The
                // local name at hides the fixture's method in this loop, but shows still calls the
                // method.
                ASSERT_TRUE(shows({std::floor(seenAt.x), std::floor(seenAt.y)}, read.a ? read : colors::black))
                    << "read at " << x << ", " << y;
                ++compared;
            }
        }
        // Guards against a pass in which every pixel was skipped as too near a change. In the
        // squeezed picture the row at 1.5 is still compared, and it lies in the clear margin.
        EXPECT_GT(compared, 0);
    }
}

TEST_F(Renderer, ClipsNestAndLeaveNothingBehind) {
    const auto leftHalf = pictureOf(400, 400, [](int x, int) { return colors::white.withAlpha(x < 200 ? 255 : 20); });
    ClipNode* outer = place(make<ClipNode>(make<Sprite>(Texture::fromBitmap(leftHalf))), {300, 300});
    // The right half has an alpha of 20 / 255, about 0.08, and so falls below the threshold: the
    // outer clip lets through only what is left of x 300.
    outer->setAlphaThreshold(0.5f);
    auto* dot = make<DrawNode>();
    dot->drawDot({0, 0}, 80, colors::white);
    auto* round = outer->add<ClipNode>(dot);
    round->addChild(square(600, red));
    round->add<ClipNode>(square(60, red))->addChild(square(600, green));
    place(make<ClipNode>(square(20, red)), {900, 600})->addChild(square(2000, blue));
    shoot();
    // The dot of radius 80 and the square from 270 to 330 share the centre (300, 300). The first
    // point is 60 away from it, inside the dot but outside the square; (230, 230) is about 99 away
    // and outside both.
    EXPECT_TRUE(shows({240, 300}, red));
    EXPECT_TRUE(shows({285, 300}, green));
    EXPECT_TRUE(shows({315, 300}, colors::black)) << "in both inner clips, but below the outer one's threshold";
    EXPECT_TRUE(shows({230, 230}, colors::black)) << "outside the dot";
    // The whole screen is counted, so blue that got past its own small clip anywhere, or was cut
    // by what the earlier clips left set, changes the sum.
    EXPECT_EQ(count({{}, visibleSize()}, blue), 20 * 20);
}

TEST_F(Renderer, OutlinedVietnameseIsWholeAndCapitalsAreCentred) {
    driver.show(make<ColorLayer>(Color::hex(0xBFEAFF)));
    Label* text = place(make<Label>("HẪỆ ướt, đếm số 8", roundedFont(), 100), {512, 600});
    text->setOutline(blue, 6);
    text->setShadow(colors::black.withAlpha(80), {0, -6});
    text->getLetter(2)->setTextColor(red);
    shoot();
    const Rect plain = text->getLetter(0)->getWorldBox(), accented = text->getLetter(1)->getWorldBox();
    EXPECT_NEAR(plain.center().y, 600, 0.5f);
    EXPECT_GT(accented.maxY(), plain.maxY() + 20);
    // The top six rows of the accented letter's box hold white, so the accents are not cut off,
    // and the six rows above the box hold their outline.
    EXPECT_GT(count({accented.minX(), accented.maxY() - 6, accented.size.width, 6}, colors::white), 10);
    EXPECT_GT(count({accented.minX(), accented.maxY(), accented.size.width, 6}, blue), 10);
    const Rect dotted = text->getLetter(2)->getWorldBox();
    // The dot below the third letter has to be there, in that letter's own colour.
    EXPECT_GT(count({dotted.origin, {dotted.size.width, 10}}, red), 10);
}

TEST_F(Renderer, ALabelIsUnderlinedAndStruckThroughLineByLine) {
    // Lines whose middles are white space, where nothing but the lines is drawn.
    Label* text = place(make<Label>("I    I\nI    I", roundedFont(), 100), {512, 400});
    const Vec2 corner = text->getWorldBox().origin;
    const float share = text->getTextSize().height / 2;
    const auto underAt = [&](int line) {
        return corner + Vec2{text->getLineBox(line).center().x, text->getLineBox(1).minY() + (1 - line) * share};
    };
    text->setUnderline(true);
    shoot();
    for (const int line : {0, 1}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(shows(underAt(line), colors::white));
        // Half a line further up is where a strikethrough would run, and none is set yet.
        EXPECT_TRUE(shows(underAt(line) + Vec2{0, share / 2}, colors::black));
    }
    text->setUnderline(false);
    text->setStrikethrough(true);
    text->setTextColor(red);
    shoot();
    for (const int line : {0, 1}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(shows(underAt(line), colors::black));
        EXPECT_TRUE(shows(underAt(line) + Vec2{0, share / 2}, red));
    }
    text->setStrikethrough(false);
    // With underline and strikethrough both off, no node for the lines is left behind.
    EXPECT_EQ(text->getUnderlineNode(), nullptr);
}

TEST_F(Renderer, EnlargedTextIsSharpAndClampedTextIsCut) {
    Label* large = place(make<Label>("H", roundedFont(), 200), {200, 400});
    Label* enlarged = place(make<Label>("H", roundedFont(), 10), {500, 400});
    enlarged->setScale(20);
    Label* clamped = place(make<Label>("H", roundedFont(), 200), {800, 400});
    clamped->setDimensions({200, 120});
    clamped->setOverflow(Overflow::Clamp);
    shoot();
    const int whole = count(large->getWorldBox(), colors::white);
    // Size 10 at scale 20 covers as much as size 200. Only pure white counts, so blurred edges
    // from enlarging small glyphs would lower the number.
    EXPECT_NEAR(count(enlarged->getWorldBox(), colors::white), whole, whole * 0.01);
    // The area is a full-height column round the clamped label, so anything drawn outside its 120
    // units of height would be counted too.
    EXPECT_NEAR(count({650, 0, 300, 768}, colors::white), whole / 2, whole * 0.1);
}

TEST_F(Renderer, ShrunkPicturesDoNotAliasAndStripsRepeat) {
    const auto lines = pictureOf(512, 512, [](int x, int) { return x % 4 == 0 ? colors::white : colors::black; });
    place(make<Sprite>(Texture::fromBitmap(lines)), {100, 100})->setScale(0.13f);
    const auto halves = pictureOf(40, 20, [](int x, int) { return x < 20 ? red : green; });
    place(make<TexturedStrip>(Texture::fromBitmap(halves)), {200, 100})
        ->setRibs(std::array<TexturedStrip::Rib, 2>{{{{0, 20}, {0, 0}, 0}, {{120, 20}, {120, 0}, 3}}});
    shoot();
    // One column in four is white, which averages to 255 / 4, about 64. Sampling without averaging
    // would give uneven stripes instead. The sprite is about 66 wide, so x from 80 to 119 lies
    // inside it.
    for (int x = 80; x < 120; ++x) EXPECT_TRUE(shows({x, 100}, {64, 64, 64}));
    // The second rib's 3 repeats the picture three times over a length of 120: each copy takes 40,
    // each colour 20, and the points are the middles of the six pieces.
    for (int half = 0; half < 6; ++half) EXPECT_TRUE(shows({210 + 20 * half, 110}, half % 2 ? green : red));
}

TEST_F(Renderer, APartOfALargePictureShowsItsOwnPixels) {
    // Four quarters of a picture that would take a page of its own; only a part of one is shown.
    const auto quarters = pictureOf(
        1600, 1600, [](int x, int y) { return x < 800 ? (y < 800 ? red : green) : (y < 800 ? blue : colors::white); });
    Sprite* sprite = place(make<Sprite>(Texture::fromBitmap(quarters)), {300, 300});
    // The rectangle straddles the point where the quarters meet, at 800 in both directions, so
    // each quarter fills 20 by 20 of the sprite. Rows count downwards in the picture, which puts
    // its upper quarters at y 310.
    sprite->setTextureRect({780, 780, 40, 40});
    shoot();
    EXPECT_TRUE(shows({290, 310}, red));
    EXPECT_TRUE(shows({310, 310}, blue));
    EXPECT_TRUE(shows({290, 290}, green));
    EXPECT_TRUE(shows({310, 290}, colors::white));
}

TEST_F(Renderer, WhatStaysOnScreenSurvivesTheAtlasRunningOver) {
    place(square(100, green), {100, 100});
    Sprite* changing = place(make<Sprite>(), {500, 400});
    for (int i = 0; i < 70; ++i) {
        changing->setTexture(Texture::fromBitmap(Bitmap(500, 500, {i * 3, 0, 0})));
        driver.runtime().buildFrame();
    }
    shoot();
    EXPECT_TRUE(shows({100, 100}, green));
    // The last of the 70 colours is 69 * 3 = 207.
    EXPECT_TRUE(shows({500, 400}, {207, 0, 0}));
}

TEST_F(Renderer, PagesGivenUpWhileShownHandTheirTexturesOnWhole) {
    place(square(100, green), {100, 100});
    Sprite* changing = place(make<Sprite>(), {500, 400});
    // As the main loop draws: the list shown last still holds the pages that the atlas gave up.
    for (int i = 0; i < 70; ++i) {
        changing->setTexture(Texture::fromBitmap(Bitmap(i % 2 ? 500 : 1200, 500, {i * 3, 0, 0})));
        driver.step();
        driver.runtime().drawFrame(true);
    }
    // Has to come before shoot: this reads the frame that the loop showed, whereas shoot builds a
    // new one.
    shot = driver.runtime().display().readShown();
    EXPECT_TRUE(shows({500, 400}, {207, 0, 0}));
    shoot();
    EXPECT_TRUE(shows({100, 100}, green));
    EXPECT_TRUE(shows({500, 400}, {207, 0, 0}));
}

TEST_F(Renderer, APageKeepsWhatItHeldAsItsTextureGrows) {
    place(square(100, green), {100, 100});
    shoot();
    // Ten of these fill a row of a page; forty, a page's texture four times as tall as at first.
    for (int i = 1; i <= 40; ++i) {
        place(square(200, {i * 6, 0, 255 - i * 6}), {700, 400});
        if (i % 10 == 0) {
            shoot();
            // The green square was placed first, so its pixels have to be carried over at each
            // growth. The others lie on top of each other, and the newest, with a colour of its
            // own, is the one seen.
            EXPECT_TRUE(shows({100, 100}, green)) << i;
            EXPECT_TRUE(shows({700, 400}, {i * 6, 0, 255 - i * 6})) << i;
        }
    }
}

}  // namespace

TEST_F(Renderer, FramesShownOffscreenDoNotPileUpInTheDriver) {
    // The heap's live bytes, not the resident memory, which a sanitizer swells with the freed memory that it holds
    // back.
    const auto liveHeapMiB = [] {
#if defined(ZUMBO_SANITIZED)
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() >> 20);
#else
        const struct mallinfo2 heap = mallinfo2();
        // Glibc gives large blocks their own mappings, which uordblks leaves out and hblkhd
        // counts; picture-sized bitmaps may well be among them.
        return static_cast<long>((heap.uordblks + heap.hblkhd) >> 20);
#endif
    };
    // Each frame shows a new large picture, which has a page of its own; an unseen page is kept for two seconds.
    constexpr int side = 600, frames = 300;
    const long pictureMiB = side * side * 4 >> 20, keptFrames = 120;
    Sprite* sprite = place(square(side, blue), visibleSize().center());
    Display& display = driver.runtime().display();
    const auto showFrames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            sprite->setTexture(Texture::fromBitmap(Bitmap(side, side, Color(frame % 256, 0, 0))));
            driver.step();
            display.present(driver.runtime().buildFrame());
        }
    };
    // Fills the stock of kept pages first, so that the measurement starts from the level at which
    // it should stay.
    showFrames(keptFrames);
    const long before = liveHeapMiB();
    showFrames(frames);
    // The limit is 130 * 2 = 260 MiB. A picture takes 1,440,000 bytes, about 1.37 MiB, so 300
    // frames that were never freed would add some 412 MiB and fail.
    EXPECT_LT(liveHeapMiB() - before, (keptFrames + 10) * (pictureMiB + 1));
}
