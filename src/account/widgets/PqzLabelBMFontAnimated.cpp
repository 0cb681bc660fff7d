/*
 * Each letter of a label can be animated on its own here. The factories prepare the label, and
 * most effects then build one action and give it to each letter, either at once or staggered
 * through runInTurn. Entrance effects first displace or hide the letters and then animate them
 * back, so they expect the letters to stand in their laid-out places when called.
 */
#include "account/widgets/PqzLabelBMFontAnimated.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

constexpr float swollenScale = 1.5f;
constexpr float jumpSeconds = 0.5f;

// For 0.4 seconds the letter grows for 0.2 and shrinks for 0.2. It ends at scale 1 whatever its
// scale was at the start.
Action swell(float seconds) {
    return sequence(scaleTo(seconds / 2, swollenScale), scaleTo(seconds / 2, 1));
}

/// One clockwise turn about a point that lies `offset` to the left: a square whose sides are bent into arcs.
Action circle(float offset, float seconds) {
    // With an offset of 100, b is about 29.3. Relative to the centre, the first leg goes from
    // (100, 0) to (0, -100) and passes (79.3, -79.3) halfway. The bulge is undone in the leg's
    // second half and the four straight moves add up to zero, so the letter ends where it began.
    // This relies on the two relative moves of a spawn adding up.
    const float a = offset;
    const float b = a * (1 - 1 / std::numbers::sqrt2_v<float>);
    const auto leg = [quarter = seconds / 4](Vec2 straight, Vec2 bulge) {
        return spawn(moveBy(quarter, straight),
                     sequence(easeSineOut(moveBy(quarter / 2, bulge)), easeSineIn(moveBy(quarter / 2, bulge * -1))));
    };
    return sequence(leg({-a, -a}, {b, -b}), leg({-a, a}, {-b, -b}), leg({a, a}, {-b, b}), leg({a, -a}, {b, b}));
}

}  // namespace

PqzLabelBMFontAnimated* PqzLabelBMFontAnimated::createWithBMFont(std::string_view font, std::string text, HAlign align,
                                                                 int maxLineWidth, Vec2 imageOffset) {
    auto* label = make<PqzLabelBMFontAnimated>();
    // Null if the font cannot be set, so callers must check, as addGhosts does. The text is set
    // last, with font, alignment and width in place.
    if (!label->setFont(font, 0, imageOffset)) return nullptr;
    label->setAlignment(align, VAlign::Top);
    label->setMaxLineWidth(maxLineWidth);
    label->setText(std::move(text));
    return label;
}

PqzLabelBMFontAnimated* PqzLabelBMFontAnimated::createWithTTF(std::string text, std::string_view font, float fontSize,
                                                              Size dimensions, HAlign horizontal, VAlign vertical) {
    auto* label = make<PqzLabelBMFontAnimated>();
    if (!label->setFont(font, fontSize)) return nullptr;
    label->setAlignment(horizontal, vertical);
    label->setDimensions(dimensions);
    label->setText(std::move(text));
    return label;
}

// A bad index is only logged; the lookup still happens, and its result may be null, which each
// caller tests.
Letter* PqzLabelBMFontAnimated::checkedLetter(int index, std::string_view complaint) {
    if (index < 0 || index >= numLetters()) logWarning("PqzLabelBMFontAnimated{} index out of bounds", complaint);
    return getLetter(index);
}

void PqzLabelBMFontAnimated::setCharScale(int index, float scale) {
    if (Letter* letter = checkedLetter(index, " - Could not set character sprite scale,")) letter->setScale(scale);
}

void PqzLabelBMFontAnimated::setCharOpacity(int index, float opacity) {
    Letter* letter = checkedLetter(index, " - Could not set character sprite opacity,");
    if (letter) letter->setOpacity(static_cast<int>(opacity));
}

void PqzLabelBMFontAnimated::setCharRotation(int index, float degrees) {
    Letter* letter = checkedLetter(index, " - Could not set character sprite rotation,");
    if (letter) letter->setRotation(degrees);
}

