// The adding and subtracting strategies. Each quiz test works the answer out from what the screen shows.
#include <regex>
#include <set>

#include "CountingFixture.h"
#include "engine/Random.h"
#include "quiz/types/sentences/DoubleToSubtraction.h"

namespace {

std::vector<int> numbersIn(const std::string& text) {
    const std::regex digits("[0-9]+");
    std::vector<int> numbers;
    for (std::sregex_iterator match(text.begin(), text.end(), digits), end; match != end; ++match)
        numbers.push_back(std::stoi(match->str()));
    return numbers;
}

/// Wrong answers near the right one, all different and none below zero.
void expectFairChoices(const kit::Numbers& choices, const std::set<int>& right) {
    const std::set<int> distinct(choices.begin(), choices.end());
    EXPECT_EQ(distinct.size(), choices.size());
    for (const int each : right) EXPECT_TRUE(distinct.contains(each)) << each;
    EXPECT_GE(*distinct.begin(), 0);
}

TEST(DoublesToSubtraction, EveryFactAddsUpAndItsChoicesHoldTheAnswer) {
    using doubles::Addends;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        for (int n = 0; n <= 300; ++n) {
            SCOPED_TRACE(n);
            for (const Addends addends : {Addends::doubles, Addends::free, Addends::zero}) {
                if (addends == Addends::free && n == 0) continue;
                const doubles::Fact fact = doubles::factFor(n, addends);
                const int c = fact.sum();
                EXPECT_EQ(c, fact.a + fact.b);
                EXPECT_TRUE(c == 2 * n || (addends != Addends::doubles && c == 2 * n + 1)) << c;
                EXPECT_TRUE(addends != Addends::doubles || fact.a == fact.b);
                EXPECT_TRUE(addends != Addends::free || (fact.a >= 1 && fact.b >= 1));
                EXPECT_TRUE(addends != Addends::zero || fact.b == 0);

                EXPECT_TRUE((doubles::Difference{c, fact.a, fact.b}.holds()));
                EXPECT_FALSE(doubles::falseDifference(fact).holds());

                const kit::Numbers parts = doubles::partChoices(fact.b);
                EXPECT_EQ(parts.size(), 4u);
                EXPECT_EQ(parts.front(), fact.b);
                expectFairChoices(parts, {fact.b});

                const kit::Numbers both = doubles::partAndSumChoices(fact);
                EXPECT_TRUE(both.size() >= 2 && both.size() <= 4) << both.size();
                EXPECT_TRUE(std::ranges::is_sorted(both));
                expectFairChoices(both, {fact.b, c});
            }
        }
    }
}

class Strategies : public Counting {
protected:
    /// What is shown of the sentences, from the top and then from the left; a blank is empty.
    std::vector<std::string> pieces() {
        std::vector<std::string> texts;
        for (Math_Object* each : shown<Math_Object>([](Math_Object* o) { return !isCard(o); }))
            texts.push_back(each->getValueText());
        return texts;
    }
};

TEST_F(Strategies, TheSubtractionIsReadFromTheAddition) {
    forEach({"double-to-sub-answer", "add-to-sub-answer", "add-zero-to-sub"}, [&](auto) {
        const std::vector<std::string> lines = pieces();
        ASSERT_EQ(lines.size(), 2u);
        const std::vector<int> addition = numbersIn(lines[0]);
        const std::vector<int> subtraction = numbersIn(lines[1]);
        ASSERT_EQ(addition.size(), 3u);
        ASSERT_EQ(subtraction.size(), 2u);
        EXPECT_EQ(addition[0] + addition[1], addition[2]);
        EXPECT_EQ(subtraction[0], addition[2]);
        answer(std::to_string(subtraction[0] - subtraction[1]));
    });
    forEach({"double-to-sub-yes-no", "add-to-sub-yes-no"}, [&](auto) {
        const std::vector<int> subtraction = numbersIn(pieces().at(1));
        ASSERT_EQ(subtraction.size(), 3u);
        answer(subtraction[0] - subtraction[1] == subtraction[2] ? "Yes" : "No");
    });
}

TEST_F(Strategies, TheCardsCompleteBothSentences) {
    forEach({"double-to-sub-drag-2"}, [&](auto) {
        // a + _ = c, so c - a = _
        const std::vector<std::string> row = pieces();
        ASSERT_EQ(row.size(), 10u);
        EXPECT_EQ(row[2], "");
        EXPECT_EQ(row[9], "");
        const int part = std::stoi(row[4]) - std::stoi(row[0]);
        const auto slots = shown<Math_Slot>();
        fill(slots.at(0), part);
        fill(slots.at(1), part);
        expectAccepted();
    });
    forEach({"add-to-sub-drag-sum"}, [&](auto) {
        // a + _ = c, so _ - a = b
        const std::vector<std::string> row = pieces();
        ASSERT_EQ(row.size(), 10u);
        const auto slots = shown<Math_Slot>();
        fill(slots.at(0), std::stoi(row[4]) - std::stoi(row[0]));
        fill(slots.at(1), std::stoi(row[7]) + std::stoi(row[9]));
        expectAccepted();
    });
}

TEST_F(Strategies, WhatCannotBePlayedIsRefused) {
    EXPECT_TRUE(startWith("DoubleToSubtraction", R"("game": {"game_option": "drag_number_2"})"));
    const std::pair<std::string, std::string> cases[]{
        // Once it built a question that no button answered.
        {"DoubleToSubtraction", R"("game": {"game_option": "drag"})"},
        {"DoubleToSubtraction", R"("game": {"random": "free", "number": {"minimum": 0, "maximum": 3}})"},
        {"DoubleToSubtraction", R"("game": {"number": {"minimum": 5, "maximum": 2}})"},
    };
    for (const auto& [type, options] : cases) EXPECT_FALSE(startWith(type, options)) << options;
}

}  // namespace
