/*
 * Checks the letter animations of PqzLabelBMFontAnimated by showing a label, letting the driver's
 * time pass and reading the letters' scale, place, opacity, rotation or colour. The fixture
 * supplies the driver, a helper that shows a label and another that notes where its letters stand,
 * and an action that counts call-backs. A space has an index but no letter node, and several cases
 * turn on that, above all when the space comes last. The underline is checked by pixels instead,
 * with a driver of its own that draws offscreen.
 */
#include <gmock/gmock.h>

#include "core/widgets/PqzLabelBMFontAnimated.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/backend/Display.h"
#include "engine/draw/Bitmap.h"
#include "tests/engine/draw/DrawSupport.h"

using namespace engine;

namespace {

class AnimatedLabel : public testing::Test {
protected:
    // The scene keeps the label alive, not the pointer returned: once an animation removes the
    // label, the pointer may be used only if the test holds a Ref of its own.
    PqzLabelBMFontAnimated* show(std::string text) {
        auto* label = driver.show(make<PqzLabelBMFontAnimated>());
        label->setText(std::move(text));
        label->setPosition({400, 300});
        return label;
    }

    // Letters without a node are left out, so "ab c" gives three places and the place of "c" has
    // index 2, not 3. Indices agree with the letters' only in a text without spaces.
    static std::vector<Vec2> placesOf(PqzLabelBMFontAnimated& label) {
        std::vector<Vec2> places;
        for (int i = 0; i < label.numLetters(); ++i) {
            if (const Letter* letter = label.getLetter(i)) places.push_back(round(letter->getPosition()));
        }
        return places;
    }

    // To whole points, so that the small errors an animation leaves in a position do not make
    // equal places differ.
    static Vec2 round(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }

    Driver driver;
    int calls = 0;
    // The count runs on through a test, across all labels given this action, unless the test sets
    // it back to 0.
    const Action count = call([this] { ++calls; });
};

TEST_F(AnimatedLabel, AnIndexOutOfRangeIsNamedInTheLogAndChangesNoLetter) {
    PqzLabelBMFontAnimated* label = show("ab");
    // The nearest indices outside the valid 0 and 1, one on each side.
    for (const int index : {-1, 2}) {
        testing::internal::CaptureStderr();
        label->setCharScale(index, 3);
        label->runActionOnSpriteAtIndex(index, scaleTo(0, 3));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, testing::HasSubstr(
                             "PqzLabelBMFontAnimated - Could not set character sprite scale, index out of bounds"));
        EXPECT_THAT(log, testing::HasSubstr("PqzLabelBMFontAnimated::runActionOnSpriteAtIndex - index out of bounds"));
    }
    // Gives an action started by mistake the chance to show.
    driver.step();
    EXPECT_EQ(label->getLetter(0)->getScale(), 1);
    EXPECT_EQ(label->getLetter(1)->getScale(), 1);
    // The fraction is cut off, not rounded: 100.9 becomes 100.
    label->setCharOpacity(1, 100.9f);
    EXPECT_EQ(label->getLetter(1)->getOpacity(), 100);
}

