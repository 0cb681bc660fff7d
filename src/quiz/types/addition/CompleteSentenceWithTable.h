#pragma once

#include <array>

#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/ColumnSum.h"

/// A subtraction in a table of hundreds, tens and ones, each column headed by its place. The child drags the digits of
/// the difference into the result row, which has no zeros in front; one card more fits nowhere.
class CompleteSentenceWithTable final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    kit::ColumnSum _table{*this};
    kit::CardsAndSlots _cards{*this};
};

namespace addition {

/// The ranges of a number's digits, from the ones: ten places, each 0 to 9 unless the options say otherwise.
struct DigitRanges {
    std::array<math::JSON::Range, 10> places;
    int length = 1;

    int draw() const;
};

}  // namespace addition
