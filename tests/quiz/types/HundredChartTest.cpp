// The hundred chart's tasks: their numbers as plain functions, and their screens read as a child reads them.
#include "CountingFixture.h"
#include "engine/Random.h"
#include "quiz/types/placevalue/Kiro_ChartHundered.h"

namespace {

using hundred_chart::Plan;
using hundred_chart::Rule;
using hundred_chart::Task;

// Each entry is the lowest number of a chart of a hundred, so 601 stands for 601 to 700. The
// higher charts catch arithmetic that would hold only where a number and its place nearly agree,
// and 1001 brings in four digits.
constexpr int charts[]{1, 101, 601, 1001};

// The upper bound is exclusive: on the chart from 101, 200 passes and 201 does not.
bool onChart(int first, int number) {
    return number >= first && number < first + 100;
}

/// The numbers that a drag from one cell to another marks on the chart, as the quiz marks them.
kit::Numbers dragged(Task task, int first, int from, int to) {
    // Places count from zero, so that division and remainder by ten give row and column. On the
    // chart from 1, 40 has place 39, which is row 3, column 9; without the subtraction it would
    // land at the start of the next row.
    const auto place = [first](int number) { return number - first; };
    kit::Numbers numbers;
    for (int number = first; number < first + 100; ++number) {
        const int row = place(number) / 10;
        const int column = place(number) % 10;
        // The ends may come in either order, so a drag from right to left or from bottom to top
        // marks the same cells.
        const auto within = [](int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); };
        // A column or row task stays in the line where the drag began and takes from the other end
        // just how far it reaches: a row drag from 1 to 95 marks 1 to 5. The remaining tasks mark
        // every number between the ends in reading order, across rows if need be.
        if (task == Task::findColumn ? column == place(from) % 10 && within(row, place(from) / 10, place(to) / 10)
            : task == Task::findRow  ? row == place(from) / 10 && within(column, place(from) % 10, place(to) % 10)
                                     : within(number, from, to))
            numbers.push_back(number);
    }
    // The order is ascending whichever way the drag went, because the loop walks the chart and not
    // the drag.
    return numbers;
}

// Sends the hint's own swipe through the same marking and judging as a child's drag, so the hint
// and the judge cannot drift apart unnoticed.
bool hintIsRight(Task task, int first, const Plan& plan) {
    const auto [from, to] = hundred_chart::hintSwipe(task, plan);
    return hundred_chart::isRightSelection(task, first, plan, from, to, dragged(task, first, from, to));
}

}  // namespace

