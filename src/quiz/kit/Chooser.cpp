/*
 * Turns taps on a list of blocks into judged answers, with one template for groups and for
 * pictures; the overloads of makeTappable and showTapped hold what differs between the two. offer
 * has to come first, as judge ignores everything until there is a right block. Taps and self-play
 * both pass through judge, and a right answer goes on to explain, after the delay and the voice if
 * the rules set them.
 */
#include "quiz/kit/Chooser.h"

#include "core/media/SequenceAudio.h"

namespace kit {
namespace {

// What tapping means to each kind of block.

void makeTappable(Math_Group* group, std::function<void(Math_Group*)> tapped) {
    group->enableToch(std::move(tapped));
}

void makeTappable(Math_Object* object, std::function<void(Math_Object*)> tapped) {
    object->setTouch(Quiz::TouchPermission::tap);
    object->setTouchCallback(std::move(tapped));
}

void showTapped(Math_Group* group, bool right) {
    group->onTouchedAnimation(right);
}

void showTapped(Math_Object* object, bool right) {
    object->onTouchObject(right);
}

}  // namespace

template <class Block>
void BasicChooser<Block>::offer(Block* right) {
    math::requireSetup(std::ranges::count(_choices, right) == 1, "it has no right one to choose");
    _right = right;
    _answeredIn.reset();
    _triedWrong = false;
    for (Block* block : _choices) makeTappable(block, [this](Block* tapped) { judge(tapped); });
}

template <class Block>
bool BasicChooser<Block>::isDone() const {
    // A right tap counts only for its own question: once the quiz's index moves on, the part is
    // open again, even without a new offer.
    return !_right || _answeredIn == _quiz.questionIndex();
}

template <class Block>
void BasicChooser<Block>::hint() const {
    _right ? Quiz::guide()->guideByTouch(_right->getWorldPosition()) : Quiz::guide()->guideNone();
}

template <class Block>
void BasicChooser<Block>::playMove() {
    if (!_right) return;
    // Takes whichever end of the list is not the right one; in a list of one, that is still the
    // right one.
    Block* wrong = _choices.front() == _right ? _choices.back() : _choices.front();
    if (rules.alsoRight) {
        const auto isWrong = [this](const Block* block) { return block != _right && !rules.alsoRight(block); };
        const auto found = std::ranges::find_if(_choices, isWrong);
        // Where every choice is right there is no wrong one to show, so the right one is tapped at
        // once.
        wrong = found == _choices.end() ? _right : *found;
    }
    // The exchange returns the old flag, so the first call taps the wrong block and later ones the
    // right block, until offer resets it.
    judge(std::exchange(_triedWrong, true) ? _right : wrong);
}

template <class Block>
void BasicChooser<Block>::judge(Block* block) {
    if (_quiz.getState() != Quiz::State::playing || !_right) return;
    const bool right = block == _right || (rules.alsoRight && rules.alsoRight(block));
    showTapped(block, right);
    if (!right) return _quiz.onExplanation(false);
    if (rules.cutsQuestionShort) _quiz.interruptQuestion();
    _quiz.acceptAnswer();
    _answeredIn = _quiz.questionIndex();
    if (onRight) onRight(block);
    if (rules.delay <= 0) return explain();
    _quiz.explainAfter(rules.delay, [this] { explain(); });
}

template <class Block>
void BasicChooser<Block>::explain() {
    if (rules.voice.empty()) return _quiz.onExplanation(true);
    libs::SequenceAudio::speak(rules.voice, _quiz, [this] { _quiz.onExplanation(true); });
}

// The members are defined only here and the header declares these two as extern, so another kind
// of block needs its own line here and its own overloads above.
template class BasicChooser<Math_Group>;
template class BasicChooser<Math_Object>;

}  // namespace kit
