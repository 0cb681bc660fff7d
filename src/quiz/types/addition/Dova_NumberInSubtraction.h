#pragma once

#include <optional>

#include "quiz/kit/Additions.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/NumberSentence.h"

namespace addition {

/// a - b = c: a whole, what is taken away from it, and what is left.
struct Subtraction {
    int whole = 0;
    int taken = 0;
    int left = 0;

    /// The whole is the sum, the first addend is taken away, and the second is left.
    static Subtraction of(const QuizNumbers::Addition& addition) {
        return {addition.sum, addition.first, addition.second};
    }
};

/// The number buttons for the part that is asked (the difference, or an operand when `operand` is true): the right
/// one first, then up to three different wrong ones, near ones first. `step` is 10 for whole tens, and `largest` the
/// top of the range, beyond which no wrong operand goes, so that there may be fewer.
kit::Numbers subtractionChoices(const Subtraction& fact, int asked, bool operand, int step, int largest);
/// Cards to drag into a - b or into a - b = c: the numbers of the fact, and wrong ones from the candidates of which
/// none is c away from another card, nor (with all three) a, b or c away. Into a - b, each candidate that fits is
/// taken in the order given, and then up to two of them at random.
kit::Numbers subtractionCards(const Subtraction& fact, bool withDifference, kit::Numbers candidates);
/// The true sentence first, and two of the four false ones that change a number of it, as written with the
/// difference last or first.
std::vector<kit::Sentence> subtractionSentences(const Subtraction& fact, int step, bool differenceLast);

}  // namespace addition

/// a - b = c, drawn as a whole and a split of it, with a's pictures (the last b of them taken away, or to be tapped
/// away) or groups of a, b and c, and the sentence. The child taps the missing number or the true sentence, or drags
/// numbers or signs into the blanks of the sentence.
class Dova_NumberInSubtraction final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    /// Touches wait until the question has been told: onSpeakQuestionDone lets them in.
    void onStartQuestion() override {}
    void onSpeakQuestionDone() override;

private:
    struct Options;
    enum class Style { chooseNumber, chooseSentence, dragResult, dragNumbers, dragAllNumbers, dragSigns };

    /// The places of a, b and c in the sentence.
    int placeOf(int term) const;
    /// The sentence, with its blanks or its "?" as the style asks.
    void buildSentence(const kit::SentenceLook& look);
    /// The buttons or the cards that answer, the right ones among them.
    void buildAnswers(int asked, bool asksOperand, const Options& options);
    /// Free when no look is given, and then touchable if asked; or in groups of the look given.
    void buildPictures(const math::ImageRef& picture, std::optional<kit::GroupLook::GroupType> look, bool touchable);
    void takeAway(Math_Object* picture);
    /// The quiz takes away the last b pictures, once.
    void takeAwayTheLast();
    /// The group of the number that is asked would show the answer: it comes when the child has answered.
    void holdBackTheAskedGroup();

    Style _style = Style::chooseNumber;
    addition::Subtraction _fact;
    bool _resultLast = true;
    bool _showsSentence = false;
    int _removed = 0;
    bool _touchable = false;
    bool _takenAway = false;
    int _askedPlace = 0;
    Math_Group* _heldGroup = nullptr;

    kit::SentenceRow _sentence{*this};
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    /// In the order of the sentence's numbers.
    std::vector<Math_Group*> _shownGroups;
    /// The places of each group in a queue, which may change its shape to the screen; 0 for frames.
    int _queuePlaces = 0;
    /// The number mode that takes 0 away.
    bool _zeroTaken = false;
    kit::Blocks _groupBlocks{*this, _shownGroups};
    kit::Blocks _pictures{*this, _objects};

    /// Pictures that the child taps away, where nothing else answers: the child sees no hand over them, but the
    /// automatic player is shown the next one.
    class TapAway final : public kit::Part {
    public:
        explicit TapAway(Dova_NumberInSubtraction& quiz) : Part(quiz), _owner(quiz) {}
        void hide() override {}
        bool isDone() const override;
        void hint() const override;
        void playMove() override;

    private:
        Math_Object* next() const;
        Dova_NumberInSubtraction& _owner;
    };
    TapAway _tapAway{*this};
};