TEST(HundredChartNumbers, EveryTaskDrawsOnTheChartAndItsHintIsRight) {
    for (const int first : charts) {
        // An inner number and the chart's last one must both lead back to its first. The last is
        // the edge case: 100 belongs to the chart from 1, though dividing it by a hundred already
        // gives the next hundred.
        EXPECT_EQ(hundred_chart::chartStart(first + 56), first);
        EXPECT_EQ(hundred_chart::chartStart(first + 99), first);
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            // Seeding anew in each pass lets a failure be repeated from the chart and seed in the
            // trace. The plans below draw one after another, so an added draw changes the ones
            // that follow it.
            seedRandom(seed);
            SCOPED_TRACE(fmt::format("chart from {}, seed {}", first, seed));
            for (const Task task : {Task::findRow, Task::findColumn}) {
                const Plan line = hundred_chart::findLine(first);
                EXPECT_TRUE(onChart(first, line.targets[0]));
                EXPECT_TRUE(hintIsRight(task, first, line));
            }
            for (const bool adds : {true, false}) {
                const Plan away = hundred_chart::findAway(first, {.range = {1, 40}, .adds = adds}, false);
                // The size must be asserted before both entries are read: the first is the start,
                // the second the distance. From 30 with a distance of 12, the number to find is 42
                // when adding and 18 otherwise.
                ASSERT_EQ(away.targets.size(), 2u);
                const auto [start, distance] = std::pair(away.targets[0], away.targets[1]);
                EXPECT_GT(distance, 0);
                EXPECT_EQ(away.toFind, adds ? start + distance : start - distance);
                EXPECT_TRUE(onChart(first, start) && onChart(first, away.toFind));
            }
            // The range starts below ten on purpose: with whole tens asked for, just 10, 20 and 30
            // fit in it, and a small draw must not end up as zero.
            const Plan tens = hundred_chart::findAway(first, {.range = {1, 30}, .free = false}, false);
            EXPECT_EQ(tens.targets[1] % 10, 0);
            EXPECT_GT(tens.targets[1], 0) << "a distance of no tens asks for the start itself";
            // With the last argument true, the two targets are the ends of a stretch and not a
            // start and a distance. Ends of 23 and 24 would leave nothing to drag, while 23 and 25
            // leave 24.
            const Plan ends = hundred_chart::findAway(first, {.range = {1, 12}}, true);
            EXPECT_GE(ends.targets[1] - ends.targets[0], 2) << "no number lies between the ends";
            EXPECT_TRUE(onChart(first, ends.targets[0]) && onChart(first, ends.targets[1]));
            EXPECT_TRUE(hintIsRight(Task::findRange, first, ends));

            for (const Rule rule : {Rule::random, Rule::skip2, Rule::skip5, Rule::skip10}) {
                for (const bool inSequence : {false, true}) {
                    for (const bool forward : {true, false}) {
                        const Plan blanks = hundred_chart::hideNumbers(
                            first, {.count = 3, .rule = rule, .inSequence = inSequence, .forward = forward});
                        ASSERT_EQ(blanks.blanks.size(), 3u);
                        // Three blanks need three cards, so a fourth means that at least one card
                        // fits no blank.
                        EXPECT_GE(blanks.cards.size(), 4u);
                        for (const int number : blanks.blanks) {
                            EXPECT_TRUE(onChart(first, number)) << number;
                            // Exactly one card per blank: none would make the task unsolvable. The
                            // set below extends this to the other cards, so no number is offered
                            // twice.
                            EXPECT_EQ(std::ranges::count(blanks.cards, number), 1);
                        }
                        EXPECT_EQ(std::set(blanks.cards.begin(), blanks.cards.end()).size(), blanks.cards.size());
                        // A fixed step is promised just for blanks in sequence under a skip rule.
                        // The plan's step carries no sign, so a backward count is compared with
                        // its negative: with a step of 5, blanks 45, 40, 35 differ by -5.
                        if (inSequence && rule != Rule::random) {
                            const int step = forward ? blanks.step : -blanks.step;
                            EXPECT_EQ(blanks.blanks[1] - blanks.blanks[0], step);
                            EXPECT_EQ(blanks.blanks[2] - blanks.blanks[1], step);
                        }
                    }
                }
            }
            for (const Rule rule : {Rule::skip2, Rule::skip5, Rule::skip10}) {
                for (const bool forward : {true, false}) {
                    const Plan count = hundred_chart::countBySkips(first, {.rule = rule, .forward = forward});
                    // With fewer than two targets the loop below would compare nothing and pass.
                    ASSERT_GE(count.targets.size(), 2u);
                    for (std::size_t i = 1; i < count.targets.size(); ++i)
                        EXPECT_EQ(count.targets[i] - count.targets[i - 1], forward ? count.step : -count.step);
                    EXPECT_TRUE(std::ranges::all_of(count.targets, [&](int n) { return onChart(first, n); }));
                    EXPECT_TRUE(hintIsRight(Task::skipCount, first, count));
                }
            }
        }
    }
}

