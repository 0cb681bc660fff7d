/*
 * Numbers pictures set by set as they are tapped, and solves the quiz once a required count is
 * complete. Each tap arrives at onTap, which turns away what may not be counted and leaves the
 * numbering to giveNumber; countTheRest numbers in the same way without a tap. The uncounted lists
 * are the shared state: next reads them for the hint, for self-play and for the check that ends
 * the count.
 */
#include "quiz/kit/TapCounter.h"

#include "engine/Engine.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace kit {

void TapCounter::requireQuestionsFor(const Rules& rules, int questions) {
    // Without its counting question the quiz would wait for a count that never comes; with it and no counting, the
    // steps would not start.
    math::requireSetup(questions == (rules.required ? 2 : 1),
                       rules.required ? "it counts first, and needs a question for the counting and one after it"
                                      : "it does not count first, and needs one question");
}

TapCounter::Rules TapCounter::readRules(const Json& options, Numerals usual) {
    return {.required = readFlag(options, false, {"game", "count", "enable"}),
            .inOrder = readFlag(options, false, {"game", "count", "sequence"}),
            .numerals = digitsIf(readFlag(options, usual == Numerals::digits, {"object", "value", "type"})),
            .labelPlace = readText(options, "middle", {"object", "value", "position"})};
}

void TapCounter::addSet(const Quiz::Objects& pictures) {
    for (Math_Object* picture : pictures) {
        picture->useBMFont(_quiz.fontIndex());
        // The index is taken before the set is pushed, so it is the place that the set will get. A
        // reference to the set would dangle once a later addSet makes the vector grow.
        picture->setTouchCallback([this, set = _sets.size()](Math_Object* tapped) { onTap(_sets[set], tapped); });
    }
    _sets.push_back({pictures});
}

const TapCounter::Set* TapCounter::begunSet() const {
    const auto set = std::ranges::find_if(_sets, [](const Set& s) { return s.counted > 0 && !s.uncounted.empty(); });
    return set == _sets.end() ? nullptr : &*set;
}

Math_Object* TapCounter::next() const {
    if (const Set* begun = begunSet()) return begun->uncounted.front();
    const auto set = std::ranges::find_if(_sets, [](const Set& s) { return !s.uncounted.empty(); });
    return set == _sets.end() ? nullptr : set->uncounted.front();
}

void TapCounter::hint() const {
    const Math_Object* picture = next();
    picture ? Quiz::guide()->guideByTouch(picture->getGuidePoint()) : Quiz::guide()->guideNone();
}

void TapCounter::playMove() {
    if (Math_Object* picture = next()) picture->onTouched();
}

void TapCounter::onTap(Set& set, Math_Object* picture) {
    // A picture that already has its number is no longer in the list, so tapping it again changes
    // nothing.
    if (std::ranges::count(set.uncounted, picture) == 0) return;
    if (rules.inOrder) {
        // With a set begun, only its front picture will do, even when the tap falls in another
        // set. With none begun, the child may choose the set but must start at its front.
        Math_Object* expected = begunSet() ? next() : set.uncounted.front();
        if (picture != expected) return nudge(expected);
    }
    if (rules.restAfterTap > 0) _quiz.disableControlQuiz(rules.restAfterTap);
    const int number = giveNumber(set, picture);
    picture->showValueTextWithAnimation();
    if (rules.spoken) _quiz.say(math::number::getNumberAudio(number));
    if (isAsked() && !next()) _quiz.solve(rules.solveDelay);
}

int TapCounter::giveNumber(Set& set, Math_Object* picture) const {
    // The count rises after it is read: with first 5 and step 5, the pictures get 5, 10 and 15.
    const int number = rules.first + rules.step * set.counted++;
    std::erase(set.uncounted, picture);
    picture->setLocked(true);
    picture->setValueText(spell(number, rules.numerals));
    constexpr float smallestLegible = 44;
    // At a share of 0.35, a height of 200 gives 70, while a height of 100 would give 35 and is
    // raised to 44.
    picture->setValueTextSize(std::max(rules.labelShare * picture->getHeight(), smallestLegible));
    picture->fitValueTextSize();
    picture->setValueTextPosition(rules.labelPlace);
    return number;
}

float TapCounter::countTheRest(float pace) {
    float longest = 0;
    for (Set& set : _sets) {
        float wait = 0;
        // Walks a copy, since giveNumber erases from the list. Numbers and locks are given at once
        // and only the showing waits: three pictures at a pace of 0.5 show at 0, 0.5 and 1, and
        // the set takes 1.5. The sets run side by side, so the longest one is returned.
        for (Math_Object* picture : Quiz::Objects(set.uncounted)) {
            giveNumber(set, picture);
            picture->after(wait, [picture, pace] {
                picture->showValueTextWithAnimation();
                if (pace > 0) Quiz::playEffect("tracing/pop1.mp3");
            });
            wait += pace;
        }
        longest = std::max(longest, wait);
    }
    return longest;
}

}  // namespace kit
