// Each test works the answer out from what the screen shows, as a child does, and never asks for a hint.
#include <regex>

#include "CountingFixture.h"
#include "core/Palette.h"
#include "engine/Random.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/types/placevalue/Bexo_AnswerNumberLine.h"
#include "quiz/types/placevalue/Dova_NumberLine.h"

namespace {

using placevalue::LineAsk;

// Reads a number line and its arcs off the running screen and works the answer out from them. The
// fixture's helpers build on one another: the digit-only objects give the top row, and the top row
// turns the places of the arcs' labels into numbers. The tests then hand the result to the
// answering helpers, which tap, choose or fill and await the outcome. Other tests start a type
// directly with chosen options, to see what it plays and what it refuses. The last suites need no
// screen: they call the placevalue functions over many seeds, so a failing draw can be repeated.
class NumberLine : public Counting {
protected:
    /// The numbers of the line, from the left.
    Objects line() {
        // Texts of digits alone pass, so a "?", a sign or a whole sentence is left out. Cards with
        // a number on them pass too, which is why topRow() has to sift them out.
        return shown<Math_Object>([](Math_Object* o) {
            return !o->getValueText().empty() && o->getValueText().find_first_not_of("0123456789") == std::string::npos;
        });
    }
    // A plain search for the letters, upper and lower case told apart, in the question as it
    // stands at the moment of the call.
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }

    /// The numbers of the line: the top row of numbers.
    Objects topRow() {
        Objects numbers = line();
        // The first number found sets the height of the row, and whatever lies more than a point
        // above or below it is dropped. This relies on the line's own numbers coming before the
        // others.
        std::erase_if(numbers, [&](Math_Object* n) {
            return isCard(n) || std::abs(n->getWorldPosition().y - numbers.front()->getWorldPosition().y) > 1;
        });
        return numbers;
    }
    /// The jumps as the arcs' labels show them: where they begin and end on the line, and which way they go.
    struct SeenJumps {
        // The smaller number, whichever way the jumps go: jumps forward start here, jumps back end
        // here.
        int left = 0;
        int right = 0;
        // Without a sign, which is kept in forward: three arcs of -2 give 6.
        int total = 0;
        bool forward = true;
    };
    // Works back from the middles of the outer arcs to the numbers where they end. On a line
    // counting by ones, three arcs of +2 from 3 have labels over 4, 6 and 8. Half an arc is one
    // place, so the ends are 4 - 1 = 3 and 8 + 1 = 9, and the total is 6.
    SeenJumps jumps() {
        // The whole text has to match, so "+5" is a jump while "3 + 5 = 8" on an answer is not.
        const std::regex size("([+-])([0-9]+)");
        std::vector<Label*> labels = shown<Label>([&](Label* l) { return std::regex_match(l->getText(), size); });
        EXPECT_FALSE(labels.empty());
        const Objects numbers = topRow();
        EXPECT_GE(numbers.size(), 2u);
        // A fatal assertion can't be used in a function that returns a value, so the failures are
        // recorded above and an empty result keeps front() and numbers[1] from being read where
        // there are none.
        if (labels.empty() || numbers.size() < 2) return {};
        // The outermost arcs must be first and last, in whatever order the labels were found.
        std::ranges::sort(labels, {}, [](Label* l) { return l->getWorldPosition().x; });
        // The first two numbers stand for the whole row, which is taken to be evenly spaced and in
        // order from the left.
        const float spacing = numbers[1]->getWorldPosition().x - numbers[0]->getWorldPosition().x;
        const int tick = numberOn(numbers[1]) - numberOn(numbers[0]);
        const int step = std::stoi(labels.front()->getText().substr(1));
        // The total is one step times the count of arcs, which holds only if the arcs are all of
        // one size.
        for (Label* label : labels) EXPECT_EQ(label->getText().substr(1), std::to_string(step));
        // Takes the nearest number, so a label a little off its exact place still gives the right
        // one.
        const auto numberAt = [&](float x) {
            return numberOn(*std::ranges::min_element(
                numbers, {}, [x](Math_Object* n) { return std::abs(n->getWorldPosition().x - x); }));
        };
        // Half the width of an arc. The division is of whole numbers and counts places, not units:
        // a jump of 10 on a line counting by tens is one place, so the reach is half a spacing.
        const float reach = static_cast<float>(step / tick) * spacing / 2;
        const SeenJumps seen{.left = numberAt(labels.front()->getWorldPosition().x - reach),
                             .right = numberAt(labels.back()->getWorldPosition().x + reach),
                             .total = step * static_cast<int>(labels.size()),
                             .forward = labels.front()->getText()[0] == '+'};
        // A gap or an overlap shows here: arcs of 2, 2 and 2 that span from 3 to 7 cover 4, not 6.
        EXPECT_EQ(seen.right - seen.left, seen.total) << "the arcs are not one a jump, end to end";
        return seen;
    }
};

