#pragma once

#include <optional>

#include "quiz/kit/Additions.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupLook.h"
#include "quiz/kit/NumberSentence.h"

namespace addition {

/// The number buttons for the sum, or for the addend that is asked: the right one first, then up to three different
/// wrong ones, near ones first. `step` is 10 for whole tens; `addendsAreWrong` offers the addends as wrong sums.
kit::Numbers additionChoices(const QuizNumbers::Addition& sum, int asked, bool addendAsked, int step, int largest,
                             bool addendsAreWrong);
/// Wrong numbers beside the right ones, of which none makes the sum with a right one or with another wrong one.
kit::Numbers additionDistractors(const QuizNumbers::Addition& sum, const kit::Numbers& right, int step, int largest);
/// A number beside a, b and s of which no difference or sum with one of them is one of them; none when there is none.
std::optional<int> fourthNumber(const QuizNumbers::Addition& sum, int step, int largest);
/// The true sentence first, then two of the false ones that change a number of it.
std::vector<kit::Sentence> additionSentences(const QuizNumbers::Addition& sum, int step, bool sumLast);
/// The pair of addends first, "a and b", then two pairs near it that make another sum.
std::vector<std::pair<int, int>> addendPairs(const QuizNumbers::Addition& sum, int step);

}  // namespace addition

/// a + b = s, with a row of pictures for each addend (or two groups) and the sentence. The child taps the missing
/// number, the true sentence or the two numbers that make the sum, or drags numbers or signs into the sentence's
/// blanks.
class Dova_AdditionAndAnswer final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onGuideStarted() override;

private:
    struct Options;
    enum class Style { chooseNumber, chooseSentence, addends, dragSum, dragAddends, dragAll, dragSigns, dragPlusAndB };

    int placeOfSum() const { return _sumLast ? 4 : 0; }
    int placeOfAddend(int index) const { return (_sumLast ? 0 : 2) + 2 * index; }
    /// Free, or in groups of the look given.
    void buildPictures(std::optional<kit::GroupLook::GroupType> look, const std::string& same,
                       const std::string& different);
    Math_Object* createCard(int number, kit::Numerals numerals) const;
    /// The sentence, with its blanks or its "?" as the style asks.
    void buildSentence(const kit::Sentence& sentence, int askedPlace, const Options& options);
    /// The buttons or the cards that answer, the right ones among them.
    void buildAnswers(int asked, const Options& options);

    Style _style = Style::chooseNumber;
    QuizNumbers::Addition _sum{};
    bool _sumLast = true;
    bool _showsSentence = false;
    std::string _unit;
    /// The pictures of a and of b, for the question.
    Images _icons;

    kit::SentenceRow _sentence{*this};
    kit::AnswerRow _row{*this};
    kit::CardsAndSlots _cards{*this};
    /// The pictures of a and of b, or their two groups.
    Objects _firstAddend;
    Objects _secondAddend;
    kit::Blocks _firstPictures{*this, _firstAddend};
    kit::Blocks _secondPictures{*this, _secondAddend};
    std::vector<Math_Group*> _shownGroups;
    /// The places of each group in a queue, which may change its shape to the screen; 0 for frames.
    int _queuePlaces = 0;
    kit::Blocks _groupBlocks{*this, _shownGroups};
};
