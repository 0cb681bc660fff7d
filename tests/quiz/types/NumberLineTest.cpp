// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <regex>

#include "CountingFixture.h"
#include "engine/Random.h"
#include "quiz/types/placevalue/Bexo_AnswerNumberLine.h"

namespace {

using placevalue::LineAsk;

std::vector<int> numbersIn(const std::string& text) {
    const std::regex digits("[0-9]+");
    std::vector<int> numbers;
    for (std::sregex_iterator match(text.begin(), text.end(), digits), end; match != end; ++match)
        numbers.push_back(std::stoi(match->str()));
    return numbers;
}

class NumberLine : public Counting {
protected:
    /// The numbers of the line, from the left.
    Objects line() {
        return shown<Math_Object>([](Math_Object* o) {
            return !o->getValueText().empty() && o->getValueText().find_first_not_of("0123456789") == std::string::npos;
        });
    }
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
};

TEST_F(NumberLine, TheAnswerIsTheNeighbourThatTheQuestionNames) {
    forEach(
        {"g1-after-or-before-50", "g1-between-100", "g1-between-120", "g2-after-or-before-1000", "g2-between-hundreds"},
        [&](auto) {
            const Objects numbers = line();
            ASSERT_GE(numbers.size(), 2u);
            for (std::size_t i = 1; i < numbers.size(); ++i)
                EXPECT_EQ(numberOn(numbers[i]), numberOn(numbers[i - 1]) + 1);
            const std::vector<int> named = numbersIn(question());
            int right = 0;
            if (asks("between")) {
                ASSERT_EQ(named.size(), 2u);
                EXPECT_EQ(named[1] - named[0], 2);
                right = named[0] + 1;
            } else {
                ASSERT_EQ(named.size(), 1u);
                right = asks("after") ? named[0] + 1 : named[0] - 1;
            }
            EXPECT_TRUE(std::ranges::any_of(numbers, [&](auto* n) { return numberOn(n) == right; }))
                << right << " is not on the line";
            answer(std::to_string(right));
        });
}

TEST_F(NumberLine, EveryNumberOfTheParityIsTappedAndNoOther) {
    forEach({"g2-tap-odd-20", "g2-tap-even-50", "g2-tap-odd-or-even-100"}, [&](auto) {
        const bool odd = asks("odd");
        const auto isAsked = [odd](Math_Object* n) { return (numberOn(n) % 2 == 1) == odd; };
        const Objects numbers = line();
        ASSERT_GE(numbers.size(), 2u);
        const auto wrong = std::ranges::find_if(numbers, std::not_fn(isAsked));
        ASSERT_NE(wrong, numbers.end());
        expectRefused([&] { app.tap(*wrong); }, [&] { return showsWrong(*wrong); });
        Objects asked;
        std::ranges::copy_if(numbers, std::back_inserter(asked), isAsked);
        ASSERT_FALSE(asked.empty());
        for (std::size_t i = 0; i + 1 < asked.size(); ++i) {
            app.tap(asked[i]);
            awaitTurn();
            ASSERT_EQ(quiz->getState(), State::playing) << "the question ends before every number is tapped";
            // A number that has been found takes no further tap as a new one.
            app.tap(asked[i]);
            awaitTurn();
            ASSERT_EQ(quiz->getState(), State::playing);
        }
        app.tap(asked.back());
        expectAccepted();
    });
}

TEST_F(NumberLine, TheLineIsLongEnoughForTheQuestionByDefault) {
    for (const auto& [ask, fewest] : {std::pair{"come_next", 2}, {"come_before", 2}, {"between", 3}, {"odd", 2}}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(ask) + ", seed " + std::to_string(seed));
            seedRandom(seed);
            ASSERT_TRUE(startWith("Bexo_AnswerNumberLine", fmt::format(R"("game": {{"game_play": ["{}"]}})", ask)));
            EXPECT_GE(std::ssize(line()), fewest);
        }
    }
}

TEST_F(NumberLine, WhatCannotBePlayedIsRefused) {
    for (const std::string game : {
             R"({"game_play": ["between"], "number_object": {"minimum": 1, "maximum": 2}})",
             R"({"number_object": {"minimum": 1, "maximum": 1}})",
             R"({"number_object": {"minimum": 3, "maximum": 40}})",
             R"({"number_start": {"minimum": 5, "maximum": 2}})",
             R"({"number_start": {"minimum": 0, "maximum": 99999}})",
         }) {
        EXPECT_FALSE(startWith("Bexo_AnswerNumberLine", R"("game": )" + game)) << game;
    }
}

TEST(NumberLineQuestions, AskAboutANeighbourOnTheLineAndOfferDistinctNumbers) {
    for (const LineAsk ask : {LineAsk::comeNext, LineAsk::comeBefore, LineAsk::between}) {
        for (int start = 0; start <= 130; ++start) {
            for (int count = placevalue::fewestNumbersFor(ask); count <= 12; ++count) {
                engine::seedRandom(start * 13 + count);
                const placevalue::LineQuestion question = placevalue::askAboutLine(ask, start, count);
                SCOPED_TRACE(fmt::format("kind {}, line {}..{}, answer {}", static_cast<int>(ask), start,
                                         start + count - 1, question.answer));
                const auto onLine = [&](int n) { return n >= start && n < start + count; };
                ASSERT_TRUE(onLine(question.answer));
                switch (ask) {
                    case LineAsk::comeNext: ASSERT_EQ(question.named, std::vector{question.answer - 1}); break;
                    case LineAsk::comeBefore: ASSERT_EQ(question.named, std::vector{question.answer + 1}); break;
                    default: ASSERT_EQ(question.named, (std::vector{question.answer - 1, question.answer + 1}));
                }
                for (const int named : question.named) ASSERT_TRUE(onLine(named));
                std::vector<int> offered = question.offered;
                ASSERT_GE(offered.size(), 3u);
                ASSERT_LE(offered.size(), 4u);
                ASSERT_EQ(offered.front(), question.answer);
                std::ranges::sort(offered);
                ASSERT_EQ(std::ranges::adjacent_find(offered), offered.end()) << "a number is offered twice";
                ASSERT_GE(offered.front(), 0);
            }
        }
    }
}

}  // namespace