TEST_F(NumberLine, TheAnswerIsTheNeighbourThatTheQuestionNames) {
    forEach(
        {"g1-after-or-before-50", "g1-between-100", "g1-between-120", "g2-after-or-before-1000", "g2-between-hundreds"},
        [&](auto) {
            // The numbers are taken in the order shown, and the loop below holds them to going up
            // by one.
            const Objects numbers = line();
            ASSERT_GE(numbers.size(), 2u);
            for (std::size_t i = 1; i < numbers.size(); ++i)
                EXPECT_EQ(numberOn(numbers[i]), numberOn(numbers[i - 1]) + 1);
            const std::vector<int> named = numbersIn(question());
            int right = 0;
            if (asks("between")) {
                ASSERT_EQ(named.size(), 2u);
                // Two apart leaves exactly one number between them: 6 and 8 ask for 7.
                EXPECT_EQ(named[1] - named[0], 2);
                right = named[0] + 1;
            } else {
                ASSERT_EQ(named.size(), 1u);
                right = asks("after") ? named[0] + 1 : named[0] - 1;
            }
            // The answer must be there to be read on the line, not just be right by arithmetic.
            EXPECT_TRUE(std::ranges::any_of(numbers, [&](auto* n) { return numberOn(n) == right; }))
                << right << " is not on the line";
            answer(std::to_string(right));
        });
}

TEST_F(NumberLine, EveryNumberOfTheParityIsTappedAndNoOther) {
    forEach({"g2-tap-odd-20", "g2-tap-even-50", "g2-tap-odd-or-even-100"}, [&](auto) {
        // The last activity may ask for either parity, so the question's word decides and not the
        // activity's name.
        const bool odd = asks("odd");
        // Comparing with the flag serves both parities: for even, 4 gives false == false and is
        // asked for, while 5 gives true == false and is not.
        const auto isAsked = [odd](Math_Object* n) { return (numberOn(n) % 2 == 1) == odd; };
        const Objects numbers = line();
        ASSERT_GE(numbers.size(), 2u);
        // One number of the other parity is tapped first, while nothing has been found yet, to see
        // it refused without ending the question.
        const auto wrong = std::ranges::find_if(numbers, std::not_fn(isAsked));
        ASSERT_NE(wrong, numbers.end());
        expectRefused([&] { app.tap(*wrong); }, [&] { return showsWrong(*wrong); });
        Objects asked;
        std::ranges::copy_if(numbers, std::back_inserter(asked), isAsked);
        ASSERT_FALSE(asked.empty());
        // Stops one short, because the last tap is the one that must end the question.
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
    // With "between" the answer needs a neighbour on both sides, hence three numbers; the others
    // need two.
    for (const auto& [ask, fewest] : {std::pair{"come_next", 2}, {"come_before", 2}, {"between", 3}, {"odd", 2}}) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(ask) + ", seed " + std::to_string(seed));
            seedRandom(seed);
            // Nothing but the kind of question is given, so the length of the line comes from the
            // type's defaults. The doubled braces are fmt's way to write single ones.
            ASSERT_TRUE(startWith("Bexo_AnswerNumberLine", fmt::format(R"("game": {{"game_play": ["{}"]}})", ask)));
            EXPECT_GE(std::ssize(line()), fewest);
        }
    }
}

// A line of as many numbers as the options allow plays, laid out smaller, while its numbers are lettered no smaller
// than the app's smallest caption; one more number is refused.
TEST_F(NumberLine, ALongLinePlaysAsLongAsItsNumbersRead) {
    using placevalue::LineAsk;
    // A start of 1 gives one-digit numbers and a start of 10 two-digit ones, which take more room.
    for (const auto& [ask, word, start] : {std::tuple{LineAsk::comeNext, "come_next", 1},
                                           {LineAsk::between, "between", 10},
                                           {LineAsk::odd, "odd", 1},
                                           {LineAsk::even, "even", 10}}) {
        const int digits = start == 1 ? 1 : 2;
        const int longest = placevalue::longestReadableLine(ask, digits);
        SCOPED_TRACE(fmt::format("{}, {} numbers", word, longest));
        EXPECT_GT(longest, 12) << "as long a line as before";
        // Equal minimum and maximum leave nothing to the draw: the line has exactly this length
        // and this start.
        const auto options = [&](int count) {
            return fmt::format(
                R"("game": {{"game_play": ["{}"], "number_object": {{"minimum": {}, "maximum": {}}}, "number_start": {{"minimum": {}, "maximum": {}}}}})",
                word, count, count, start, start);
        };
        // A line of one-digit numbers has only nine; the rest of it is of two.
        const int count = digits == 1 ? std::min(longest, 9) : longest;
        ASSERT_TRUE(startWith("Bexo_AnswerNumberLine", options(count)));
        EXPECT_EQ(std::ssize(line()), count);
        for (Label* label : shown<Label>([](Label* l) {
                 return !l->getText().empty() && l->getText().find_first_not_of("0123456789") == std::string::npos;
             })) {
            // The size as seen on the screen: the fitted size times the scale that the transform
            // puts on the label's height. A label fitted at 40 and laid out at half scale counts
            // as 20.
            const Transform toWorld = label->getTransformToWorld();
            EXPECT_GE(label->getFittedFontSize() * std::hypot(toWorld.c, toWorld.d), palette::smallestTextSize - 0.01f)
                << label->getText();
        }
        // From 1, a line one longer would run past 9 into two-digit numbers, for which this limit
        // was not reckoned.
        if (digits == 2) {
            EXPECT_FALSE(startWith("Bexo_AnswerNumberLine", options(longest + 1)));
        }
    }
}

