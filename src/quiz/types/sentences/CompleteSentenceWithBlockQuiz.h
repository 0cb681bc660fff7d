#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

namespace block_sentence {

/// The sentences offered for two numbers: the right one first, then some that change a place of one or both.
std::vector<std::pair<int, int>> sentencePairs(int first, int second, bool addition, int count);

}  // namespace block_sentence

/// Two numbers as base-ten blocks with the sign between them. The child taps their result, or the sentence that
/// they show.
class CompleteSentenceWithBlockQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// The blocks of a number in a row: hundreds, tens and ones, around the height y of the middle.
    void createBlocks(int number, float y, const Images& pictures);

    std::vector<engine::Vec2> _places;
    kit::AnswerRow _row{*this};
    kit::Blocks _blocks{*this, _objects};
};
