// Adding three numbers by making ten first. The quiz test works the pair and the sum out from what the screen shows.
#include <numeric>
#include <set>

#include "CountingFixture.h"
#include "DrawnBar.h"
#include "engine/Random.h"
#include "quiz/kit/Staging.h"
#include "quiz/types/sentences/AdditionWithMakeTenQuiz.h"

namespace {

TEST(MakeTen, OnlyOnePairMakesTenAndEveryChoiceButTheSumIsWrong) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::seedRandom(seed);
        for (int sum = makeTen::sums.minimum; sum <= makeTen::sums.maximum; ++sum) {
            SCOPED_TRACE(sum);
            const makeTen::Addition addition = makeTen::drawAddition(sum);
            const kit::Numbers& a = addition.addends;
            ASSERT_EQ(a.size(), 3u);
            EXPECT_EQ(std::reduce(a.begin(), a.end()), sum);
            EXPECT_GE(*std::ranges::min_element(a), 1);
            const int pairs = (a[0] + a[1] == 10) + (a[0] + a[2] == 10) + (a[1] + a[2] == 10);
            EXPECT_EQ(pairs, 1) << a[0] << " " << a[1] << " " << a[2];
            EXPECT_EQ(addition.pairFirst() + (10 - addition.pairFirst()) + addition.leftover(), sum);

            for (int count = 2; count <= 5; ++count) {
                const kit::Numbers choices = makeTen::sumChoices(addition, count);
                const std::set<int> distinct(choices.begin(), choices.end());
                EXPECT_EQ(distinct.size(), choices.size());
                EXPECT_EQ(choices.front(), sum);
                EXPECT_EQ(std::ranges::count(choices, sum), 1);
                EXPECT_LE(static_cast<int>(choices.size()), count);
                // f + 10 and 20 - f meet only at f = 5, so at least two slips are left.
                EXPECT_GE(static_cast<int>(choices.size()), std::min(count, 3));
            }
        }
    }
}

class MakingTen : public Counting {
protected:
    /// The numbers and signs of the rows, from the top and then from the left.
    Objects terms() {
        return shown<Math_Object>([](Math_Object* o) { return !o->getValueText().empty(); });
    }
    static bool isNumber(const Math_Object* o) {
        return std::isdigit(static_cast<unsigned char>(o->getValueText().front()));
    }
    static int valueOf(const Math_Object* o) { return std::stoi(o->getValueText()); }
    /// Taps the two, the second when touches are taken again.
    void tapBoth(Math_Object* first, Math_Object* second) {
        app.tap(first);
        ASSERT_TRUE(app.waitUntil([&] { return quiz->isControlEnabled(); }, turnSeconds));
        app.tap(second);
    }
};

