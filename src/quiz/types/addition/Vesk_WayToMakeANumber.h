#pragma once

#include <memory>

#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/NumberSentence.h"

/// Sentences that all make one number, N = a + b or N = m - d, each with a blank operand. The child drags the
/// missing numbers into the blanks.
class Vesk_WayToMakeANumber final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    kit::CardsAndSlots _cards{*this};
    std::vector<std::unique_ptr<kit::SentenceRow>> _rows;
};

namespace addition {

/// A way to make a number: first + (target - first), or first - (first - target).
struct Way {
    int first = 0;
    bool addition = true;
};

/// The additions, then the subtractions that make the target, each first number once: a = 1 to target - 1 (with 0
/// and the target unless zero is ignored), and m = target + 1 to the largest minuend (with the target itself).
std::vector<Way> waysToMake(int target, int largestMinuend, bool ignoresZero, bool additions, bool subtractions);
/// So many of them at random, taking additions and subtractions in turn where there are both; 0 is all.
std::vector<Way> chooseWays(std::vector<Way> ways, int count);

}  // namespace addition