TEST(HundredChartNumbers, EveryOtherNumberStopsAtTheChartsEnd) {
    for (const int first : charts) {
        for (const bool odd : {false, true}) {
            const kit::Numbers numbers = hundred_chart::ruleNumbers(Rule::skip2, first, odd);
            // Fifty numbers two apart span 98 places, which just fits a chart of a hundred; one
            // more would run past its end. The counts are the same for every chart, whatever its
            // first number.
            EXPECT_EQ(numbers.size(), odd ? 49u : 50u);
            EXPECT_TRUE(std::ranges::all_of(numbers, [&](int n) { return onChart(first, n); }));
        }
    }
}

TEST(HundredChartNumbers, ASelectionIsJudgedByItsEnds) {
    // One drag and its verdict: the chart's first number, the plan's targets, the two ends of the
    // drag and whether it must count as right.
    struct Case {
        Task task;
        int first;
        kit::Numbers targets;
        int from;
        int to;
        bool right;
    };
    // The rows sit on edges. 40 closes the row 31 to 40, so 41 to 50 is wrong, and so is 32 to 40,
    // which misses a cell. 1060 has place 59, hence the last column, 1010 to 1100. For the ends 23
    // and 31 the right drag is 24 to 30, without the ends themselves.
    for (const auto& [task, first, targets, from, to, right] : std::vector<Case>{
             {Task::findRow, 1, {40}, 31, 40, true},
             {Task::findRow, 1, {40}, 40, 31, true},
             {Task::findRow, 1, {40}, 41, 50, false},
             {Task::findRow, 1, {40}, 32, 40, false},
             {Task::findRow, 601, {637}, 640, 631, true},
             {Task::findRow, 601, {637}, 621, 630, false},
             {Task::findColumn, 1, {57}, 7, 97, true},
             {Task::findColumn, 1, {57}, 97, 7, true},
             {Task::findColumn, 1, {57}, 7, 87, false},
             {Task::findColumn, 1, {57}, 8, 98, false},
             {Task::findColumn, 1001, {1060}, 1010, 1100, true},
             {Task::findRange, 1, {23, 31}, 24, 30, true},
             {Task::findRange, 1, {23, 31}, 30, 24, true},
             {Task::findRange, 1, {23, 31}, 23, 31, false},
             {Task::findRange, 1, {23, 31}, 24, 29, false},
             {Task::skipCount, 1, {16, 18}, 17, 17, true},
         }) {
        SCOPED_TRACE(fmt::format("{} to {}", from, to));
        EXPECT_EQ(hundred_chart::isRightSelection(task, first, {.targets = targets}, from, to,
                                                  dragged(task, first, from, to)),
                  right);
    }
}

// Reads the chart off the screen by the text of its cells, so the tests below find a number as a
// child does, without asking the quiz for its plan.
class HundredChart : public Counting {
protected:
    // A cell without text also passes, since an empty string holds no character that is not a
    // digit. Callers that need a number must therefore check for text first. The tests take the
    // front cell as the chart's first number, so the order matters.
    Objects cells() {
        return shown<Math_Object>([](Math_Object* o) {
            return !isCard(o) && o->getValueText().find_first_not_of("0123456789") == std::string::npos;
        });
    }
    // Cells without text are passed over before their number is read. A missing number is reported
    // as a failure, but the test runs on with a null pointer.
    Math_Object* cell(int number) {
        for (Math_Object* each : cells()) {
            if (!each->getValueText().empty() && numberOn(each) == number) return each;
        }
        ADD_FAILURE() << number << " is not on the chart";
        return nullptr;
    }
    // The number must be on the chart, because the cell found is used at once.
    Vec2 at(int number) { return cell(number)->getWorldPosition(); }
    /// A drag along the cells, which the quiz only marks: a wrong one is neither counted nor taken.
    void expectIgnored(const std::function<void()>& move) {
        // The count is taken before the move, so mistakes made earlier in the same activity do not
        // matter.
        const int wrong = wrongAnswers();
        move();
        awaitTurn();
        EXPECT_TRUE(waitsForChild());
        EXPECT_EQ(wrongAnswers(), wrong);
    }
    // A plain, case-sensitive search, so a short word also matches inside a longer one.
    bool asks(const std::string& words) const { return question().find(words) != std::string::npos; }
};

