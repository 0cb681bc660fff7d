#include "quiz/kit/Additions.h"

#include <vector>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Options.h"

namespace kit {
namespace {

int digits(int number) {
    return static_cast<int>(QuizNumbers::splitNumber(number).size());
}

bool hasSplit(int sum, bool carry) {
    for (int first = 1; first < sum; ++first) {
        if (QuizNumbers::isSplitOf(first, sum, carry)) return true;
    }
    return false;
}

}  // namespace

Lengths lengthsNamed(std::string_view text) {
    return modeNamed(text, {{"same_length", Lengths::same}, {"diff_length", Lengths::different}}, Lengths::any);
}

QuizNumbers::Addition drawAddition(Range sums, bool carry, Lengths lengths, bool splitAgain) {
    const auto fits = [&](int first, int sum) {
        const int second = sum - first;
        if (!QuizNumbers::isSplitOf(first, sum, carry)) return false;
        if (lengths == Lengths::same && digits(first) != digits(second)) return false;
        if (lengths == Lengths::different && digits(first) == digits(second)) return false;
        return !splitAgain || hasSplit(std::max(first, second), carry);
    };
    // A sum at random among those that have such a split, and then one of its splits.
    Numbers order = numbersIn({std::max(sums.minimum, 2), sums.maximum});
    engine::shuffleList(order);
    for (const int sum : order) {
        Numbers firsts;
        for (int first = 1; first < sum; ++first) {
            if (fits(first, sum)) firsts.push_back(first);
        }
        if (!firsts.empty()) {
            const int first = engine::pickOne(firsts);
            return {first, sum - first, sum};
        }
    }
    math::failSetup("no addition of its range has addends as it asks");
}

}  // namespace kit