void PqzLabelBMFontAnimated::runActionOnSpriteAtIndex(int index, const Action& action) {
    if (Letter* letter = checkedLetter(index, "::runActionOnSpriteAtIndex -")) letter->run(action);
}

// A null letter is skipped but still uses up its index, so staggered effects keep its pause.
void PqzLabelBMFontAnimated::forEachLetter(const std::function<void(Letter&, int)>& function) {
    for (int index = 0; index < numLetters(); ++index) {
        if (Letter* letter = getLetter(index)) function(*letter, index);
    }
}

void PqzLabelBMFontAnimated::setAllCharsScale(float scale) {
    forEachLetter([=](Letter& letter, int) { letter.setScale(scale); });
}

void PqzLabelBMFontAnimated::setAllCharsOpacity(float opacity) {
    forEachLetter([=](Letter& letter, int) { letter.setOpacity(static_cast<int>(opacity)); });
}

void PqzLabelBMFontAnimated::setAllCharsRotation(float degrees) {
    forEachLetter([=](Letter& letter, int) { letter.setRotation(degrees); });
}

void PqzLabelBMFontAnimated::offsetAllCharsPositionBy(Vec2 offset) {
    forEachLetter([=](Letter& letter, int) { letter.setPosition(letter.getPosition() + offset); });
}

void PqzLabelBMFontAnimated::runActionOnAllSprites(const Action& action) {
    forEachLetter([&](Letter& letter, int) { letter.run(action); });
}

void PqzLabelBMFontAnimated::stopActionsOnAllSprites() {
    forEachLetter([](Letter& letter, int) { letter.stopAllActions(); });
}

void PqzLabelBMFontAnimated::runActionOnAllSpritesSequentially(const Action& action, float seconds, bool removeWhenDone,
                                                               const Action& done) {
    runInTurn(action, seconds, false, removeWhenDone, done);
}

void PqzLabelBMFontAnimated::runActionOnAllSpritesSequentiallyReverse(const Action& action, float seconds,
                                                                      bool removeWhenDone, const Action& done) {
    runInTurn(action, seconds, true, removeWhenDone, done);
}

// The first letter starts at 0 and the last at the full time: five letters over 2 seconds start at
// 0, 0.5, 1, 1.5 and 2. The lower bound of 1 avoids a division by zero for a single letter.
float PqzLabelBMFontAnimated::startOf(int index, float seconds) const {
    return seconds * index / std::max(1, numLetters() - 1);
}

// The whole effect lasts the given seconds plus the length of the action, since the last letter
// only starts when the seconds are over. With fewer than two letters nothing is run, neither done
// nor the removal.
void PqzLabelBMFontAnimated::runInTurn(const Action& action, float seconds, bool reverse, bool removeWhenDone,
                                       const Action& done) {
    const int last = numLetters() - 1;
    if (last < 1) {
        return logWarning(
            "PqzLabelBMFontAnimated - runActionOnAllSpritesSequentially{}() requires at least 2 children to operate",
            reverse ? "Reverse" : "");
    }
    forEachLetter([&](Letter& letter, int index) {
        const int turn = reverse ? last - index : index;
        std::vector steps{delayFor(startOf(turn, seconds)), action};
        // Only the letter that starts last carries the ending, which is index 0 in reverse. flyIn
        // passes an empty done, so sequence has to accept an empty action.
        if (turn == last) steps.push_back(done);
        if (turn == last && removeWhenDone) steps.push_back(call(guarded([this] { removeFromParent(); })));
        letter.run(sequence(std::move(steps)));
    });
}

// The visible size in the label's own units, in which letters move: a visible width of 1000 at
// scale 2 gives 500.
Size PqzLabelBMFontAnimated::screenSize() const {
    return {visibleSize().width / getScale(), visibleSize().height / getScale()};
}

// The letters jump away at once and each then takes one second to move back by the opposite
// offset, so they land exactly where they were.
void PqzLabelBMFontAnimated::flyIn(Vec2 offset, Ease easing, float seconds, bool reverse) {
    offsetAllCharsPositionBy(offset);
    runInTurn(easing(moveBy(1, offset * -1)), seconds, reverse, false, {});
}

