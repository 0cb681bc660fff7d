/*
 * Draws a random addition whose sum lies in a range and which has the form that a number mode asks
 * for. The modes that split a sum go through drawAdditionOf(), which tests the splits against the
 * carry and the lengths of the addends. The other modes list their additions and pick one, and
 * take no notice of the carry. A range that offers nothing suitable ends in a setup error.
 */
#include "quiz/kit/Additions.h"

#include <vector>

#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"

namespace kit {
namespace {

int digits(int number) {
    return static_cast<int>(QuizNumbers::splitNumber(number).size());
}

bool hasSplit(int sum, bool carry) {
    // Both parts are at least 1, so a sum below 2 has no split.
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
        // Only the larger addend has to split again: for 3 + 14 that is 14.
        return !splitAgain || hasSplit(std::max(first, second), carry);
    };
    // A sum at random among those that have such a split, and then one of its splits.
    engine::shuffleList(sums);
    // The first sum with a fitting split is taken, so a sum with many splits is no likelier than
    // one with few.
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

Lengths readLengths(const Json& options, const math::JSON::Path& path) {
    return readModeOr(options, Lengths::any, path,
                      {{"random", Lengths::any}, {"same_length", Lengths::same}, {"diff_length", Lengths::different}},
                      Lengths::any);
}

QuizNumbers::Addition drawAddition(Range sums, bool carry, Lengths lengths, bool splitAgain) {
    // Two addends of at least 1 make 2 the smallest sum.
    Numbers all = numbersIn({std::max(sums.minimum, 2), sums.maximum});
    // When lengths matter, sums whose ones cannot do as asked are left out. Two ones digits that
    // carry make at most 18, so the sum never ends in 9 by such a carry; without a carry, a sum
    // that ends in 0 would need two whole tens, as in 10 + 20.
    if (lengths != Lengths::any) std::erase_if(all, [carry](int sum) { return sum % 10 == (carry ? 9 : 0); });
    return drawAdditionOf(std::move(all), carry, lengths, splitAgain);
}

QuizNumbers::Addition drawAddition(NumberMode mode, Range sums, bool carry) {
    using Addition = QuizNumbers::Addition;
    std::vector<Addition> all;
    switch (mode) {
        case NumberMode::split: return drawAddition(sums, carry);
        case NumberMode::sameLengths: return drawAddition(sums, carry, Lengths::same);
        case NumberMode::differentLengths: return drawAddition(sums, carry, Lengths::different);
        case NumberMode::tens: {
            // Split in tens, and then written in ones.
            const Range inTens{(std::max(sums.minimum, 0) + 9) / 10, sums.maximum / 10};
            math::requireSetup(inTens.minimum <= inTens.maximum, "its range of sums holds no whole ten");
            // The carry is judged on the numbers of tens: 7 + 5 = 12 carries and becomes 70 + 50 =
            // 120.
            const Addition tens = drawAddition(inTens, carry);
            return {10 * tens.first, 10 * tens.second, 10 * tens.sum};
        }
        case NumberMode::doubles:
            // Sums from 5 to 9 give 3 + 3 and 4 + 4.
            for (int half = 1; 2 * half <= sums.maximum; ++half) {
                if (sums.contains(2 * half)) all.push_back({half, half, 2 * half});
            }
            break;
        case NumberMode::halvedDoubles:
            // From half the smallest sum down: a range from 0 or 1 doubles 0.
            for (int half = std::max(sums.minimum, 0) / 2; half <= sums.maximum / 2; ++half)
                all.push_back({half, half, 2 * half});
            break;
        case NumberMode::zeroFirst:
        case NumberMode::zeroSecond:
            // Starting at 1 keeps out 0 + 0.
            for (const int sum : numbersIn({std::max(sums.minimum, 1), sums.maximum})) {
                all.push_back(mode == NumberMode::zeroFirst ? Addition{0, sum, sum} : Addition{sum, 0, sum});
            }
            break;
        case NumberMode::tensAndOnes:
            for (int tens = 10; tens + 1 <= sums.maximum; tens += 10) {
                // Whole tens are left out, since the ones start at 1: sums from 18 to 21 give 10 +
                // 8, 10 + 9 and 20 + 1.
                for (int ones = 1; ones <= 9; ++ones) {
                    if (sums.contains(tens + ones)) all.push_back({tens, ones, tens + ones});
                }
            }
            break;
    }
    // Checked before the pick, which needs at least one addition to choose from.
    math::requireSetup(!all.empty(), "no addition of its range is of its number mode");
    return engine::pickOne(all);
}

}  // namespace kit
