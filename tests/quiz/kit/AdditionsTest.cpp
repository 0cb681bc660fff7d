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

}  // namespace
