#include <gtest/gtest.h>

#include "engine/Driver.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Additions.h"

namespace {

int digits(int number) {
    return static_cast<int>(std::to_string(number).size());
}

TEST(Additions, AddendsHaveTheLengthsAndTheCarryThatAreAskedFor) {
    engine::Driver driver;
    for (const bool carry : {false, true}) {
        for (const kit::Lengths lengths : {kit::Lengths::any, kit::Lengths::same, kit::Lengths::different}) {
            for (const kit::Range sums : {kit::Range{11, 99}, kit::Range{100, 999}, kit::Range{2, 20}}) {
                for (int draw = 0; draw < 100; ++draw) {
                    const auto sum = kit::drawAddition(sums, carry, lengths, draw % 2 == 1);
                    ASSERT_EQ(sum.first + sum.second, sum.sum);
                    ASSERT_TRUE(sums.contains(sum.sum));
                    ASSERT_TRUE(QuizNumbers::isSplitOf(sum.first, sum.sum, carry));
                    const bool sameLength = digits(sum.first) == digits(sum.second);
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
    EXPECT_THROW(kit::drawAddition({10, 10}, false, kit::Lengths::different), math::SetupError);
    EXPECT_THROW(kit::drawAddition({2, 2}, false, kit::Lengths::any, true), math::SetupError);
    EXPECT_THROW(kit::drawAddition({100, 100}, false), math::SetupError);
    EXPECT_EQ(kit::drawAddition({3, 3}, false, kit::Lengths::any, true).sum, 3);
}

TEST(Additions, EveryColumnModeDrawsATrueSumOfItsRange) {
    engine::Driver driver;
    using Mode = kit::ColumnNumbers;
    for (const Mode mode : {Mode::free, Mode::doubles, Mode::sameLength, Mode::differentLength, Mode::tens}) {
        for (const bool carry : {false, true}) {
            for (const kit::Range range :
                 {kit::Range{1, 10}, kit::Range{11, 19}, kit::Range{20, 99}, kit::Range{100, 999}}) {
                SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << (carry ? " carry " : " ") << range.minimum
                                                << ".." << range.maximum);
                // One digit and one digit have the same length, and without a carry make less than 11.
                if (mode == Mode::differentLength && range.maximum < 11) continue;
                if (mode == Mode::sameLength && !carry && range.maximum == 19) continue;
                // Ones that carry from one digit make 20 or more with a ten.
                if (mode == Mode::differentLength && carry && range.maximum == 19) continue;
                for (int draw = 0; draw < 100; ++draw) {
                    const auto [a, b, s] = kit::drawColumnAddition(mode, range, carry);
                    ASSERT_EQ(a + b, s);
                    ASSERT_GE(std::min(a, b), mode == Mode::doubles ? 0 : 1);
                    switch (mode) {
                        case Mode::doubles:
                            ASSERT_EQ(a, b);
                            ASSERT_TRUE(kit::Range(range.minimum / 2, range.maximum / 2).contains(a));
                            break;
                        case Mode::tens:
                            ASSERT_EQ(a % 10 + b % 10, 0);
                            ASSERT_TRUE(QuizNumbers::isSplitOf(a / 10, s / 10, carry));
                            ASSERT_LE(s, std::max(range.maximum, 29));
                            break;
                        default:
                            ASSERT_TRUE(QuizNumbers::isSplitOf(a, s, carry));
                            ASSERT_TRUE(kit::Range(std::max(range.minimum, 2), range.maximum).contains(s));
                            if (mode == Mode::free) break;
                            ASSERT_NE(s % 10, carry ? 9 : 0);
                            ASSERT_EQ(digits(a) == digits(b), mode == Mode::sameLength);
                    }
                }
            }
        }
    }
    // Without carrying, 15 splits only into a one and a ten; single digits never differ in length.
    EXPECT_THROW(kit::drawColumnAddition(Mode::sameLength, {15, 15}, false), math::SetupError);
    EXPECT_THROW(kit::drawColumnAddition(Mode::differentLength, {2, 9}, false), math::SetupError);
    EXPECT_THROW(kit::drawColumnAddition(Mode::free, {100, 100}, false), math::SetupError);
}

}  // namespace