void PqzLabelBMFontAnimated::animateInFlyInFromLeft(float seconds) {
    flyIn({-screenSize().width, 0}, easeExpoOut, seconds);
}

void PqzLabelBMFontAnimated::animateInFlyInFromRight(float seconds) {
    flyIn({screenSize().width, 0}, easeExpoOut, seconds, true);
}

void PqzLabelBMFontAnimated::animateInFlyInFromTop(float seconds) {
    flyIn({0, screenSize().height}, easeExpoOut, seconds);
}

void PqzLabelBMFontAnimated::animateInFlyInFromBottom(float seconds) {
    flyIn({0, -screenSize().height}, easeExpoOut, seconds);
}

void PqzLabelBMFontAnimated::animateInDropFromTop(float seconds) {
    flyIn({0, screenSize().height}, easeBounceOut, seconds);
}

void PqzLabelBMFontAnimated::animateInTypewriter(float seconds) {
    setAllCharsScale(0);
    // The scaling takes no time, so each letter appears at full size when its turn comes.
    runActionOnAllSpritesSequentially(scaleTo(0, 1), seconds);
}

void PqzLabelBMFontAnimated::animateInSwell(float seconds) {
    setAllCharsScale(0);
    animateSwell(seconds);
}

void PqzLabelBMFontAnimated::animateSwell(float seconds) {
    runActionOnAllSpritesSequentially(swell(0.4f), seconds);
}

void PqzLabelBMFontAnimated::animateInRevealFromLeft(float seconds) {
    constexpr int raisedBy = 10;
    Letter* first = nullptr;
    forEachLetter([&](Letter& letter, int) {
        if (!first) {
            first = &letter;
            letter.setOpacity(255);
            // The depth is captured before the next statement raises it, so a letter at 0 goes to
            // 10 and returns to 0. The first letter thus covers the others while they slide out
            // from behind it.
            letter.run(sequence(delayFor(seconds), call([&letter, z = letter.getZ()] { letter.setZ(z); })));
            return letter.setZ(letter.getZ() + raisedBy);
        }
        // The target is read while the letter is still at home; moving it first would make it
        // travel to its starting point.
        letter.run(easeExpoOut(spawn(moveTo(seconds, letter.getPosition()), fadeIn(seconds))));
        letter.setPosition(first->getPosition());
        letter.setOpacity(0);
    });
}

// The label turns one way and each letter the other, by the same angle and easing, so the letters
// stay upright while they orbit. Two turns are 720 degrees. The moveTo target must be read before
// setX shifts the letter to the middle.
void PqzLabelBMFontAnimated::animateInSpin(float seconds, int turns) {
    const float degrees = 360.f * turns;
    forEachLetter([&](Letter& letter, int) {
        letter.run(spawn(easeExpoOut(moveTo(seconds, letter.getPosition())), easeSineOut(rotateBy(seconds, -degrees)),
                         fadeIn(seconds)));
        letter.setX(getWidth() / 2);
        letter.setOpacity(0);
    });
    run(easeSineOut(rotateBy(seconds, degrees)));
}

void PqzLabelBMFontAnimated::animateInVortex(bool removeWhenDone, bool ghosts, float seconds, int turns) {
    run(fadeIn(seconds / 4));
    if (ghosts && hasBitmapFont() && getParent()) addGhosts(seconds, turns);
    forEachLetter([&](Letter& letter, int index) {
        // With turns at 2, letters 0 to 5 make 1, 2, 1, 3, 1 and 2 loops, which pulls neighbours
        // apart. With turns at 1 the even letters make none, and the test below returns before
        // dividing by it.
        const int loops = index % 2 == 0 ? turns - 1 : index % 3 == 0 ? turns + 1 : turns;
        const float ownSeconds = seconds + randomInt(0, 9) / 10.f;
        if (loops < 1) return;
        // In a label 200 wide, a letter at 150 has an offset of 50 and circles x = 100. Left of
        // the middle the offset is negative, which puts the centre on the letter's right, so all
        // share the same centre.
        letter.run(easeSineOut(repeat(circle(letter.getX() - getWidth() / 2, ownSeconds / loops), loops)));
    });
    // For 2 seconds the label goes after 6, while its slowest letter needs at most 2.9.
    if (removeWhenDone) run(sequence(delayFor(seconds * 3), removeSelf()));
}

