/*
 * Makes sentences of addends from a drawn number, by the strategy that the kind names. drawsFor
 * keeps the numbers that a kind can use and addendsOf splits one of them, so a number that
 * drawsFor did not give may leave addendsOf nothing to pick from. The carry rule in
 * hasCarryAsAsked decides which splits both of them accept. sumsLike works from the range alone.
 */
#include "quiz/kit/ThreeAddends.h"

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/framework/QuizNumbers.h"

namespace kit {
namespace {

/// The first parts of the splits of a sum into two numbers of one or more, with the carry asked for.
Numbers firstParts(int sum, bool carry) {
    // A sum of 12 with carry gives 3 to 9, as in 3 + 9; 1 + 11 and 10 + 2 do not carry. A sum
    // below 2 gives none.
    Numbers firsts;
    for (int first = 1; first < sum; ++first) {
        if (hasCarryAsAsked(first, sum - first, carry)) firsts.push_back(first);
    }
    return firsts;
}

/// For any three addends: the larger part of a split of the sum is split again.
Numbers largerParts(int sum, bool carry) {
    Numbers larger;
    for (const int first : firstParts(sum, carry)) {
        const int part = std::max(first, sum - first);
        // Each split turns up twice, as 7 + 8 and as 8 + 7, so a part already listed is passed
        // over. A part of 1 cannot be split again, which makes 3 the smallest sum for three
        // addends.
        if (!firstParts(part, carry).empty() && std::ranges::count(larger, part) == 0) larger.push_back(part);
    }
    return larger;
}

}  // namespace

bool hasCarryAsAsked(int first, int second, bool carry) {
    const int sum = first + second;
    // Sums up to 10 pass either way. A sum ending in 9 passes with carry although it has none: two
    // ones digits reach 18 at most, so no split of 19 could carry.
    if (sum < 11 || (carry && sum % 10 == 9)) return true;
    return carry ? first % 10 + second % 10 > 9 : QuizNumbers::isAdditionWithoutCarry(first, second);
}

Numbers drawsFor(AddendKind kind, Range range, bool carry) {
    Numbers draws;
    switch (kind) {
        case AddendKind::doubleZero:
        case AddendKind::doublePlusOne: draws = numbersIn({range.minimum / 2, range.maximum / 2}); break;
        // From 11 on, at least 1 is left over beside the two addends that make ten.
        case AddendKind::makeTens: draws = numbersIn({std::max(range.minimum, 11), range.maximum}); break;
        case AddendKind::tensOnes: draws = numbersIn({std::max(range.minimum, 10), range.maximum}); break;
        case AddendKind::doublePlusSmall: draws = numbersIn({std::max(range.minimum, 1), range.maximum}); break;
        case AddendKind::any:
            draws = numbersIn(range);
            std::erase_if(draws, [carry](int sum) { return largerParts(sum, carry).empty(); });
            break;
    }
    math::requireSetup(!draws.empty(), "no number of its range makes a sentence of its kind");
    return draws;
}

Numbers sumsLike(AddendKind kind, Range range) {
    const int low = range.minimum / 2;
    const int high = range.maximum / 2;
    Numbers sums;
    if (kind == AddendKind::doubleZero) {
        for (int k = low; k <= high; ++k) sums.push_back(2 * k);
    } else if (kind == AddendKind::doublePlusOne || kind == AddendKind::doublePlusSmall) {
        // Stops before high: for 4 to 10 this gives 5, 7 and 9, and not 11.
        for (int k = low; k < high; ++k) sums.push_back(2 * k + 1);
    } else {
        sums = numbersIn(range);
    }
    return sums;
}

Numbers addendsOf(AddendKind kind, int drawn, bool carry, bool tenFirst) {
    switch (kind) {
        case AddendKind::doubleZero: return {drawn, drawn, 0};
        case AddendKind::doublePlusOne: return {drawn, drawn, 1};
        case AddendKind::doublePlusSmall: {
            Numbers smalls;
            for (int r = 1; r <= std::min(drawn, 9); ++r) {
                // Equal parity leaves an even rest to halve: 14 allows 2, 4, 6 and 8, and 4 gives
                // 5, 5, 4. From 1 upwards there is always a choice, 1 for odd numbers and 2 for
                // even ones.
                if ((drawn - r) % 2 == 0) smalls.push_back(r);
            }
            const int r = engine::pickOne(smalls);
            return {(drawn - r) / 2, (drawn - r) / 2, r};
        }
        case AddendKind::tensOnes: {
            // Whole-number division drops the lower digits: 347 gives 300, 40 and 7. A number such
            // as 47 gives only two addends, 40 and 7, so callers cannot count on three.
            const int hundreds = drawn / 100 * 100;
            const int tens = drawn % 100 / 10 * 10;
            if (hundreds == 0) return {tens, drawn % 10};
            return {hundreds, tens, drawn % 10};
        }
        case AddendKind::makeTens: {
            const int first = engine::pickOne(firstParts(10, carry));
            Numbers addends{first, 10 - first, drawn - 10};
            if (!tenFirst) engine::shuffleList(addends);
            return addends;
        }
        case AddendKind::any: {
            // For 15 with carry, 8 + 7 may give the larger part 8, which is split into 3 and 5:
            // the sentence is 3, 5, 7.
            const int larger = engine::pickOne(largerParts(drawn, carry));
            const int first = engine::pickOne(firstParts(larger, carry));
            return {first, larger - first, drawn - larger};
        }
    }
    return {};
}

}  // namespace kit
