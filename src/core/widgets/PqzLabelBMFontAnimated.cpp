/*
 * Animates a label letter by letter. The effects share one loop, forEachLetter, which passes over
 * letters without a node. Many go through runStaggered, which gives each letter its own wait
 * before a common action, while endedBy appends the call-back and the removal for a single letter.
 * Entrances first move, shrink or hide the letters and then run what brings them back; those that
 * move letters take the present positions as the final ones, so they belong after the text is set
 * and while the letters are at rest.
 */
#include "core/widgets/PqzLabelBMFontAnimated.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"

using namespace engine;

namespace {

constexpr Color rainbow[] = {{255, 0, 0}, {255, 153, 51}, {255, 255, 0},  {0, 255, 0},
                             {0, 0, 255}, {102, 0, 204},  {255, 51, 255}, {255, 255, 255}};

Action swell() {
    return sequence(scaleTo(0.2f, 1.5f), scaleTo(0.2f, 1));
}

}  // namespace

PqzLabelBMFontAnimated* PqzLabelBMFontAnimated::createWithBMFont(std::string_view fontFile, std::string text,
                                                                 HAlign /*alignment*/, int maxLineWidth,
                                                                 Vec2 imageOffset) {
    Ref<PqzLabelBMFontAnimated> label = make<PqzLabelBMFontAnimated>();
    label->setAlignment(HAlign::Left, VAlign::Top);
    // A font that loads but is not a bitmap font is refused too; createWithTTF makes the opposite
    // check.
    if (!label->setFont(fontFile, 0, imageOffset) || !label->hasBitmapFont()) return nullptr;
    label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    label->setText(std::move(text));
    return label.get();
}

PqzLabelBMFontAnimated* PqzLabelBMFontAnimated::createWithTTF(std::string text, std::string_view fontFile,
                                                              float fontSize, Size dimensions, HAlign horizontal,
                                                              VAlign vertical) {
    if (!files::exists(fontFile)) return nullptr;
    Ref<PqzLabelBMFontAnimated> label = make<PqzLabelBMFontAnimated>();
    if (!label->setFont(fontFile, fontSize) || label->hasBitmapFont()) return nullptr;
    label->setAlignment(horizontal, vertical);
    label->setDimensions(dimensions);
    label->setText(std::move(text));
    return label.get();
}

template <class Apply>
void PqzLabelBMFontAnimated::forEachLetter(Apply apply) {
    for (int index = 0; index < numLetters(); ++index) {
        if (Letter* letter = getLetter(index)) apply(*letter, index);
    }
}

// Null has two causes: an index out of range, which is logged with the caller's message, and a
// letter without a node, which is silent. Callers treat both as nothing to do.
Letter* PqzLabelBMFontAnimated::letterAt(int index, std::string_view message) {
    if (index < 0 || index >= numLetters()) {
        logWarning("{}", message);
        return nullptr;
    }
    return getLetter(index);
}

void PqzLabelBMFontAnimated::setCharScale(int index, float scale) {
    if (Letter* letter =
            letterAt(index, "PqzLabelBMFontAnimated - Could not set character sprite scale, index out of bounds"))
        letter->setScale(scale);
}

void PqzLabelBMFontAnimated::setCharOpacity(int index, float opacity) {
    if (Letter* letter =
            letterAt(index, "PqzLabelBMFontAnimated - Could not set character sprite opacity, index out of bounds"))
        letter->setOpacity(static_cast<int>(opacity));
}

void PqzLabelBMFontAnimated::setCharRotation(int index, float degrees) {
    if (Letter* letter =
            letterAt(index, "PqzLabelBMFontAnimated - Could not set character sprite rotation, index out of bounds"))
        letter->setRotation(degrees);
}

void PqzLabelBMFontAnimated::setAllCharsScale(float scale) {
    forEachLetter([scale](Letter& letter, int) { letter.setScale(scale); });
}

void PqzLabelBMFontAnimated::setAllCharsOpacity(float opacity) {
    forEachLetter([opacity](Letter& letter, int) { letter.setOpacity(static_cast<int>(opacity)); });
}

void PqzLabelBMFontAnimated::setAllCharsRotation(float degrees) {
    forEachLetter([degrees](Letter& letter, int) { letter.setRotation(degrees); });
}

void PqzLabelBMFontAnimated::offsetAllCharsPositionBy(Vec2 offset) {
    forEachLetter([offset](Letter& letter, int) { letter.setPosition(letter.getPosition() + offset); });
}

void PqzLabelBMFontAnimated::runActionOnSpriteAtIndex(int index, const Action& action) {
    if (Letter* letter = letterAt(index, "PqzLabelBMFontAnimated::runActionOnSpriteAtIndex - index out of bounds"))
        letter->run(action);
}

