#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/HundredTable.h"

namespace block_sentence {

/// The sentences offered for two numbers: the right one first, then some that change a place of one or both.
std::vector<std::pair<int, int>> sentencePairs(int first, int second, bool addition, int count);
/// The cards for the hundreds, tens and ones of a result: each of its digits once, and other digits from 1 to 9 up
/// to the count, as far as there are any.
std::vector<int> digitCards(int result, int count);

}  // namespace block_sentence

/// Two numbers as base-ten blocks, loose with the sign between them or in the hundred table beside their sentence.
/// The child taps their result or the sentence that they show, or drags the digits of the result under the table.
class CompleteSentenceWithBlockQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// The blocks of a number in a row: hundreds, tens and ones, around the height y of the middle.
    void createBlocks(int number, float y, const Images& pictures);

    /// Places the table, the sentence beside it and the slots in its foot, between the answers and the question.
    void showTable(engine::Rect area);

    std::vector<engine::Vec2> _places;
    bool _inTable = false;
    bool _dragging = false;
    kit::AnswerRow _row{*this};
    kit::Blocks _blocks{*this, _objects};
    kit::CardsAndSlots _cards{*this};
    kit::HundredTable _table{*this};
};
