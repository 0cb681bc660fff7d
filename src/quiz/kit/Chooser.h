// Groups, or pictures, of which the child taps the right one.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// One of the quiz's lists of groups or objects, of which one is right. A tap on one is judged while the question is
/// in play: a wrong one shakes and is counted, the right one is celebrated and goes to the quiz's onExplanation. The
/// list stays the quiz's, and may be reordered (shuffled, laid out): the part reads it when it acts.
template <class Block>
class BasicChooser final : public Part {
public:
    struct Rules {
        /// From the right tap to the quiz's onExplanation, or to the voice.
        float delay = 0;
        /// Whether the right tap cuts the spoken question short before it is accepted, so that what waits for the
        /// question's end follows.
        bool cutsQuestionShort = false;
        /// What is said after the right tap; the quiz's onExplanation follows when it ends. Nothing when empty.
        std::vector<std::string> voice;
        /// Where more than one is right: each for which it holds is right too, besides the one offered, which the
        /// hand shows.
        std::function<bool(const Block*)> alsoRight;
    };

    BasicChooser(Quiz& quiz, const std::vector<Block*>& choices) : Part(quiz), _choices(choices) {}

    Rules rules;
    /// Called as the right one is tapped, once it is accepted.
    std::function<void(Block*)> onRight;

    /// Makes every one of the list tappable, with this one the right one. Offering again starts afresh.
    void offer(Block* right);
    Block* right() const { return _right; }

    /// Done when there is nothing to choose, or the right one has been tapped in the question in play.
    bool isDone() const override;
    /// The hand taps the right one.
    void hint() const override;
    /// For self-play: taps a wrong one first, and then the right one.
    void playMove() override;
    /// The choices leave with the quiz's blocks.
    void hide() override {}

private:
    void judge(Block* block);
    void explain();

    const std::vector<Block*>& _choices;
    Block* _right = nullptr;
    /// The question in which the right one was tapped.
    std::optional<int> _answeredIn;
    bool _triedWrong = false;
};

/// Groups of which the child taps one.
using Chooser = BasicChooser<Math_Group>;
/// Pictures of which the child taps one, such as a clock among clocks.
using ObjectChooser = BasicChooser<Math_Object>;

extern template class BasicChooser<Math_Group>;
extern template class BasicChooser<Math_Object>;

}  // namespace kit