void PqzLabelBMFontAnimated::setUnderlineWidth(float width) {
    _underlineWidth = width;
    // The width is read only in updateContent, so the content must be marked stale before a new
    // width can show.
    invalidateContent();
}

void PqzLabelBMFontAnimated::setUnderlineColor(LineColor color) {
    _underlineColor = color;
    invalidateContent();
}

void PqzLabelBMFontAnimated::updateContent() {
    Label::updateContent();
    // Parts outside 0 to 1 are clamped before scaling: 0.5 gives 127.5 and rounds to 128, and 1.2
    // gives 255.
    const auto channel = [](float part) { return static_cast<int>(std::lround(std::clamp(part, 0.f, 1.f) * 255)); };
    const LineColor& color = _underlineColor;
    drawLines(_underlineWidth, {channel(color.r), channel(color.g), channel(color.b), channel(color.a)});
}

Action PqzLabelBMFontAnimated::endedBy(const Action& action, bool removeWhenDone,
                                       const std::optional<Action>& callback) {
    std::vector<Action> steps{action};
    if (callback) steps.push_back(*callback);
    if (removeWhenDone) {
        // The step holds the label weakly, because the call-back before it may already have let
        // the label go.
        steps.push_back(call([label = WeakRef<Node>(this)] {
            if (label) label->removeFromParent();
        }));
    }
    // With nothing to append, the action is handed back as it is, not wrapped in a sequence of
    // one.
    return steps.size() == 1 ? action : sequence(steps);
}

void PqzLabelBMFontAnimated::runActionOnAllSprites(const Action& action, bool removeWhenDone,
                                                   const std::optional<Action>& callback) {
    // The first pass finds the last letter that has a node, since only such a letter can carry the
    // ending: in "ab " that is index 1, not 2. If no letter has a node, neither pass runs
    // anything.
    int last = -1;
    forEachLetter([&last](Letter&, int index) { last = index; });
    forEachLetter([&](Letter& letter, int index) {
        letter.run(index == last ? endedBy(action, removeWhenDone, callback) : action);
    });
}

void PqzLabelBMFontAnimated::stopActionsOnAllSprites() {
    forEachLetter([](Letter& letter, int) { letter.stopAllActions(); });
}

void PqzLabelBMFontAnimated::runActionOnAllSpritesSequentially(const Action& action, float totalDelay,
                                                               bool removeWhenDone,
                                                               const std::optional<Action>& callback) {
    runStaggered(action, totalDelay, removeWhenDone, callback, false);
}

void PqzLabelBMFontAnimated::runActionOnAllSpritesSequentiallyReverse(const Action& action, float totalDelay,
                                                                      bool removeWhenDone,
                                                                      const std::optional<Action>& callback) {
    runStaggered(action, totalDelay, removeWhenDone, callback, true);
}

void PqzLabelBMFontAnimated::runStaggered(const Action& action, float totalDelay, bool removeWhenDone,
                                          const std::optional<Action>& callback, bool reverse) {
    const int count = numLetters();
    // The step below divides by count - 1, which would be zero for a single letter. On this path
    // neither the action nor the call-back nor the removal takes place.
    if (count < 2) {
        return logWarning("PqzLabelBMFontAnimated - {}() requires at least 2 children to operate",
                          reverse ? "runActionOnAllSpritesSequentiallyReverse" : "runActionOnAllSpritesSequentially");
    }
    // The delay spans the starts, not the whole animation: 5 letters over 2 seconds start at 0,
    // 0.5, 1, 1.5 and 2, and the last still needs the action's own time after that.
    const float step = totalDelay / static_cast<float>(count - 1);
    const int lastToStart = reverse ? 0 : count - 1;
    forEachLetter([&](Letter& letter, int index) {
        // In reverse the waits are mirrored: of 5 letters, index 4 waits 0 steps and index 0 waits
        // 4, which is why index 0 is then the last to start.
        letter.run(sequence(delayFor(step * static_cast<float>(reverse ? count - 1 - index : index)),
                            index == lastToStart ? endedBy(action, removeWhenDone, callback) : action));
    });
}

void PqzLabelBMFontAnimated::flyPastAndRemove() {
    // Letters move in the label's own coordinates, so the screen width is divided by its scale:
    // 1000 on screen is 500 for a label at scale 2.
    const float width = visibleSize().width / getScale();
    const auto gap = static_cast<float>(static_cast<double>(width) * 0.05);
    offsetAllCharsPositionBy({-width, 0});
    const Action dash = easeExpoInOut(moveBy(0.5f, {width - gap / 2, 0}));
    // With a width of 1000 the gap is 50, and a letter goes from -1000 to -25, drifts slowly to 25
    // while it swells, and dashes on to 1000, all relative to its place. That takes 1.9 seconds,
    // and the last letter starts at 0.7, so the label leaves after about 2.6.
    runActionOnAllSpritesSequentiallyReverse(
        sequence(dash, spawn(moveBy(0.9f, {gap, 0}), sequence(scaleTo(0.45f, 1.5f), scaleTo(0.45f, 1))), dash), 0.7f,
        true);
}