TEST_F(MakingTen, TheChildTapsThePairThatMakesTenAndThenTheSumOfTenAndTheRest) {
    forEach({"bond-make-ten-3", "bond-make-ten-4", "bond-make-ten-5"}, [&](auto) {
        const Objects row = terms();
        ASSERT_EQ(row.size(), 7u);
        EXPECT_EQ(row[6]->getValueText(), "?");
        Objects numbers;
        for (Math_Object* each : row) {
            if (isNumber(each)) numbers.push_back(each);
        }
        ASSERT_EQ(numbers.size(), 3u);
        const int sum = valueOf(numbers[0]) + valueOf(numbers[1]) + valueOf(numbers[2]);
        // The sum was once seen under the "?".
        for (Math_Object* each : shown<Math_Object>()) {
            EXPECT_FALSE(each->getImage()->isVisible()) << "a picture shows on " << each->getValueText();
            EXPECT_NE(each->getValueText(), std::to_string(sum));
        }

        std::size_t pair[2]{};
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = i + 1; j < 3; ++j) {
                if (valueOf(numbers[i]) + valueOf(numbers[j]) == 10) pair[0] = i, pair[1] = j;
            }
        }
        Math_Object* leftover = numbers[3 - pair[0] - pair[1]];
        // A second tap takes a number back, and is no wrong answer.
        const int wrongBefore = wrongAnswers();
        tapBoth(numbers[pair[0]], numbers[pair[0]]);
        awaitTurn();
        EXPECT_EQ(wrongAnswers(), wrongBefore);
        Math_Object* unknown = row[6];
        // A wrong pair only clears the choice, and counts: neither number plays the feedback of a wrong tap.
        const auto isChosen = [](const Math_Object* number) {
            return number->getBackground()->getPicture().find("object_bg.png") != std::string::npos;
        };
        for (Math_Object* first : {leftover, unknown}) {
            expectRefused(
                [&] {
                    tapBoth(first, numbers[pair[0]]);
                    app.wait(0.1f);
                    EXPECT_FALSE(showsWrong(numbers[pair[0]]) || showsWrong(first)) << "a wrong pair is shaken off";
                },
                [&] { return !isChosen(first) && !isChosen(numbers[pair[0]]); });
        }
        tapBoth(numbers[pair[0]], numbers[pair[1]]);
        expectAccepted(false);

        // The second row: 10 + e = ?, or e + 10 = ? when the leftover stands first.
        const float top = row[0]->getWorldPosition().y;
        std::vector<std::string> second;
        for (Math_Object* each : terms()) {
            if (each->getWorldPosition().y < top - 50 && !each->getValueText().empty())
                second.push_back(each->getValueText());
        }
        const std::string e = leftover->getValueText();
        const bool leftoverFirst = leftover == numbers[0];
        EXPECT_EQ(second, (leftoverFirst ? std::vector<std::string>{e, "+", "10", "=", "?"}
                                         : std::vector<std::string>{"10", "+", e, "=", "?"}));
        // The sum takes the place of the "?" once it is found.
        answer(std::to_string(10 + valueOf(leftover)),
               [&] { EXPECT_EQ(unknown->getValueText(), std::to_string(sum)) << "the sum is not filled in"; });
        EXPECT_EQ(10 + valueOf(leftover), sum);
    });
}

// The row stands at 0.55 of the height, lowered only as far as keeps it clear of the question bar once it has risen
// by one and a quarter of its height, as it does when the bond is explained.
TEST_F(MakingTen, TheRowStandsAtMoreThanHalfTheHeightAndRisesByOneAndAQuarterOfItsHeight) {
    forEach({"bond-make-ten-3", "bond-make-ten-5"}, [&](auto) {
        const Objects row = terms();
        ASSERT_EQ(row.size(), 7u);
        const float h = row[0]->getHeight();
        const float before = row[0]->getWorldPosition().y;
        const float level = 0.55f * visibleSize().height;
        EXPECT_LE(before, level + 1);
        makeHintedMove();
        awaitTurn();
        makeHintedMove();
        ASSERT_TRUE(app.waitUntil([&] { return quiz->questionIndex() == 1; }, 10));
        EXPECT_NEAR(row[0]->getWorldPosition().y - before, 1.25f * h, 1);
        const float top = row[0]->getWorldBox().maxY();
        EXPECT_LE(top, quiztest::roomTop(*quiz) + 1) << "the risen row reaches under the bar";
        EXPECT_TRUE(std::abs(before - level) < 1 || std::abs(top - quiztest::roomTop(*quiz)) < 1)
            << "the row stands lower than the bar needs: at " << before << ", its top risen at " << top;
    });
}

TEST_F(MakingTen, WhatCannotBePlayedIsRefused) {
    const std::pair<std::string, std::string> cases[]{
        // It asks for the pair and then for the sum.
        {R"("game": {})", "gap-5"},
    };
    EXPECT_TRUE(startWith("AdditionWithMakeTenQuiz", R"("game": {"answer": 2})", "bond-make-ten-4"));
    for (const auto& [options, files] : cases)
        EXPECT_FALSE(startWith("AdditionWithMakeTenQuiz", options, files)) << options;
}

}  // namespace