TEST_F(NumberLine, WhatCannotBePlayedIsRefused) {
    // In turn: no room for a number between two, a line of one number, a line of up to 40, a
    // minimum over its maximum, and starts up to 99999.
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

TEST_F(NumberLine, TheSentenceIsTheOneThatTheJumpsShow) {
    forEach({"g1-jumps-of-1", "g1-jumps-back-by-2", "g2-jumps-of-3", "g2-jumps-back-by-5"}, [&](auto) {
        // Arcs from 3 to 9 read "3 + 6 = 9" forward, and "9 - 6 = 3" back, where the jumps start
        // on the right.
        const SeenJumps seen = jumps();
        const std::string right = seen.forward ? fmt::format("{} + {} = {}", seen.left, seen.total, seen.right)
                                               : fmt::format("{} - {} = {}", seen.right, seen.total, seen.left);
        EXPECT_TRUE(asks(seen.forward ? "addition" : "subtraction"));
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == right; });
    });
}

TEST_F(NumberLine, ALineOfLongJumpsCountsByTheJump) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(
            startWith("Dova_NumberLine", R"("game": {"skip_count": 10, "number_step": {"minimum": 10, "maximum": 50},
                                                            "number_range": {"minimum": 0, "maximum": 40}})"));
        const Objects numbers = topRow();
        // The line itself counts by tens here, so jumps() sees a tick of 10 and an arc that is one
        // place wide.
        for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numberOn(numbers[i]) - numberOn(numbers[i - 1]), 10);
        const SeenJumps seen = jumps();
        const std::string right = seen.forward ? fmt::format("{} + {} = {}", seen.left, seen.total, seen.right)
                                               : fmt::format("{} - {} = {}", seen.right, seen.total, seen.left);
        choose<Math_Answer>(shown<Math_Answer>(), [&](Math_Answer* each) { return each->getTextString() == right; });
    }
}

TEST_F(NumberLine, TheBlanksTakeTheTermsThatTheJumpsShow) {
    forEach({"g1-jumps-of-2-blank", "g1-jumps-any-blank", "g2-jumps-two-blanks", "g2-jumps-back-100-blank"}, [&](auto) {
        const SeenJumps seen = jumps();
        // The terms in the order in which the sentence has them, so a subtraction begins with the
        // larger number.
        const std::vector<int> terms = seen.forward ? std::vector{seen.left, seen.total, seen.right}
                                                    : std::vector{seen.right, seen.total, seen.left};
        const std::vector<Math_Slot*> blanks = shown<Math_Slot>();
        ASSERT_FALSE(blanks.empty());
        for (const Math_Slot* blank : blanks) {
            // Ids count the parts of the sentence, signs included: in "3 + 6 = 9" the numbers are
            // parts 0, 2 and 4. Halving the id gives the term, so blank 2 takes terms[1], the 6.
            ASSERT_EQ(blank->getId() % 2, 0) << "a sign is blank";
            fill(blank, terms[blank->getId() / 2]);
        }
        expectAccepted();
    });
}

