/*
 * Draws many random additions and checks each against what was asked for: the range of its sum,
 * carrying, the lengths of its addends or a number mode. Because the draws are random, the loops
 * check properties rather than fixed results, and exact numbers are expected only where the range
 * leaves a single answer. A range that holds no fitting addition must end in a SetupError. Each
 * test constructs an engine::Driver before it draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Driver.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Additions.h"

namespace {

// Zero has one digit, so 0 + 7 counts as addends of the same length. A minus sign would be counted
// too, so the number must not be negative.
int digits(int number) {
    return static_cast<int>(std::to_string(number).size());
}

TEST(Additions, AddendsHaveTheLengthsAndTheCarryThatAreAskedFor) {
    engine::Driver driver;
    for (const bool carry : {false, true}) {
        for (const kit::Lengths lengths : {kit::Lengths::any, kit::Lengths::same, kit::Lengths::different}) {
            for (const kit::Range sums : {kit::Range{11, 99}, kit::Range{100, 999}, kit::Range{2, 20}}) {
                for (int draw = 0; draw < 100; ++draw) {
                    // Every odd draw also asks that the larger addend can be split again.
                    const auto sum = kit::drawAddition(sums, carry, lengths, draw % 2 == 1);
                    ASSERT_EQ(sum.first + sum.second, sum.sum);
                    ASSERT_TRUE(sums.contains(sum.sum));
                    ASSERT_TRUE(QuizNumbers::isSplitOf(sum.first, sum.sum, carry));
                    const bool sameLength = digits(sum.first) == digits(sum.second);
                    // For `any` the first half is enough. Otherwise the addends must be equally
                    // long exactly when `same` was asked for, so 20 + 5 passes only for
                    // `different`.
                    ASSERT_TRUE(lengths == kit::Lengths::any || sameLength == (lengths == kit::Lengths::same));
                    if (draw % 2 == 1) {
                        // The larger addend can be split in turn without failing.
                        const int larger = std::max(sum.first, sum.second);
                        ASSERT_EQ(QuizNumbers::genAdditionNumber(larger, carry).sum, larger);
                    }
                }
            }
        }
    }
}

TEST(Additions, ARangeWithoutSuchAnAdditionFailsInsteadOfHanging) {
    engine::Driver driver;
    // 10 splits into two single digits, as 1 + 9, so its parts never differ in length.
    EXPECT_THROW(kit::drawAddition({10, 10}, false, kit::Lengths::different), math::SetupError);
    // 2 is only 1 + 1, and a 1 cannot be split again. The smallest sum that works is 3 = 1 + 2,
    // where the 2 gives 1 + 1.
    EXPECT_THROW(kit::drawAddition({2, 2}, false, kit::Lengths::any, true), math::SetupError);
    EXPECT_THROW(kit::drawAddition({100, 100}, false), math::SetupError);
    EXPECT_EQ(kit::drawAddition({3, 3}, false, kit::Lengths::any, true).sum, 3);
}

TEST(Additions, EachNumberModeDrawsItsKindOfAdditionFromTheRange) {
    engine::Driver driver;
    using Mode = kit::NumberMode;
    // States each mode on the finished numbers, independent of how they were drawn. Order matters
    // for some: 30 + 4 is of tensAndOnes, 4 + 30 is not.
    const auto isOfMode = [](Mode mode, const QuizNumbers::Addition& sum) {
        const auto [first, second, whole] = sum;
        switch (mode) {
            case Mode::split: return first > 0 && second > 0;
            case Mode::sameLengths: return digits(first) == digits(second);
            case Mode::differentLengths: return digits(first) != digits(second);
            case Mode::doubles:
            case Mode::halvedDoubles: return first == second;
            case Mode::zeroFirst: return first == 0;
            case Mode::zeroSecond: return second == 0;
            case Mode::tens: return first % 10 == 0 && second % 10 == 0 && first > 0 && second > 0;
            case Mode::tensAndOnes: return first % 10 == 0 && first > 0 && second >= 1 && second <= 9;
        }
        return false;
    };
    // halvedDoubles is left out because its sum may lie below the range: 5 halves to 2, and 2 + 2
    // is 4. It has its own test.
    for (const Mode mode : {Mode::split, Mode::sameLengths, Mode::differentLengths, Mode::doubles, Mode::zeroFirst,
                            Mode::zeroSecond, Mode::tens, Mode::tensAndOnes}) {
        for (const kit::Range sums :
             {kit::Range{11, 99}, kit::Range{20, 90}, kit::Range{100, 999}, kit::Range{12, 20}}) {
            for (const bool carry : {false, true}) {
                // Of 12 to 20, only 19 has addends of different lengths that carry, and only 20 of the same lengths
                // without: neither can be drawn so.
                const bool lengths = mode == Mode::sameLengths || mode == Mode::differentLengths;
                // The minimum of 12 singles out the last range. The comparison then skips just two
                // cases, different lengths with carrying and same lengths without.
                if (lengths && sums.minimum == 12 && carry == (mode == Mode::differentLengths)) continue;
                for (int draw = 0; draw < 50; ++draw) {
                    const auto sum = kit::drawAddition(mode, sums, carry);
                    SCOPED_TRACE(::testing::Message() << sum.first << " + " << sum.second << " = " << sum.sum);
                    ASSERT_EQ(sum.first + sum.second, sum.sum);
                    ASSERT_TRUE(sums.contains(sum.sum));
                    ASSERT_TRUE(isOfMode(mode, sum));
                }
            }
        }
    }
}

/// The doubles of half the range: 5..10 doubles 2 to 5, and each of them.
TEST(Additions, HalvedDoublesAreOfEveryNumberOfHalfTheRange) {
    engine::Driver driver;
    // Both ends are halved and rounded down, so 11..20 gives 5..10. Even 3..3 gives a result, 1 +
    // 1, although 2 is outside it.
    for (const auto& [sums, halves] : std::initializer_list<std::pair<kit::Range, kit::Range>>{
             {{5, 10}, {2, 5}}, {{2, 18}, {1, 9}}, {{11, 20}, {5, 10}}, {{3, 3}, {1, 1}}}) {
        std::set<int> drawn;
        // There are at most nine halves to hit, so 200 even draws hardly ever miss one.
        for (int draw = 0; draw < 200; ++draw) {
            const auto sum = kit::drawAddition(kit::NumberMode::halvedDoubles, sums, false);
            ASSERT_EQ(sum.first, sum.second);
            ASSERT_EQ(sum.sum, 2 * sum.first);
            drawn.insert(sum.first);
        }
        const kit::Numbers all = kit::numbersIn(halves);
        // Comparing whole sets catches both a half that never came and one that does not belong.
        EXPECT_EQ(drawn, std::set<int>(all.begin(), all.end())) << sums.minimum << ".." << sums.maximum;
    }
}

/// Addends of asked lengths never come of a sum that ends in 9 with carrying, nor of one that ends in 0 without.
TEST(Additions, AddendsOfAskedLengthsComeOfASumThatTheirCarryingCanMake) {
    engine::Driver driver;
    for (const bool carry : {false, true}) {
        for (const kit::Lengths lengths : {kit::Lengths::same, kit::Lengths::different}) {
            for (int draw = 0; draw < 300; ++draw) {
                const int sum = kit::drawAddition({11, 99}, carry, lengths).sum;
                // Two ones digits add up to at most 9 + 9 = 18, so a carry leaves 0 to 8 and never
                // 9. Without a carry, a 0 would need both addends to end in 0, as 10 + 20 does.
                ASSERT_NE(sum % 10, carry ? 9 : 0) << sum;
            }
        }
    }
    // Any lengths keep every sum.
    std::set<int> ones;
    // No carry can make a sum under 100 that ends in 9, so finding one shows that `carry` allows
    // carrying here but does not demand it.
    for (int draw = 0; draw < 300; ++draw) ones.insert(kit::drawAddition({11, 99}, true).sum % 10);
    EXPECT_TRUE(ones.contains(9));
}

TEST(Additions, ANumberModeWithoutAnAdditionInItsRangeFails) {
    engine::Driver driver;
    using Mode = kit::NumberMode;
    // Each range just misses its mode: two tens make at least 20, 3 is odd, 10 and 20 leave no
    // ones from 1 to 9 beside a ten, and sums up to 9 have only single digits.
    const std::pair<Mode, kit::Range> none[]{
        {Mode::tens, {2, 5}},
        {Mode::tens, {11, 19}},
        {Mode::doubles, {3, 3}},
        {Mode::tensAndOnes, {2, 10}},
        {Mode::tensAndOnes, {20, 20}},
        {Mode::zeroFirst, {0, 0}},
        {Mode::differentLengths, {2, 9}},
        {Mode::split, {1, 1}},
        // Without carrying, 15 splits only into a one and a ten, and 100 not at all.
        {Mode::sameLengths, {15, 15}},
        {Mode::split, {100, 100}},
    };
    for (const auto& [mode, sums] : none) {
        EXPECT_THROW(kit::drawAddition(mode, sums, false), math::SetupError) << sums.minimum << ".." << sums.maximum;
    }
    // The smallest of each that there is.
    EXPECT_EQ(kit::drawAddition(Mode::tens, {15, 20}, false).sum, 20);
    EXPECT_EQ(kit::drawAddition(Mode::tensAndOnes, {11, 11}, false).first, 10);
    EXPECT_EQ(kit::drawAddition(Mode::doubles, {1, 2}, false).first, 1);
}

}  // namespace