TEST_F(AnimatedLabel, TheLettersStartInTurnAndTheLastCallsBackAndRemovesTheLabel) {
    // Four letters over 0.3 s: one every 0.1 s, the space counted but passed over.
    PqzLabelBMFontAnimated* label = show("ab c");
    // Keeps the label alive after it has removed itself, as it is still asked for its letters and
    // its parent below.
    const Ref<Node> kept(label);
    // From 0, an action that sets the scale to 1 in no time shows exactly which letters have had
    // their turn.
    label->setAllCharsScale(0);
    label->runActionOnAllSpritesSequentially(scaleTo(0, 1), 0.3f, true, count);
    // At 0.15 s the turns at 0 and 0.1 s are past, and that of "c" at 0.3 s is still to come.
    driver.wait(0.15f);
    EXPECT_EQ(label->getLetter(1)->getScale(), 1);
    EXPECT_EQ(label->getLetter(3)->getScale(), 0);
    driver.wait(0.2f);
    EXPECT_EQ(label->getLetter(3)->getScale(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->getParent(), nullptr);

    // In reverse the first letter is the last to start, and a last letter without a node carries nothing.
    PqzLabelBMFontAnimated* reversed = show("ab c");
    reversed->setAllCharsScale(0);
    reversed->runActionOnAllSpritesSequentiallyReverse(scaleTo(0, 1), 0.3f);
    // Now "c" starts at 0 s, the space has its turn at 0.1 s, "b" at 0.2 s and "a" at 0.3 s, so
    // only "c" has grown.
    driver.wait(0.15f);
    EXPECT_EQ(reversed->getLetter(0)->getScale(), 0);
    EXPECT_EQ(reversed->getLetter(3)->getScale(), 1);
    PqzLabelBMFontAnimated* spaced = show("ab ");
    spaced->runActionOnAllSpritesSequentially(delayFor(0), 0.2f, true, count);
    driver.wait(0.5f);
    // Still 1 from the first label: the call-back and the removal go with the last index, and here
    // that is a space.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(spaced->getParent(), nullptr);
}

TEST_F(AnimatedLabel, AllTheLettersAtOnceAndThenTheCallBackAndTheLeaving) {
    for (const bool removeWhenDone : {false, true}) {
        SCOPED_TRACE(removeWhenDone);
        calls = 0;
        // It ends in a space, yet the call-back comes: run all at once, it goes with a letter that
        // has a node, unlike the run in turn above.
        PqzLabelBMFontAnimated* label = show("ab c ");
        const Ref<Node> kept(label);
        label->runActionOnAllSprites(scaleTo(0.2f, 2), removeWhenDone, count);
        // Halfway through the 0.2 s, when the letters are growing together and nothing has been
        // called back.
        driver.wait(0.1f);
        EXPECT_EQ(calls, 0);
        EXPECT_GT(label->getLetter(0)->getScale(), 1);
        EXPECT_EQ(label->getLetter(0)->getScale(), label->getLetter(3)->getScale());
        driver.wait(0.2f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(label->getLetter(3)->getScale(), 2);
        // Still in the scene exactly when removal was not asked for.
        EXPECT_EQ(label->getParent() != nullptr, !removeWhenDone);
        label->removeFromParent();
    }
    // With no letter to carry them, neither the call-back nor the leaving.
    calls = 0;
    PqzLabelBMFontAnimated* blank = show("  ");
    blank->runActionOnAllSprites(scaleTo(0, 2), true, count);
    driver.wait(0.2f);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(blank->getParent(), nullptr);
}

TEST_F(AnimatedLabel, MadeWithABitmapFontItIsAlignedLeftAndTopAndWithAnOutlineFontAsAsked) {
    using namespace engine::test;
    // The font file names its picture without a folder, so the two are saved side by side.
    saved("digits.png", Bitmap(64, 64, red));
    // The only character is code 49, the digit 1, with an advance of 40. Three of them come to
    // 120, more than the width of 100 asked for below, so the text needs a second line.
    const std::string digits = saved("digits.fnt",
                                     "info size=60\ncommon lineHeight=80 base=60\npage id=0 file=\"digits.png\"\n"
                                     "char id=49 x=0 y=0 width=30 height=50 xoffset=0 yoffset=0 xadvance=40 page=0\n");
    const Ref<PqzLabelBMFontAnimated> bitmap(
        PqzLabelBMFontAnimated::createWithBMFont(digits, "1 1 1", HAlign::Right, 100, {}));
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(bitmap->hasBitmapFont());
    // Taken from the font file, as no size is passed in.
    EXPECT_EQ(bitmap->getFontSize(), 60);
    // The alignment to the right that was asked for is not kept with a bitmap font.
    EXPECT_EQ(bitmap->getHAlign(), HAlign::Left);
    EXPECT_EQ(bitmap->getVAlign(), VAlign::Top);
    EXPECT_EQ(bitmap->getText(), "1 1 1");
    EXPECT_EQ(bitmap->getLineCount(), 2) << "wrapped at its width";

    // Here the text comes first and the font second, the other way round from createWithBMFont.
    const Ref<PqzLabelBMFontAnimated> outline(
        PqzLabelBMFontAnimated::createWithTTF("Zumbo", roundedFont(), 40, {300, 100}, HAlign::Center, VAlign::Bottom));
    ASSERT_TRUE(outline);
    EXPECT_FALSE(outline->hasBitmapFont());
    EXPECT_EQ(outline->getFontSize(), 40);
    EXPECT_EQ(outline->getDimensions(), Size(300, 100));
    EXPECT_EQ(outline->getHAlign(), HAlign::Center);
    EXPECT_EQ(outline->getVAlign(), VAlign::Bottom);
    EXPECT_EQ(outline->getText(), "Zumbo");

    // Each refuses a font that is missing, or of the other kind.
    EXPECT_EQ(PqzLabelBMFontAnimated::createWithBMFont("none.fnt", "1", HAlign::Left, 0, {}), nullptr);
    EXPECT_EQ(PqzLabelBMFontAnimated::createWithBMFont(roundedFont(), "1", HAlign::Left, 0, {}), nullptr);
    EXPECT_EQ(PqzLabelBMFontAnimated::createWithTTF("1", "none.ttf", 40, {}, HAlign::Left, VAlign::Top), nullptr);
    EXPECT_EQ(PqzLabelBMFontAnimated::createWithTTF("1", digits, 40, {}, HAlign::Left, VAlign::Top), nullptr);
    missing::clear();
}

TEST(AnimatedLabelLines, TheUnderlineIsClearUntilColouredAndKeepsItsOwnWidth) {
    using namespace engine::test;
    Driver driver{{.display = DisplayKind::Offscreen}};
    // White space in the middle, where only the line is drawn.
    PqzLabelBMFontAnimated* label =
        driver.show(PqzLabelBMFontAnimated::createWithTTF("I    I", roundedFont(), 100, {}, HAlign::Left, VAlign::Top));
    label->setPosition({512, 400});
    label->setUnderline(true);
    // The middle of the line at its lower edge, which falls into the gap between the two letters.
    const Vec2 under = label->getWorldBox().origin + Vec2{label->getLineBox(0).center().x, label->getLineBox(0).minY()};
    // Draws a new frame at each call, so it sees the latest settings. The bitmap counts rows from
    // the top and the scene from the bottom: at 2 pixels a point and a height of 1200, y = 100 is
    // row 1200 - 1 - 200 = 999.
    const auto colourAt = [&](Vec2 point) {
        const std::unique_ptr<Bitmap> shot = driver.runtime().display().capture(driver.runtime().buildFrame());
        const float density = static_cast<float>(shot->getWidth()) / visibleSize().width;
        return shot->getPixel(static_cast<int>(point.x * density),
                              shot->getHeight() - 1 - static_cast<int>(point.y * density));
    };
    // Switched on but not yet coloured, the line lets the black background through.
    EXPECT_EQ(colourAt(under + Vec2{0, 0.5f}), colors::black);
    label->setUnderlineColor({1, 0, 0, 1});
    EXPECT_EQ(colourAt(under + Vec2{0, 0.5f}), red);
    // Two points wide, where the label's own would be a twelfth of its size.
    EXPECT_EQ(colourAt(under + Vec2{0, 2.5f}), colors::black);
    // The point 2.5 above the edge was black a moment ago, so red there can come only from the new
    // width.
    label->setUnderlineWidth(8);
    EXPECT_EQ(colourAt(under + Vec2{0, 2.5f}), red);
}

TEST_F(AnimatedLabel, ALabelOfOneLetterRunsNothingInTurn) {
    PqzLabelBMFontAnimated* label = show("a");
    testing::internal::CaptureStderr();
    label->animateInTypewriter(0.5f);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("runActionOnAllSpritesSequentially() requires at least 2 children to operate"));
    driver.wait(1);
    // The typewriter has already set the scale to 0, and with the run in turn refused nothing
    // raises it again.
    EXPECT_EQ(label->getLetter(0)->getScale(), 0);
}

TEST_F(AnimatedLabel, EveryEntranceEndsWithTheLettersInTheirPlaces) {
    using Entrance = std::function<void(PqzLabelBMFontAnimated&)>;
    // The names serve only to tell in a failure which entrance went wrong.
    const std::pair<const char*, Entrance> entrances[] = {
        {"left", [](auto& label) { label.animateInFlyInFromLeft(0.5f); }},
        {"right", [](auto& label) { label.animateInFlyInFromRight(0.5f); }},
        {"top", [](auto& label) { label.animateInFlyInFromTop(0.5f); }},
        {"bottom", [](auto& label) { label.animateInFlyInFromBottom(0.5f); }},
        {"drop", [](auto& label) { label.animateInDropFromTop(0.5f); }},
        {"reveal", [](auto& label) { label.animateInRevealFromLeft(0.5f); }},
        {"spin", [](auto& label) { label.animateInSpin(0.5f, 2); }},
        {"stretch", [](auto& label) { label.animateStretchElastic(0.2f, 0.5f, 1.5f); }},
        {"jump", [](auto& label) { label.animateJump(0.5f, 40); }},
        {"vortex", [](auto& label) { label.animateInVortex(0.5f, 2); }},
    };
    for (const auto& [name, entrance] : entrances) {
        PqzLabelBMFontAnimated* label = show("Zumbo go");
        const std::vector<Vec2> places = placesOf(*label);
        entrance(*label);
        driver.step(2);
        // Early on, at least one letter must be away from its place; an entrance that did nothing
        // would otherwise pass the checks at the end.
        EXPECT_NE(placesOf(*label), places) << name;
        // Far longer than the durations given, to leave time for staggered starts and for
        // settling.
        driver.wait(4);
        EXPECT_EQ(placesOf(*label), places) << name;
        for (int i = 0; i < label->numLetters(); ++i) {
            if (const Letter* letter = label->getLetter(i)) {
                EXPECT_EQ(letter->getOpacity(), 255) << name;
            }
        }
        // The label may have turned as a whole, and full turns count as upright: 720 leaves 0.
        EXPECT_NEAR(std::fmod(label->getRotation(), 360.f), 0, 0.01f) << name;
        label->removeFromParent();
    }
}

// The swell brings the letters in from nothing; the endless jump keeps coming back until the letters are stopped;
// a letter, or all of them, can be turned.
TEST_F(AnimatedLabel, TheSwellGrowsFromNothingAndTheEndlessJumpLastsUntilTheLettersAreStopped) {
    PqzLabelBMFontAnimated* swelling = show("ab");
    swelling->animateInSwell(0.2f);
    // Read before any time has passed, so the call itself must hide the letters, or they would
    // flash up at full size.
    EXPECT_EQ(swelling->getLetter(1)->getScale(), 0);
    driver.wait(3);
    EXPECT_EQ(swelling->getLetter(0)->getScale(), 1);
    EXPECT_EQ(swelling->getLetter(1)->getScale(), 1);

    PqzLabelBMFontAnimated* label = show("abc");
    const std::vector<Vec2> places = placesOf(*label);
    label->animateJumpForever(0.5f, 40);
    // The checks fall at 0.25, 1.25 and 2.25 s, the same moment of each second, when the first
    // letter should be well off the ground.
    for (int round = 0; round < 3; ++round) {
        driver.wait(0.25f);
        EXPECT_GT(label->getLetter(0)->getY(), places[0].y + 10) << round;
        driver.wait(0.75f);
    }
    label->stopActionsOnAllSprites();
    // Stopped letters stay where they are, perhaps in mid-air, so they are compared with this and
    // not with the places they began from.
    const std::vector<Vec2> stopped = placesOf(*label);
    driver.wait(1);
    EXPECT_EQ(placesOf(*label), stopped);

    label->setAllCharsRotation(30);
    // Set after the rotation of all the letters, which would otherwise overwrite it.
    label->setCharRotation(1, -15);
    EXPECT_EQ(label->getLetter(0)->getRotation(), 30);
    EXPECT_EQ(label->getLetter(1)->getRotation(), -15);
    EXPECT_EQ(label->getLetter(2)->getRotation(), 30);
}

TEST_F(AnimatedLabel, InAVortexOfOneTurnTheEvenLettersStayAndTheOddOnesCircle) {
    PqzLabelBMFontAnimated* label = show("abcdefgh");
    const std::vector<Vec2> places = placesOf(*label);
    label->animateInVortex(true, false, 1, 1);
    driver.wait(0.3f);
    // Without a space in the text, place i belongs to letter i: 0 and 6 should be as before, 1 and
    // 7 should not.
    const std::vector<Vec2> moving = placesOf(*label);
    // Those far from the middle, which circle widely.
    for (const std::size_t i : {0u, 1u, 6u, 7u}) EXPECT_EQ(moving[i] == places[i], i % 2 == 0) << i;
    // It removes itself at the end, and goes.
    const WeakRef<PqzLabelBMFontAnimated> alive(label);
    driver.wait(3);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(AnimatedLabel, TheFlyPastLeavesNoLabelBehindAndTheRainbowEndsWhite) {
    PqzLabelBMFontAnimated* colours = show("ab");
    colours->animateRainbow(0.2f);
    // The colours are still running at 0.9 s, though 0.2 s was passed in; by 1.9 s the letter is
    // white again.
    driver.wait(0.9f);
    EXPECT_NE(colours->getLetter(1)->getColor(), colors::white);
    driver.wait(1);
    EXPECT_EQ(colours->getLetter(1)->getColor(), colors::white);

    PqzLabelBMFontAnimated* label = show("abc");
    label->flyPastAndRemove();
    driver.wait(1);
    EXPECT_NE(label->getParent(), nullptr);
    driver.wait(2.5f);
    // The one child left is the rainbow label, which was not removed. The scene is asked because
    // the label that flew past may be freed by now.
    EXPECT_EQ(driver.scene()->getChildren().size(), 1u);
}

}  // namespace