TEST_F(NumberLine, JumpsThatCannotBeMadeAreRefused) {
    for (const std::string game : {
             // Every sum carries.
             R"({"number_range": {"minimum": 19, "maximum": 19}, "number_step": {"minimum": 1, "maximum": 1}})",
             // No whole jump of 5 fits in 4.
             R"({"skip_count": 5, "number_step": {"minimum": 1, "maximum": 4}})",
             R"({"skip_count": 0})",
             R"({"number_step": {"minimum": 1, "maximum": 40}})",
             R"({"game_option": "complete", "slot_positions": {"number": 1, "positions": [3]}})",
             R"({"game_option": "complete", "slot_positions": {"number": 0, "positions": [0, 1]}})",
         }) {
        EXPECT_FALSE(startWith("Dova_NumberLine", R"("game": )" + game)) << game;
    }
    // The same 19 + 1 plays once carrying is allowed, so the first case above is refused for the
    // carry and not for its range.
    ASSERT_TRUE(startWith("Dova_NumberLine", R"("game": {"carry": true, "number_range": {"minimum": 19, "maximum": 19},
                                                        "number_step": {"minimum": 1, "maximum": 1}})"));
}

TEST(NumberLineJumps, CarriesAreFoundInEveryPlace) {
    // A carry in any place counts: 45 + 71 has 5 + 1 = 6 in the ones but 4 + 7 = 11 in the tens.
    for (const auto& [first, second, carries] : {std::tuple{5, 4, false},
                                                 {5, 5, true},
                                                 {6, 5, true},
                                                 {19, 1, true},
                                                 {14, 5, false},
                                                 {17, 5, true},
                                                 {45, 51, false},
                                                 {45, 71, true},
                                                 {250, 12, false},
                                                 {0, 99, false}}) {
        EXPECT_EQ(placevalue::needsCarry(first, second), carries) << first << " + " << second;
    }
    for (const placevalue::Jumps& jumps : placevalue::possibleJumps({0, 60}, {1, 6}, 2, false)) {
        // Sums up to 10 are exempt: 5 + 5 = 10 counts as a carry for needsCarry, yet may be
        // offered as a jump.
        EXPECT_FALSE(jumps.end() >= 11 && placevalue::needsCarry(jumps.start, jumps.total()));
    }
}

TEST(NumberLineJumps, TheNumbersForTheBlanksAreDistinctAndNeverCompleteAnotherSum) {
    // Some lists want a number twice; it is still offered once, as the count below demands.
    for (const std::vector<int>& wanted : {std::vector{1}, {8}, {3, 8}, {5, 3, 8}, {2, 2}, {40, 6, 46}, {1, 1, 2}}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            engine::seedRandom(seed);
            const std::vector<int> offered = placevalue::numbersForBlanks(wanted);
            std::vector<int> sorted = offered;
            std::ranges::sort(sorted);
            EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
            EXPECT_LE(offered.size(), 4u);
            for (const int w : wanted) EXPECT_EQ(std::ranges::count(offered, w), 1);
            for (const int n : offered) {
                EXPECT_GE(n, 1);
                // The wanted numbers do make a sum among themselves, as 5 + 3 = 8 does, so the
                // rule is for the others.
                if (std::ranges::count(wanted, n)) continue;
                // With 3 and 8 wanted, 5 may not be offered, since 5 + 3 = 8 would be a second
                // right way to fill the blanks.
                for (const int w : wanted) EXPECT_EQ(std::ranges::count(wanted, n + w), 0) << n << " + " << w;
            }
        }
    }
}

TEST(NumberLineQuestions, AskAboutANeighbourOnTheLineAndOfferDistinctNumbers) {
    for (const LineAsk ask : {LineAsk::comeNext, LineAsk::comeBefore, LineAsk::between}) {
        for (int start = 0; start <= 130; ++start) {
            for (int count = placevalue::fewestNumbersFor(ask); count <= 12; ++count) {
                // The count stays below 13, so no two lines of one kind share a seed: start 2 with
                // 5 numbers gives 31.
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
                // Has to be looked at before the sort, which puts the smallest number first for
                // the checks that follow.
                ASSERT_EQ(offered.front(), question.answer);
                std::ranges::sort(offered);
                ASSERT_EQ(std::ranges::adjacent_find(offered), offered.end()) << "a number is offered twice";
                ASSERT_GE(offered.front(), 0);
                // Two before the answer is a near miss that is offered from 1 on, and else never.
                if (ask != LineAsk::comeBefore) {
                    // An answer of 5 has 3 offered once; an answer of 2 would have 0, which must
                    // be absent.
                    ASSERT_EQ(std::ranges::count(offered, question.answer - 2), question.answer - 2 >= 1 ? 1 : 0);
                }
            }
        }
    }
    // On the line 1 2, what comes after 1: 2, or 1 or 3, and not 0, two before the answer.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        engine::seedRandom(seed);
        std::vector<int> offered = placevalue::askAboutLine(LineAsk::comeNext, 1, 2).offered;
        std::ranges::sort(offered);
        EXPECT_EQ(offered, (std::vector{1, 2, 3})) << seed;
    }
}

}  // namespace