void PqzLabelBMFontAnimated::flyIn(Vec2 offset, Ease easing, bool reverse, float duration) {
    offsetAllCharsPositionBy(offset);
    // The exact opposite of the offset, so each letter ends where the layout had put it. The move
    // itself takes 1 second and the duration only spreads the starts: the whole entrance lasts
    // duration + 1.
    const Action back = easing(moveBy(1, -offset));
    reverse ? runActionOnAllSpritesSequentiallyReverse(back, duration)
            : runActionOnAllSpritesSequentially(back, duration);
}

void PqzLabelBMFontAnimated::animateInFlyInFromLeft(float duration) {
    flyIn({-visibleSize().width / getScale(), 0}, easeExpoOut, false, duration);
}

void PqzLabelBMFontAnimated::animateInFlyInFromRight(float duration) {
    flyIn({visibleSize().width / getScale(), 0}, easeExpoOut, true, duration);
}

void PqzLabelBMFontAnimated::animateInFlyInFromTop(float duration) {
    flyIn({0, visibleSize().height / getScale()}, easeExpoOut, false, duration);
}

void PqzLabelBMFontAnimated::animateInFlyInFromBottom(float duration) {
    flyIn({0, -visibleSize().height / getScale()}, easeExpoOut, false, duration);
}

void PqzLabelBMFontAnimated::animateInDropFromTop(float duration) {
    flyIn({0, visibleSize().height / getScale()}, easeBounceOut, false, duration);
}

void PqzLabelBMFontAnimated::animateInTypewriter(float duration) {
    setAllCharsScale(0);
    // Scaling in no time makes each letter jump to full size when its turn comes: 11 letters over
    // 1 second appear 0.1 seconds apart.
    runActionOnAllSpritesSequentially(scaleTo(0, 1), duration);
}

void PqzLabelBMFontAnimated::animateInSwell(float duration) {
    setAllCharsScale(0);
    // From scale 0 the same swell serves as an entrance: a letter grows to 1.5 and settles at 1.
    animateSwell(duration);
}

void PqzLabelBMFontAnimated::animateSwell(float duration) {
    runActionOnAllSpritesSequentially(swell(), duration);
}

void PqzLabelBMFontAnimated::animateInRevealFromLeft(float duration) {
    Letter* first = getLetter(0);
    // An empty text has no first letter, nor has one that begins with white space; the label then
    // stays as it is.
    if (!first) return;
    setAllCharsOpacity(0);
    first->setOpacity(255);
    const int z = first->getZ();
    // The first letter is raised so that the others slide out from beneath it, and gets its old
    // order back when they have arrived.
    first->setZ(z + 10);
    first->run(sequence(delayFor(duration), call([first, z] { first->setZ(z); })));
    const Vec2 start = first->getPosition();
    forEachLetter([&](Letter& letter, int index) {
        if (index == 0) return;
        const Vec2 place = letter.getPosition();
        // The letter's own place is read before this line moves it onto the first letter; in the
        // other order it would have nowhere to return to.
        letter.setPosition(start);
        letter.run(spawn(easeExpoOut(moveTo(duration, place)), easeExpoOut(fadeIn(duration))));
    });
}

void PqzLabelBMFontAnimated::animateRainbow(float duration) {
    std::vector<Action> tints;
    // Eight tints of 0.2 seconds take each letter 1.6 seconds, on top of its wait.
    for (const Color color : rainbow) tints.push_back(tintTo(0.2f, color));
    runActionOnAllSpritesSequentially(sequence(tints), duration);
}

void PqzLabelBMFontAnimated::animateJump(float duration, float height) {
    // The lower bound of 1 avoids dividing by zero, so unlike the staggered runners this also
    // works for a single letter.
    const float step = duration / static_cast<float>(std::max(numLetters() - 1, 1));
    forEachLetter([&](Letter& letter, int index) {
        // Jumping to its own position brings the letter back down where it stood. That position is
        // read now, not when the wait is over.
        letter.run(sequence(delayFor(step * static_cast<float>(index)), jumpTo(0.5f, letter.getPosition(), height)));
    });
}

void PqzLabelBMFontAnimated::animateJumpForever(float duration, float height) {
    const double step = duration / static_cast<double>(std::max(numLetters() - 1, 1));
    forEachLetter([&](Letter& letter, int index) {
        const double wait = step * index;
        // The waits before and after the jump add up to the duration, so all letters share a cycle
        // of duration + 0.5 and keep their stagger. With 5 letters and a duration of 2, index 1
        // waits 0.5, jumps for 0.5 and waits 1.5.
        letter.run(forever(sequence(delayFor(static_cast<float>(wait)), jumpTo(0.5f, letter.getPosition(), height),
                                    delayFor(static_cast<float>(duration - wait)))));
    });
}

