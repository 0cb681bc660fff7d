#include <gmock/gmock.h>

#include "core/widgets/PqzLabelBMFontAnimated.h"
#include "engine/Driver.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

class AnimatedLabel : public testing::Test {
protected:
    PqzLabelBMFontAnimated* show(std::string text) {
        auto* label = driver.show(make<PqzLabelBMFontAnimated>());
        label->setText(std::move(text));
        label->setPosition({400, 300});
        return label;
    }

    static std::vector<Vec2> placesOf(PqzLabelBMFontAnimated& label) {
        std::vector<Vec2> places;
        for (int i = 0; i < label.numLetters(); ++i) {
            if (const Letter* letter = label.getLetter(i)) places.push_back(round(letter->getPosition()));
        }
        return places;
    }

    static Vec2 round(Vec2 point) { return {std::round(point.x), std::round(point.y)}; }

    Driver driver;
    int calls = 0;
    const Action count = call([this] { ++calls; });
};

TEST_F(AnimatedLabel, AnIndexOutOfRangeIsNamedInTheLogAndChangesNoLetter) {
    PqzLabelBMFontAnimated* label = show("ab");
    for (const int index : {-1, 2}) {
        testing::internal::CaptureStderr();
        label->setCharScale(index, 3);
        label->runActionOnSpriteAtIndex(index, scaleTo(0, 3));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, testing::HasSubstr(
                             "PqzLabelBMFontAnimated - Could not set character sprite scale, index out of bounds"));
        EXPECT_THAT(log, testing::HasSubstr("PqzLabelBMFontAnimated::runActionOnSpriteAtIndex - index out of bounds"));
    }
    driver.step();
    EXPECT_EQ(label->getLetter(0)->getScale(), 1);
    EXPECT_EQ(label->getLetter(1)->getScale(), 1);
    label->setCharOpacity(1, 100.9f);
    EXPECT_EQ(label->getLetter(1)->getOpacity(), 100);
}

TEST_F(AnimatedLabel, TheLettersStartInTurnAndTheLastCallsBackAndRemovesTheLabel) {
    // Four letters over 0.3 s: one every 0.1 s, the space counted but passed over.
    PqzLabelBMFontAnimated* label = show("ab c");
    const Ref<Node> kept(label);
    label->setAllCharsScale(0);
    label->runActionOnAllSpritesSequentially(scaleTo(0, 1), 0.3f, true, count);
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
    driver.wait(0.15f);
    EXPECT_EQ(reversed->getLetter(0)->getScale(), 0);
    EXPECT_EQ(reversed->getLetter(3)->getScale(), 1);
    PqzLabelBMFontAnimated* spaced = show("ab ");
    spaced->runActionOnAllSpritesSequentially(delayFor(0), 0.2f, true, count);
    driver.wait(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(spaced->getParent(), nullptr);
}

TEST_F(AnimatedLabel, ALabelOfOneLetterRunsNothingInTurn) {
    PqzLabelBMFontAnimated* label = show("a");
    testing::internal::CaptureStderr();
    label->animateInTypewriter(0.5f);
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("runActionOnAllSpritesSequentially() requires at least 2 children to operate"));
    driver.wait(1);
    EXPECT_EQ(label->getLetter(0)->getScale(), 0);
}

TEST_F(AnimatedLabel, EveryEntranceEndsWithTheLettersInTheirPlaces) {
    using Entrance = std::function<void(PqzLabelBMFontAnimated&)>;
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
        EXPECT_NE(placesOf(*label), places) << name;
        driver.wait(4);
        EXPECT_EQ(placesOf(*label), places) << name;
        for (int i = 0; i < label->numLetters(); ++i) {
            if (const Letter* letter = label->getLetter(i)) {
                EXPECT_EQ(letter->getOpacity(), 255) << name;
            }
        }
        EXPECT_NEAR(std::fmod(label->getRotation(), 360.f), 0, 0.01f) << name;
        label->removeFromParent();
    }
}

TEST_F(AnimatedLabel, InAVortexOfOneTurnTheEvenLettersStayAndTheOddOnesCircle) {
    PqzLabelBMFontAnimated* label = show("abcdefgh");
    const std::vector<Vec2> places = placesOf(*label);
    label->animateInVortex(true, false, 1, 1);
    driver.wait(0.3f);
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
    driver.wait(0.9f);
    EXPECT_NE(colours->getLetter(1)->getColor(), colors::white);
    driver.wait(1);
    EXPECT_EQ(colours->getLetter(1)->getColor(), colors::white);

    PqzLabelBMFontAnimated* label = show("abc");
    label->flyPastAndRemove();
    driver.wait(1);
    EXPECT_NE(label->getParent(), nullptr);
    driver.wait(2.5f);
    EXPECT_EQ(driver.scene()->getChildren().size(), 1u);
}

}  // namespace