TEST_F(HundredChart, TheNumberSoFarFromTheStartIsTouched) {
    forEach({"hundred-find-number", "hundred-find-ten-less", "hundred-find-tens-away", "hundred-find-past-100"},
            [&](const std::string&) {
                const std::vector<int> numbers = numbersIn(question());
                ASSERT_EQ(numbers.size(), 2u) << question();
                // The question names the distance before the start: 10 and then 45 leads to 55 if
                // it says "more than", and otherwise to 35.
                const auto [distance, start] = std::pair(numbers[0], numbers[1]);
                const int wanted = asks(" more than ") ? start + distance : start - distance;
                // The start, and the distance where the chart shows it, are not the number asked for.
                for (const int wrong : {start, distance}) {
                    const int first = numberOn(cells().front());
                    // The distance can be the answer itself, as with 15 less than 30, and would
                    // then be accepted. On a higher chart it is often not shown at all, and
                    // looking up its cell would fail the test.
                    if (wrong == wanted || wrong < first || wrong >= first + 100) continue;
                    expectRefused([&] { app.tap(at(wrong)); }, [&] { return showsWrong(cell(wrong)); });
                }
                app.tap(at(wanted));
                expectAccepted();
            });
}

TEST_F(HundredChart, ARowAColumnOrTheNumbersBetweenAreDragged) {
    forEach({"hundred-find-row", "hundred-find-column", "hundred-between", "hundred-find-row-past-100"},
            [&](const std::string& name) {
                const std::vector<int> numbers = numbersIn(question());
                const int first = numberOn(cells().front());
                // Used for the row and the column, where the question's first number is the one to
                // find. Between two numbers it is the lower end instead.
                const int place = numbers[0] - first;
                int from = 0;
                int to = 0;
                if (asks("row")) {
                    // Integer division drops the place within the row: 637 on the chart from 601
                    // has place 36, so the row runs from 631 to 640.
                    from = first + place / 10 * 10;
                    to = from + 9;
                    // One cell short of the full row must not be enough.
                    expectIgnored([&] { app.trace({at(from), at(to - 1)}); });
                } else if (asks("column")) {
                    // The remainder keeps the column: 57 on the chart from 1 has place 56, so the
                    // column starts at 7 and ends nine rows on, at 97.
                    from = first + place % 10;
                    to = from + 90;
                    expectIgnored([&] { app.trace({at(from), at(to - 10)}); });
                } else {
                    from = numbers[0] + 1;
                    to = numbers[1] - 1;
                    // This drag takes in the lower end as well, which does not lie between the
                    // numbers.
                    expectIgnored([&] { app.trace({at(from - 1), at(to)}); });
                    // A tap after a drag is judged by itself, and not with the end of the drag before.
                    expectIgnored([&] { app.tap(at(from)); });
                }
                SCOPED_TRACE(name);
                // The right drag runs backwards, from the last cell to the first, while the wrong
                // ones ran forwards, so both directions are tried on the screen.
                app.trace({at(to), at(from)});
                expectAccepted();
            });
}

TEST_F(HundredChart, ASkipCountIsTouchedInItsOrder) {
    forEach({"hundred-touch-fives", "hundred-touch-back-by-10"}, [&](const std::string&) {
        const int step = asks("fives") ? 5 : 10;
        const int way = asks("back") ? -step : step;
        // The number in the question is where the count stands, and the first touch is one step
        // on: by fives from 20, that is 25.
        int number = numbersIn(question())[0] + way;
        // Touching 30 before 25 is refused, although 30 belongs to the count.
        expectRefused([&] { app.tap(at(number + way)); }, [&] { return showsWrong(cell(number + way)); });
        // Taken after the refused tap, so that the mistake made on purpose is not held against the
        // right touches.
        const int wrong = wrongAnswers();
        // The question does not tell the test where the count stops, so it goes on until the quiz
        // leaves its playing state.
        for (; quiz->getState() == State::playing; number += way) {
            // Two numbers on one chart differ by at most 99, so a larger gap means that the count
            // has left it. The assertion also keeps the loop from running forever.
            ASSERT_LT(std::abs(number - numbersIn(question())[0]), 100) << "the count does not end";
            app.tap(at(number));
            // The turn has to finish before the loop looks at the state again.
            awaitTurn();
        }
        EXPECT_EQ(wrongAnswers(), wrong);
        expectAccepted();
    });
}

