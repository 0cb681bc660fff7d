/*
 * Checks the number helpers that sorting quizzes draw on: random sets that reach a total, the rule
 * by which two numbers belong together, and lists of numbers picked by their digits. The random
 * draws run under an engine::Driver and are reseeded in a loop, so the tests assert what must hold
 * whatever the seed gives, not one fixed result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/Sorting.h"

using kit::NumberSort;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Sorting, SetSizesComeFromTheirChoicesAndReachTheTotalOrAreNone) {
    engine::Driver driver;
    const kit::Numbers twoToFour{2, 3, 4};
    struct Case {
        std::vector<kit::Numbers> choices;
        kit::Range total;
        bool possible;
    };
    const Case cases[]{
        {{twoToFour, twoToFour, twoToFour}, {6, 6}, true},
        {{twoToFour, twoToFour, twoToFour}, {10, 12}, true},
        {{twoToFour, twoToFour}, {1, 3}, false},
        {{twoToFour, twoToFour}, {9, 20}, false},
        // A sum with a gap in its choices: only 3 + 3 makes 6.
        {{{1, 3}, {3, 5}}, {6, 6}, true},
        {{{2, 4}, {2, 4}}, {5, 5}, false},
        {{twoToFour}, {4, 3}, false},
    };
    for (const Case& each : cases) {
        std::set<kit::Numbers> seen;
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            engine::seedRandom(seed);
            const kit::Numbers drawn = kit::drawSummingTo(each.choices, each.total);
            // An unreachable total gives an empty result, not an exception: two sizes of 2 to 4
            // make at least 4, so 1 to 3 fails, and the range {4, 3} holds no number.
            if (!each.possible) {
                EXPECT_THAT(drawn, IsEmpty());
                continue;
            }
            // Fatal on purpose, because the loop below uses the index of a drawn number to look up
            // its choices.
            ASSERT_EQ(drawn.size(), each.choices.size());
            for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_THAT(each.choices[i], testing::Contains(drawn[i]));
            EXPECT_TRUE(each.total.contains(std::accumulate(drawn.begin(), drawn.end(), 0)));
            seen.insert(drawn);
        }
        // Where several ways reach the total, more than one is drawn.
        if (each.possible && each.total.maximum - each.total.minimum >= 2) {
            // Of the cases above only {10, 12} gets here; 3 + 3 + 4 and 4 + 4 + 4 both satisfy it.
            EXPECT_GT(seen.size(), 1U);
        }
    }
}

TEST(Sorting, NumbersGoTogetherByTheirRule) {
    struct Case {
        NumberSort sort;
        int digit;
        int reference;
        int number;
        bool together;
    };
    // Zero counts as even and as a ten. For placeValue, 14 and 24 share 4 ones, 41 and 47 share 4
    // tens, and 14 with 41 has the digit in different places.
    const Case cases[]{
        {NumberSort::oddEven, 0, 3, 17, true},       {NumberSort::oddEven, 0, 3, 0, false},
        {NumberSort::oddEven, 0, 20, 0, true},       {NumberSort::tens, 0, 40, 0, true},
        {NumberSort::tens, 0, 40, 41, false},        {NumberSort::tens, 0, 13, 99, true},
        {NumberSort::placeValue, 4, 14, 24, true},   {NumberSort::placeValue, 4, 41, 47, true},
        {NumberSort::placeValue, 4, 14, 41, false},  {NumberSort::placeValue, 4, 140, 104, true},
        {NumberSort::placeValue, 4, 140, 14, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(kit::sortsWith(each.sort, each.digit, each.reference, each.number), each.together)
            << each.reference << " and " << each.number;
    }
}

TEST(Sorting, ADigitStandsInOnePlaceOfEightNumbers) {
    // 33 is left out of both lists because it has the digit in both places, and 30 is not among
    // the tens' list either.
    EXPECT_THAT(kit::withDigitIn(3, false), ElementsAre(13, 23, 43, 53, 63, 73, 83, 93));
    EXPECT_THAT(kit::withDigitIn(3, true), ElementsAre(31, 32, 34, 35, 36, 37, 38, 39));
}

TEST(Sorting, OtherNumbersThanTensDifferAndAreRefusedWhenTooFew) {
    engine::Driver driver;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        const kit::Numbers others = kit::drawNonTens({1, 99}, 12);
        // The set drops repeats, so a size of 12 proves twelve different numbers.
        EXPECT_EQ(std::set<int>(others.begin(), others.end()).size(), 12U);
        for (const int n : others) EXPECT_TRUE(n % 10 != 0 && n >= 1 && n <= 99) << n;
    }
    // Between 10 and 12 only 11 and 12 are not tens: two can be drawn, in either order, and a
    // third is refused.
    EXPECT_THAT(kit::drawNonTens({10, 12}, 2), testing::UnorderedElementsAre(11, 12));
    EXPECT_THROW(kit::drawNonTens({10, 12}, 3), math::SetupError);
}
