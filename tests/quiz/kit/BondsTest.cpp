/*
 * Checks bonds, that is a whole with its two parts, along with their answer choices, their right
 * and wrong sentences, the places of pictures in a round, and subtractions through ten. Small
 * numbers are gone through one by one, with repeated draws where the result is random. Tests that
 * draw construct an engine::Driver first; the layout test does without one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/Driver.h"
#include "quiz/content/SetupError.h"
#include "quiz/framework/QuizNumbers.h"
#include "quiz/kit/Bonds.h"

using kit::Bond;

namespace {

TEST(Bonds, PartsArePositiveAndCarryOnlyWhenAllowed) {
    engine::Driver driver;
    for (int whole = 2; whole <= 200; ++whole) {
        for (int draw = 0; draw < 20; ++draw) {
            for (const bool carry : {false, true}) {
                // 100 is the only such whole here: 200 still splits into 100 + 100.
                if (whole == 100 && !carry) {
                    EXPECT_THROW(kit::drawBond(whole, carry), math::SetupError) << "no split of 100 lacks a carry";
                    continue;
                }
                const Bond bond = kit::drawBond(whole, carry);
                ASSERT_TRUE(bond.isTrue());
                ASSERT_GE(std::min(bond.first, bond.second), 1) << whole;
                // Up to 10 the flag is not checked, since a split such as 1 + 9 = 10 carries.
                if (whole >= 11 && !carry) {
                    ASSERT_TRUE(QuizNumbers::isAdditionWithoutCarry(bond.first, bond.second)) << whole;
                }
            }
        }
    }
    EXPECT_THROW(kit::drawBond(1, true), math::SetupError);
}

TEST(Bonds, ChoicesAreDifferentAndPositiveWithTheWantedFirst) {
    engine::Driver driver;
    // For 1 there is no room below, so all three other choices must lie above it.
    for (int wanted = 1; wanted <= 300; ++wanted) {
        const kit::Numbers choices = kit::bondChoices(wanted);
        ASSERT_EQ(choices.size(), 4u);
        EXPECT_EQ(choices.front(), wanted);
        EXPECT_EQ(std::set(choices.begin(), choices.end()).size(), 4u);
        EXPECT_GE(std::ranges::min(choices), 1);
    }
}

TEST(Bonds, WrongSentencesAndBondsNeverTellTheBond) {
    engine::Driver driver;
    for (int a = 1; a <= 40; ++a) {
        for (int b = 1; b <= 40; ++b) {
            const Bond bond = Bond::of(a, b);
            for (const bool addition : {true, false}) {
                const kit::Fact right = bond.sentence(addition);
                ASSERT_TRUE(right.isTrue());
                // The parts change places for the subtraction, which is built from b and a.
                ASSERT_EQ(right.text(), addition ? kit::Fact::of(a, b).text() : kit::Fact::of(b, a, false).text());
                const auto wrong = kit::wrongBondSentences(bond, addition);
                // Even 1 and 1, the smallest bond, must give five wrong sentences.
                ASSERT_GE(wrong.size(), 5u);
                std::set<std::string> texts;
                for (const kit::Fact& fact : wrong) {
                    EXPECT_FALSE(kit::isInFamily(fact, a, b)) << fact.text();
                    EXPECT_GE(std::min({fact.first, fact.second, fact.sum}), 0);
                    texts.insert(fact.text());
                }
                // A text that came twice would make the set smaller than the list.
                EXPECT_EQ(texts.size(), wrong.size());
            }
            for (int which = 0; which < 3; ++which) EXPECT_FALSE(kit::wrongBond(bond, which).isTrue());
        }
    }
}

TEST(Bonds, EveryPictureHasItsOwnPlaceInsideTheRound) {
    for (int count = 1; count <= 40; ++count) {
        const auto places = kit::placesInRound(count);
        ASSERT_EQ(std::ssize(places), count);
        // Places are given as shares of the round, with its centre at 0.5, 0.5, so the side is
        // turned into a share as well.
        const float side = kit::pictureSideInRound(count, 250) / 250;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_LE(places[i].distanceTo({0.5f, 0.5f}) + 0.5f * side, 0.5f) << count;
            // Neighbours may come a tenth of a side closer than their full width.
            for (std::size_t j = 0; j < i; ++j) EXPECT_GE(places[i].distanceTo(places[j]), 0.9f * side) << count;
        }
    }
}

TEST(Bonds, ASubtractionThroughTenSplitsItsSubtrahendAtTen) {
    engine::Driver driver;
    for (int draw = 0; draw < 200; ++draw) {
        const kit::ThroughTen sum = kit::drawThroughTen({2, 9}, {11, 18}, {2, 9});
        ASSERT_EQ(sum.minuend - sum.subtrahend, sum.difference);
        // 13 - 5 takes 3 to reach ten and 2 more past it. Both steps must be at least 1, so the
        // minuend is never 10 itself.
        ASSERT_EQ(sum.toTen() + sum.pastTen(), sum.subtrahend);
        ASSERT_GE(std::min(sum.toTen(), sum.pastTen()), 1);
        ASSERT_TRUE(kit::Range(2, 9).contains(sum.subtrahend));
    }
    // 8 + 5 leaves 13 as the only minuend, although the range starts at 2.
    EXPECT_EQ(kit::drawThroughTen({8, 8}, {2, 13}, {5, 5}).minuend, 13);
    EXPECT_THROW(kit::drawThroughTen({2, 9}, {2, 9}, {2, 9}), math::SetupError) << "nothing to take through ten";
}

}  // namespace