TEST_F(HundredChart, EachBlankTakesTheNumberOfItsPlace) {
    forEach({"hundred-fill", "hundred-fill-by-5", "hundred-fill-odd", "hundred-fill-back-by-10-1100"},
            [&](const std::string&) {
                // A blank's number is read off a numbered cell and how far the blank stands from it.
                const Objects numbered = cells();
                const auto ref =
                    std::ranges::find_if(numbered, [](Math_Object* o) { return !o->getValueText().empty(); });
                // Must come before the iterator is used, which would be invalid if no cell showed
                // a number.
                ASSERT_NE(ref, numbered.end());
                const Vec2 from = (*ref)->getWorldPosition();
                // One cell's width serves as the unit in both directions, which relies on square
                // cells standing edge to edge.
                const float side = (*ref)->getWorldBox().size.width;
                const std::vector<Math_Slot*> slots = shown<Math_Slot>();
                ASSERT_FALSE(slots.empty());
                for (const Math_Slot* slot : slots) {
                    // Upwards is positive here, so a slot in a lower row has a negative offset,
                    // and subtracting ten times that adds to the number. From the cell 1, a slot
                    // three to the right and two below gives 1 + 3 + 20 = 24. Rounding matters
                    // because a bare cast would turn 2.99 into 2.
                    const Vec2 offset = (slot->getWorldPosition() - from) / side;
                    fill(slot, numberOn(*ref) + static_cast<int>(std::round(offset.x)) -
                                   10 * static_cast<int>(std::round(offset.y)));
                }
                expectAccepted();
            });
}

TEST_F(HundredChart, ChartsThatCannotBeMadeAreRefused) {
    // Several of these fail by plain counting: ends one apart have nothing between them, two
    // numbers on a chart are never 100 apart, and 1 to 9 holds no whole ten.
    for (
        const std::string game : {
            R"({"option_game": "find_range", "number_distance": {"minimum": 1, "maximum": 1}})",
            R"({"option_game": "find_number", "number_distance": {"minimum": 100, "maximum": 200}})",
            R"({"option_game": "find_number", "number_distance": {"minimum": 1, "maximum": 9, "random": "tens"}})",
            // Eleven blanks, and the chart has only ten tens.
            R"({"option_game": "drag_drop", "random_number": "skip_10", "number_missing": 11})",
            R"({"option_game": "drag_drop", "number_missing": 0})",
            R"({"option_game": "find_skipcount", "random_number": "skip_10", "skip_count": {"range": {"minimum": 1, "maximum": 9}}})",
            R"({"random_range": {"minimum": 1, "maximum": 5000}})",
        }) {
        // The settings are printed on failure, since the cases have no names.
        EXPECT_FALSE(startWith("Kiro_ChartHundered", R"("game": )" + game)) << game;
    }
    // The default rule hides numbers at random, also where the blanks were to be a skip count.
    for (const std::string game :
         {R"({"option_game": "drag_drop"})", R"({"option_game": "drag_drop", "skip_count": {"enable": true}})"}) {
        ASSERT_TRUE(startWith("Kiro_ChartHundered", R"("game": )" + game)) << game;
        // Neither setting says how many numbers to hide, so two is the default, and enabling the
        // skip count does not change it.
        EXPECT_EQ(shown<Math_Slot>().size(), 2u) << game;
    }
}
