/*
 * Checks number facts, their families of four, and the wrong facts offered beside a right one. A
 * Fact keeps two parts and their sum, and its addition flag only selects how these are written.
 * The two long tests go through all pairs from 1 to 60 and look for wrong facts that are negative,
 * of the other form, related to the right one or, with one exception for equal numbers, repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/Driver.h"
#include "quiz/kit/Facts.h"

using kit::Fact;

namespace {

bool hasNegative(const Fact& fact) {
    return fact.first < 0 || fact.second < 0 || fact.sum < 0;
}

TEST(Facts, AreReadAsTheyAreWritten) {
    EXPECT_EQ(Fact::of(3, 4).text(), "3 + 4 = 7");
    // A subtraction keeps the same fields as the addition, 3, 4 and 7, and reads sum minus second
    // equals first. Turning it swaps the parts, which gives 7 - 3 = 4.
    EXPECT_EQ(Fact::of(3, 4, false).text(), "7 - 4 = 3");
    EXPECT_EQ(Fact::of(3, 4, false).turned().text(""), "7-3=4");
    std::vector<std::string> family;
    for (const Fact& fact : kit::familyOf(3, 4)) family.push_back(fact.text());
    // The order matters: the index in the family test below counts on additions at 0 and 1 and
    // subtractions at 2 and 3.
    EXPECT_THAT(family, testing::ElementsAre("3 + 4 = 7", "4 + 3 = 7", "7 - 4 = 3", "7 - 3 = 4"));
    EXPECT_TRUE(kit::isInFamily(Fact::of(4, 3, false), 3, 4));
    EXPECT_FALSE(kit::isInFamily(Fact::of(2, 5), 3, 4)) << "true, but of other numbers";
    // Both parts fit, but the sum 8 is wrong, so the sum is compared as well.
    EXPECT_FALSE(kit::isInFamily({3, 4, 8, true}, 3, 4));
}

TEST(Facts, NoWrongFactIsRelatedOrRepeatedOrNegative) {
    engine::Driver driver;
    for (const bool addition : {true, false}) {
        for (int a = 1; a <= 60; ++a) {
            for (int b = 1; b <= 60; ++b) {
                SCOPED_TRACE(Fact::of(a, b, addition).text());
                const std::vector<Fact> wrong = kit::wrongRelatedFacts(a, b, addition);
                ASSERT_GE(wrong.size(), 6u);
                std::set<std::string> texts;
                for (const Fact& fact : wrong) {
                    EXPECT_EQ(fact.addition, addition);
                    EXPECT_FALSE(hasNegative(fact));
                    // The turned fact is the one that no wrong fact may equal; for 3 + 4 that is 4
                    // + 3 = 7.
                    EXPECT_NE(fact, Fact::of(b, a, addition));
                    EXPECT_FALSE(fact.isTrue() && fact.sum == a + b && fact.first == b) << fact.text();
                    texts.insert(fact.text());
                }
                // With equal numbers, such as 4 and 4, repeats are not ruled out; for other pairs
                // each text must be unique.
                if (a != b) {
                    EXPECT_EQ(texts.size(), wrong.size());
                }
            }
        }
    }
}

TEST(Facts, NoWrongFamilyFactBelongsToTheFamilyOrChangesItsForm) {
    engine::Driver driver;
    for (int a = 1; a <= 60; ++a) {
        for (int b = 1; b <= 60; ++b) {
            for (int index = 0; index < 4; ++index) {
                const Fact model = kit::familyOf(a, b)[index];
                SCOPED_TRACE(model.text());
                const std::vector<Fact> wrong = kit::wrongFamilyFacts(a, b, index);
                ASSERT_GE(wrong.size(), 6u);
                std::set<std::string> texts;
                for (const Fact& fact : wrong) {
                    EXPECT_EQ(fact.addition, model.addition);
                    EXPECT_FALSE(hasNegative(fact));
                    EXPECT_FALSE(kit::isInFamily(fact, a, b)) << fact.text();
                    texts.insert(fact.text());
                }
                EXPECT_EQ(texts.size(), wrong.size());
            }
        }
    }
}

}  // namespace