// The caller has checked that there is a parent and a bitmap font, which the copies need. Each
// ghost removes itself and is started with ghosts off, or it would create more ghosts without end.
// Twice the width as line limit leaves the copied text room.
void PqzLabelBMFontAnimated::addGhosts(float seconds, int turns) {
    for (const int opacity : {100, 50, 33}) {
        auto* ghost = createWithBMFont(getFontName(), getText(), HAlign::Left, static_cast<int>(getWidth() * 2));
        if (!ghost) continue;
        ghost->setOpacity(opacity);
        ghost->setPosition(getPosition());
        getParent()->addChild(ghost);
        ghost->animateInVortex(true, false, seconds, turns);
    }
}

// Eight tints of 0.2 seconds make 1.6 for each letter, and the last one leaves it white.
void PqzLabelBMFontAnimated::animateRainbow(float seconds) {
    std::vector<Action> tints;
    for (const int rgb : {0xFF0000, 0xFF9933, 0xFFFF00, 0x00FF00, 0x0000FF, 0x6600CC, 0xFF33FF, 0xFFFFFF}) {
        tints.push_back(tintTo(0.2f, Color::hex(rgb)));
    }
    runActionOnAllSpritesSequentially(sequence(std::move(tints)), seconds);
}

void PqzLabelBMFontAnimated::animateJump(float seconds, float height) {
    forEachLetter([&](Letter& letter, int index) {
        letter.run(sequence(delayFor(startOf(index, seconds)), jumpTo(jumpSeconds, letter.getPosition(), height)));
    });
}

// Every letter's cycle lasts the same, so the wave keeps its shape: over 2 seconds, a letter
// starting at 0.5 waits 0.5, jumps for 0.5 and waits 1.5, which makes 2.5, as for all the others.
void PqzLabelBMFontAnimated::animateJumpForever(float seconds, float height) {
    forEachLetter([&](Letter& letter, int index) {
        const float start = startOf(index, seconds);
        letter.run(forever(
            sequence(delayFor(start), jumpTo(jumpSeconds, letter.getPosition(), height), delayFor(seconds - start))));
    });
}

void PqzLabelBMFontAnimated::animateStretchElastic(float stretchSeconds, float releaseSeconds, float factor) {
    forEachLetter([&](Letter& letter, int) {
        const Vec2 home = letter.getPosition();
        // In a label 200 wide with a factor of 1.5, a letter at 100 moves to 75 and one at 200 to
        // 225, while one at 150 stays. Each then springs back to its saved home.
        letter.run(sequence(moveTo(stretchSeconds, {(home.x - getWidth() / 4) * factor, home.y}),
                            easeElasticOut(moveTo(releaseSeconds, home))));
    });
}

// With a width of 1000, drift is 50 and a dash covers 975. A letter starts 1000 to the left,
// dashes to 25 before its home, drifts to 25 past it while swelling, and dashes on to 1000 past
// it. Each letter takes 1.9 seconds, and the label is removed after 2.6, when the first letter,
// which starts last, is through.
void PqzLabelBMFontAnimated::flyPastAndRemove() {
    const float width = screenSize().width;
    const float drift = width * 0.05f;
    const Action dash = easeExpoInOut(moveBy(0.5f, {width - drift / 2, 0}));
    offsetAllCharsPositionBy({-width, 0});
    runActionOnAllSpritesSequentiallyReverse(sequence(dash, spawn(moveBy(0.9f, {drift, 0}), swell(0.9f)), dash), 0.7f,
                                             true);
}
