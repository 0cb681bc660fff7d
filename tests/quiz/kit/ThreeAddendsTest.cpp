/*
 * Checks sums split into addends by a strategy. drawsFor lists the numbers that a range of sums
 * allows for a kind, and addendsOf turns one of them into addends; the first test runs this chain
 * for each kind, with and without carry, and the second pins down the lists and refusals of narrow
 * ranges.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/kit/ThreeAddends.h"

using kit::AddendKind;

namespace {

int sumOf(const kit::Numbers& numbers) {
    return std::reduce(numbers.begin(), numbers.end());
}

/// What the sentence of a drawn number adds up to.
int totalOf(AddendKind kind, int drawn) {
    // For the two doubles the drawn number is not the sum: 4 stands for 8 with doubleZero and for
    // 9 with doublePlusOne. For the other kinds it is the sum itself.
    switch (kind) {
        case AddendKind::doubleZero: return 2 * drawn;
        case AddendKind::doublePlusOne: return 2 * drawn + 1;
        default: return drawn;
    }
}

}  // namespace

TEST(ThreeAddends, EveryDrawOfEveryKindAddsUpToItsSumByItsStrategy) {
    const AddendKind kinds[]{AddendKind::makeTens,      AddendKind::tensOnes,        AddendKind::doubleZero,
                             AddendKind::doublePlusOne, AddendKind::doublePlusSmall, AddendKind::any};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        engine::seedRandom(seed);
        for (const AddendKind kind : kinds) {
            for (const bool carry : {false, true}) {
                for (const int drawn : kit::drawsFor(kind, {0, 400}, carry)) {
                    SCOPED_TRACE(::testing::Message() << static_cast<int>(kind) << " " << drawn << " " << carry);
                    // Drawn from the seeded generator, so both values turn up over the run and a
                    // failure can be repeated.
                    const bool tenFirst = engine::randomBool();
                    const kit::Numbers addends = kit::addendsOf(kind, drawn, carry, tenFirst);
                    EXPECT_EQ(sumOf(addends), totalOf(kind, drawn));
                    EXPECT_GE(*std::ranges::min_element(addends), 0);
                    switch (kind) {
                        case AddendKind::makeTens: {
                            ASSERT_EQ(addends.size(), 3u);
                            // Ten is taken by one pair, so the third addend is drawn - 10 and the
                            // smallest usable sum is 11.
                            EXPECT_GE(drawn - 10, 1) << "the third addend is nothing";
                            const int a = addends[0], b = addends[1], c = addends[2];
                            EXPECT_TRUE(a + b == 10 || b + c == 10 || a + c == 10);
                            // When tenFirst is false the pair that makes ten may stand anywhere;
                            // when true it must be the first two.
                            EXPECT_TRUE(!tenFirst || a + b == 10);
                            break;
                        }
                        case AddendKind::tensOnes: {
                            // A zero place still gets its addend: 305 needs three, with 0 for its
                            // tens, while 47 needs two.
                            EXPECT_EQ(addends.size(), drawn >= 100 ? 3u : 2u) << "no place is left out";
                            EXPECT_EQ(addends.back(), drawn % 10);
                            // Counted from the end, so it fits two or three addends: 347 % 100 is
                            // 47, / 10 is 4, * 10 is 40.
                            EXPECT_EQ(addends[addends.size() - 2], drawn % 100 / 10 * 10);
                            break;
                        }
                        case AddendKind::doublePlusSmall:
                            EXPECT_EQ(addends[0], addends[1]);
                            EXPECT_TRUE(addends[2] >= 1 && addends[2] <= 9);
                            break;
                        case AddendKind::any:
                            ASSERT_EQ(addends.size(), 3u);
                            EXPECT_GE(*std::ranges::min_element(addends), 1);
                            break;
                        // Reached by doubleZero and doublePlusOne, whose totals were already
                        // checked through totalOf.
                        default: EXPECT_EQ(addends[0], addends[1]);
                    }
                }
            }
        }
    }
}

TEST(ThreeAddends, ARangeThatNoSentenceOfItsKindCanComeFromIsRefused) {
    // Making ten once drew 1 to 10 and made a third addend of nothing or less; three addends once split sums of 2.
    EXPECT_THROW(kit::drawsFor(AddendKind::makeTens, {1, 10}, false), math::SetupError);
    EXPECT_THROW(kit::drawsFor(AddendKind::any, {1, 2}, true), math::SetupError);
    // Sums of 1 to 9 have no tens to split off.
    EXPECT_THROW(kit::drawsFor(AddendKind::tensOnes, {1, 9}, false), math::SetupError);
    // A range that is partly usable is trimmed, not refused: 1 to 10 fall away.
    EXPECT_EQ(kit::drawsFor(AddendKind::makeTens, {1, 13}, false), (kit::Numbers{11, 12, 13}));
    EXPECT_EQ(kit::drawsFor(AddendKind::any, {1, 4}, false), (kit::Numbers{3, 4}));
    // The results are the numbers to double, not sums: 1 to 4 give 3, 5, 7 and 9.
    EXPECT_EQ(kit::drawsFor(AddendKind::doublePlusOne, {3, 9}, false), (kit::Numbers{1, 2, 3, 4}));
}
