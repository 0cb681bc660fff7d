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

/// One of the sums listed, split so.
QuizNumbers::Addition drawAdditionOf(Numbers sums, bool carry, Lengths lengths, bool splitAgain) {
    const auto fits = [&](int first, int sum) {
        const int second = sum - first;
        if (!QuizNumbers::isSplitOf(first, sum, carry)) return false;
        if (lengths == Lengths::same && digits(first) != digits(second)) return false;
        if (lengths == Lengths::different && digits(first) == digits(second)) return false;
        return !splitAgain || hasSplit(std::max(first, second), carry);
    };
    // A sum at random among those that have such a split, and then one of its splits.
    engine::shuffleList(sums);
    for (const int sum : sums) {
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

}  // namespace

Lengths lengthsNamed(std::string_view text) {
    return modeNamed(text, {{"same_length", Lengths::same}, {"diff_length", Lengths::different}}, Lengths::any);
}

QuizNumbers::Addition drawAddition(Range sums, bool carry, Lengths lengths, bool splitAgain) {
    return drawAdditionOf(numbersIn({std::max(sums.minimum, 2), sums.maximum}), carry, lengths, splitAgain);
}

ColumnNumbers columnNumbersNamed(std::string_view text) {
    return modeNamed(text,
                     {{"free", ColumnNumbers::free},
                      {"double", ColumnNumbers::doubles},
                      {"same_length", ColumnNumbers::sameLength},
                      {"diff_length", ColumnNumbers::differentLength}},
                     ColumnNumbers::tens);
}

QuizNumbers::Addition drawColumnAddition(ColumnNumbers mode, Range sums, bool carry) {
    const auto atLeastTwo = [](Range range) { return Range{std::max(range.minimum, 2), std::max(range.maximum, 2)}; };
    switch (mode) {
        case ColumnNumbers::free: return drawAddition(atLeastTwo(sums), carry);
        case ColumnNumbers::doubles: {
            const int half = engine::randomInt(sums.minimum / 2, sums.maximum / 2);
            return {half, half, 2 * half};
        }
        case ColumnNumbers::sameLength:
        case ColumnNumbers::differentLength: {
            Numbers fitting = numbersIn(atLeastTwo(sums));
            // A carry from ones that end in 9 cannot be had, and whole tens are left to their own mode.
            std::erase_if(fitting, [carry](int sum) { return sum % 10 == (carry ? 9 : 0); });
            return drawAdditionOf(fitting, carry,
                                  mode == ColumnNumbers::sameLength ? Lengths::same : Lengths::different, false);
        }
        case ColumnNumbers::tens: break;
    }
    const QuizNumbers::Addition tens = drawAddition(atLeastTwo({sums.minimum / 10, sums.maximum / 10}), carry);
    return {10 * tens.first, 10 * tens.second, 10 * tens.sum};
}

}  // namespace kit
