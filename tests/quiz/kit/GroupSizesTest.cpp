/*
 * Checks the drawing of group sizes for questions such as which group has more, or whether two
 * groups are equal. Each combination of rule, range and group count is drawn with 60 seeds, and
 * the reported answer is compared with the sizes themselves. What `right` means depends on the
 * rule: a place in the list for more and less, and 0 for yes with equal and asMany.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/GroupSizes.h"

using kit::SizeRule;

TEST(GroupSizes, TheAnswerIsWhatTheSizesSayForEveryRuleAndRange) {
    engine::Driver driver;
    for (const SizeRule rule : {SizeRule::equal, SizeRule::more, SizeRule::less, SizeRule::asMany}) {
        for (const kit::Range range : {kit::Range{1, 3}, kit::Range{2, 10}, kit::Range{15, 20}, kit::Range{0, 40}}) {
            for (const int groups : {2, 3, 4}) {
                // More and less need a different size for each group. Of these ranges only 1 to 3
                // is too small, and only for four groups: it has 3 - 1 + 1 = 3 sizes.
                if (groups > range.maximum - range.minimum + 1 && rule != SizeRule::equal && rule != SizeRule::asMany) {
                    EXPECT_THROW(kit::drawSizes(rule, groups, range), math::SetupError);
                    continue;
                }
                std::set<int> answers;
                for (std::uint32_t seed = 1; seed <= 60; ++seed) {
                    engine::seedRandom(seed);
                    const kit::Sizes drawn = kit::drawSizes(rule, groups, range);
                    const kit::Numbers& sizes = drawn.sizes;
                    // Equal and asMany compare two groups, whatever group count was asked for.
                    const bool pair = rule == SizeRule::equal || rule == SizeRule::asMany;
                    ASSERT_EQ(std::ssize(sizes), pair ? 2 : groups);
                    for (const int size : sizes) EXPECT_TRUE(range.contains(size)) << size;
                    if (!pair) {
                        // A set drops repeats, so equal counts mean that no two groups tie and
                        // there is a single largest and a single smallest.
                        EXPECT_EQ(std::set<int>(sizes.begin(), sizes.end()).size(), sizes.size()) << "one has the most";
                    }
                    const int right = drawn.right;
                    switch (rule) {
                        case SizeRule::more: EXPECT_EQ(sizes[right], std::ranges::max(sizes)); break;
                        case SizeRule::less: EXPECT_EQ(sizes[right], std::ranges::min(sizes)); break;
                        case SizeRule::equal: EXPECT_EQ(right == 0, sizes[0] == sizes[1]); break;
                        case SizeRule::asMany:
                            // The first group may be smaller but never larger, so a no always
                            // means that it has too few.
                            EXPECT_LE(sizes[0], sizes[1]);
                            EXPECT_EQ(right == 0, sizes[0] == sizes[1]);
                            break;
                    }
                    answers.insert(kit::asYesOrNo(rule, right));
                }
                EXPECT_EQ(answers.size(), 2U) << "yes and no must both come, not always yes";
            }
        }
    }
}

TEST(GroupSizes, ARangeWithoutEnoughSizesIsRefusedInsteadOfHanging) {
    engine::Driver driver;
    // The range 2 to 2 can only give equal sizes, so a no could never be drawn.
    EXPECT_THROW(kit::drawSizes(SizeRule::equal, 2, {2, 2}), math::SetupError);
    EXPECT_THROW(kit::drawSizes(SizeRule::more, 3, {4, 5}), math::SetupError);
    EXPECT_THROW(kit::drawSizes(SizeRule::more, 1, {1, 9}), math::SetupError) << "one group has nothing to beat";
    // The range 4 to 6 has exactly three sizes for three groups, which is just enough.
    EXPECT_EQ(kit::drawSizes(SizeRule::less, 3, {4, 6}).sizes.size(), 3U);
}
