#include "quiz/kit/Chooser.h"

#include "core/media/SequenceAudio.h"

namespace kit {

void Chooser::offer(Math_Group* right) {
    math::requireSetup(std::ranges::count(_choices, right) == 1, "it has no right group to choose");
    _right = right;
    _answeredIn.reset();
    _triedWrong = false;
    for (Math_Group* group : _choices) group->enableToch([this](Math_Group* tapped) { judge(tapped); });
}

bool Chooser::isDone() const {
    return !_right || _answeredIn == _quiz.questionIndex();
}

void Chooser::hint() const {
    _right ? Quiz::guide()->guideByTouch(_right->getWorldPosition()) : Quiz::guide()->guideNone();
}

void Chooser::playMove() {
    if (!_right) return;
    Math_Group* wrong = _choices.front() == _right ? _choices.back() : _choices.front();
    judge(std::exchange(_triedWrong, true) ? _right : wrong);
}

void Chooser::judge(Math_Group* group) {
    if (_quiz.getState() != Quiz::State::playing || !_right) return;
    const bool right = group == _right;
    group->onTouchedAnimation(right);
    if (!right) return _quiz.onExplanation(false);
    if (rules.cutsQuestionShort) _quiz.interruptQuestion();
    _quiz.acceptAnswer();
    _answeredIn = _quiz.questionIndex();
    if (onRight) onRight(group);
    if (rules.delay <= 0) return explain();
    _quiz.after(rules.delay, "explain", [this] { explain(); });
}

void Chooser::explain() {
    if (rules.voice.empty()) return _quiz.onExplanation(true);
    libs::SequenceAudio::speak(rules.voice, _quiz, [this] { _quiz.onExplanation(true); });
}

}  // namespace kit
