/*
 * Judges taps on a list of pictures and solves the question when enough right ones are found. Taps
 * and self-play both end in judge, which locks each right picture and adds it to the found ones.
 * The lock takes a picture out of next, and the found list is what a wanted number is measured
 * against.
 */
#include "quiz/kit/TapEveryRight.h"

namespace kit {

void TapEveryRight::take(Math_Object* object) {
    object->setTouchCallback([this](Math_Object* tapped) { judge(tapped); });
}

int TapEveryRight::rightCount() const {
    return static_cast<int>(std::ranges::count_if(_choices, rules.isRight));
}

bool TapEveryRight::isOpen() const {
    return rules.open ? rules.open() : _quiz.getState() == Quiz::State::playing;
}

Math_Object* TapEveryRight::next() const {
    const auto left = std::ranges::find_if(
        _choices, [this](const Math_Object* object) { return !object->isLocked() && rules.isRight(object); });
    return left == _choices.end() ? nullptr : *left;
}

bool TapEveryRight::isDone() const {
    // While taps are not judged there is nothing to wait for, so a closed part counts as done.
    if (!isOpen() || !next()) return true;
    return rules.wanted && std::ssize(_found) >= rules.wanted();
}

void TapEveryRight::hint() const {
    const Math_Object* object = next();
    object ? Quiz::guide()->guideByTouch(object->getGuidePoint()) : Quiz::guide()->guideNone();
}

void TapEveryRight::playMove() {
    if (Math_Object* object = next()) judge(object);
}

void TapEveryRight::judge(Math_Object* object) {
    if (!isOpen() || object->isLocked()) return;
    if (!rules.isRight(object)) {
        object->onTouchObject(false);
        return _quiz.onExplanation(false);
    }
    if (rules.cutsQuestionShort) _quiz.interruptQuestion();
    Quiz::guide()->resetIncorrectCount();
    _found.push_back(object);
    if (rules.selects) object->setSelected(true);
    if (onRight) onRight(object);
    object->onTouchObject(true);
    object->setLocked(true);
    // Must follow the lock: without a wanted number, next would still return this picture and the
    // question would never be solved.
    if (rules.wanted ? std::ssize(_found) >= rules.wanted() : !next()) _quiz.solve(rules.solveDelay);
}

}  // namespace kit