void PqzLabelBMFontAnimated::animateStretchElastic(float stretchDuration, float releaseDuration, float stretchFactor) {
    const float width = getContentSize().width;
    forEachLetter([&](Letter& letter, int) {
        const Vec2 place = letter.getPosition();
        // The stretch is centred on a quarter of the width, not on the middle: at width 200 and
        // factor 1.5, x = 0 goes to -75, 50 to 0 and 200 to 225.
        letter.run(sequence(moveTo(stretchDuration, {(place.x - width * 0.25f) * stretchFactor, place.y}),
                            easeElasticOut(moveTo(releaseDuration, place), 0.3f)));
    });
}

void PqzLabelBMFontAnimated::animateInSpin(float duration, int turns) {
    setAllCharsOpacity(0);
    const float middle = getContentSize().width / 2;
    const auto degrees = 360.f * static_cast<float>(turns);
    forEachLetter([&](Letter& letter, int) {
        const Vec2 place = letter.getPosition();
        letter.setPosition({middle, place.y});
        letter.run(
            spawn(easeExpoOut(moveTo(duration, place)), easeSineOut(rotateBy(duration, -degrees)), fadeIn(duration)));
    });
    // The label turns one way while each letter turns the other way by the same angle, time and
    // easing. The letters therefore stay upright as they circle outwards from the middle.
    run(easeSineOut(rotateBy(duration, degrees)));
}

void PqzLabelBMFontAnimated::animateInVortex(bool removeWhenDone, bool ghosts, float duration, int turns) {
    run(fadeIn(duration * 0.25f));
    // Ghosts are added as siblings, so the label needs a parent first. They are started without
    // ghosts of their own, which ends the recursion after one level, and with removal, since
    // nobody else keeps track of them.
    if (ghosts && getParent()) {
        for (int k = 1; k <= 3; ++k) {
            PqzLabelBMFontAnimated* ghost = createWithBMFont(getFontName(), getText(), HAlign::Left,
                                                             static_cast<int>(getContentSize().width * 2), {});
            // A label whose font is not a bitmap font ends up here, because createWithBMFont
            // refuses it; it circles without ghosts.
            if (!ghost) continue;
            ghost->setOpacity(100 / k);
            ghost->setPosition(getPosition());
            getParent()->addChild(ghost);
            ghost->animateInVortex(true, false, duration, turns);
        }
    }
    const float width = getContentSize().width;
    forEachLetter([&](Letter& letter, int index) {
        // With 2 turns, the letters at 0, 1, 2 and 3 make 1, 2, 1 and 3 loops.
        const int loops = index % 2 == 0 ? turns - 1 : (index % 3 == 0 ? turns + 1 : turns);
        const int draw = randomInt(0, 2147483647);
        // With 1 turn the letters at even indexes have no loop to make and stay in place; going on
        // would divide by zero loops.
        if (loops < 1) return;
        const float fromMiddle = width / 2 - letter.getX();
        const float a = std::abs(fromMiddle);
        // The outward bulge of a leg: a letter 100 from the middle gets 100 - 70.7 = 29.3.
        const float b = a - std::sqrt(fromMiddle * fromMiddle * 0.5f);
        // The random part adds 0 to 0.9 seconds to a letter's total time, which is then shared out
        // among its loops, so more loops mean faster ones.
        const float loop = (static_cast<float>(draw % 10) / 10 + duration) / static_cast<float>(loops);
        const float q = loop * 0.25f;
        const float s = q * 0.5f;
        // The four legs add up to zero, so each loop ends where it began. A letter right of the
        // middle goes to the bottom, the left, the top and back; one on the left starts with the
        // third leg, so both circle the same way round.
        const Vec2 straight[] = {{-a, -a}, {-a, a}, {a, a}, {a, -a}};
        const Vec2 bulge[] = {{b, -b}, {-b, -b}, {-b, b}, {b, b}};
        const int firstLeg = width / 2 < letter.getX() ? 0 : 2;
        std::vector<Action> legs;
        for (int each = 0; each < loops; ++each) {
            for (int leg = 0; leg < 4; ++leg) {
                const int at = (firstLeg + leg) % 4;
                legs.push_back(spawn(moveBy(q, straight[at]),
                                     sequence(easeSineOut(moveBy(s, bulge[at])), easeSineIn(moveBy(s, -bulge[at])))));
            }
        }
        letter.run(easeSineOut(sequence(legs)));
    });
    // The label times its own removal, because the letters finish at different moments and none of
    // them marks the end.
    if (removeWhenDone) run(sequence(delayFor(duration * 3), removeSelf()));
}
