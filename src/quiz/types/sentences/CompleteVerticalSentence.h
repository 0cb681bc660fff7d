#pragma once

#include "quiz/kit/Additions.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

namespace vertical_sentence {

/// How the child completes the column: taps the result, drags two of its numbers, or drags all three.
enum class Form { answer, twoCards, threeCards };

/// The numbers from the top: a, b and a + b, or a + b, b and a.
struct Rows {
    kit::Numbers numbers;
    bool addition = true;
};
Rows rowsOf(const QuizNumbers::Addition& drawn, bool addition);

/// The rows left empty, in the order in which their cards are made. Of two, the first is a term of a sum, or the
/// second or the last of a difference, at random.
std::vector<int> missingRows(Form form, bool addition);

/// Whether a card of that number may go into the empty row. With all three to drag, the terms of a sum, or the two
/// lower numbers of a difference, may change places; the third number keeps its own.
bool fits(Form form, const Rows& rows, int row, int number);

/// The result and three near numbers, none below 0 nor equal to it.
kit::Numbers answers(int result);

}  // namespace vertical_sentence

/// An addition or a subtraction written in a column with numbers missing: the child taps the result, or drags the
/// missing numbers into their places.
class CompleteVerticalSentence final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    vertical_sentence::Form _form = vertical_sentence::Form::answer;
    vertical_sentence::Rows _rows;
    kit::SentenceRow _column{*this};
    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _choices{*this};
};
