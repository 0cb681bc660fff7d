/*
 * Checks the widgets that show numbers: the hundred chart's selections, the arithmetic of
 * fractions and what they draw, and the pips of a domino. Most cases call a widget directly and
 * read its state back. The chart and the domino that are looked up by place are first put on the
 * screen through the driver.
 */
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/widgets/Domino.h"
#include "quiz/content/widgets/Fraction.h"
#include "quiz/framework/widgets/HundredChart.h"
#include "tests/quiz/framework/QuizFixture.h"

using namespace engine;
using namespace math;
using testing::ElementsAre;

namespace {

using NumberWidgets = BlocksFixture;

std::vector<int> numbersOf(const HundredChart::Cells& cells) {
    std::vector<int> numbers;
    for (const Math_Object* cell : cells) numbers.push_back(cell->getID());
    return numbers;
}

Fraction* fraction(int numerator, int denominator, int whole = 0) {
    auto* made = make<Fraction>();
    made->setFraction(numerator, denominator, whole);
    return made;
}

TEST_F(NumberWidgets, HundredChartSelectsWhatADragCovers) {
    auto* chart = driver.show(make<HundredChart>(1, 100));
    chart->setType(HundredChartType::Whole, {80, 60});
    const auto cell = [&](int number) { return chart->getNumber(number); };
    // The first cell gives the column and the second only the row to stop at: 40 ends the fourth
    // row, so column 5 is taken down to 35.
    EXPECT_THAT(numbersOf(chart->selectColumn(cell(15), cell(40))), ElementsAre(15, 25, 35));
    // Dragging upwards gives the same ascending order: column 10 from the row of 1 to the row of
    // 30.
    EXPECT_THAT(numbersOf(chart->selectColumn(cell(30), cell(1))), ElementsAre(10, 20, 30));
    EXPECT_THAT(numbersOf(chart->selectRow(cell(20), cell(58))), ElementsAre(18, 19, 20));
    EXPECT_THAT(numbersOf(chart->selectRange(cell(32), cell(29))), ElementsAre(29, 30, 31, 32));
    // Nineteen numbers run from 12 to 30. The rectangle between those corners, columns 2 to 10 on
    // two rows, would hold 18.
    EXPECT_THAT(numbersOf(chart->selectRectFixed(cell(30), cell(12))), testing::SizeIs(19));
    EXPECT_THAT(numbersOf(chart->selectRect(cell(20), cell(29))), ElementsAre(19, 20, 29, 30));
    // Ten cells of 80 make the chart 800 wide and 100 is in its lower right corner. A point 3 from
    // the corner of a cell belongs to no number.
    EXPECT_EQ(chart->getNumberAt(chart->toWorld({770, 40})), cell(100));
    EXPECT_EQ(chart->getNumberAt(chart->toWorld({3, 3})), nullptr);
}

TEST_F(NumberWidgets, HalfAHundredChartKnowsOnlyItsOwnNumbers) {
    auto* chart = make<HundredChart>(101, 200);
    chart->setType(HundredChartType::SecondHalf, {80, 60});
    // A number up to 100 is read as a place in the chart's own hundred, so 51 finds 151, while 200
    // finds itself. 150 belongs to the first half.
    EXPECT_EQ(chart->getNumber(51)->getID(), 151);
    EXPECT_EQ(chart->getNumber(200)->getID(), 200);
    EXPECT_EQ(chart->getNumber(150), nullptr);
    EXPECT_THROW(make<HundredChart>(1, 50)->setType(HundredChartType::Whole, {80, 60}), SetupError);
}

TEST_F(NumberWidgets, FractionsDoSums) {
    // Each result is numerator, denominator and whole. Sums take the least common denominator (1/4
    // + 1/6 is 3/12 + 2/12), but products stay unreduced: 1 1/2 divided by 1 1/4 is 3/2 x 4/5 =
    // 12/10. A zero denominator leaves reduce and convertToMixedNumeral without effect.
    const struct {
        Fraction* start;
        void (*change)(Fraction*);
        std::array<int, 3> result;
    } cases[]{
        {fraction(7, 3), [](Fraction* f) { f->convertToMixedNumeral(); }, {1, 3, 2}},
        {fraction(7, 0), [](Fraction* f) { f->convertToMixedNumeral(); }, {7, 0, 0}},
        {fraction(2, 4, 2), [](Fraction* f) { f->reduce(); }, {5, 2, 0}},
        {fraction(0, 0), [](Fraction* f) { f->reduce(); }, {0, 0, 0}},
        {fraction(1, 2, 1), [](Fraction* f) { f->reciprocal(); }, {2, 3, 0}},
        {fraction(1, 4), [](Fraction* f) { f->add(fraction(1, 6)); }, {5, 12, 0}},
        {fraction(1, 2, 2), [](Fraction* f) { f->sub(fraction(1, 3, 1)); }, {1, 6, 1}},
        {fraction(2, 3), [](Fraction* f) { f->mul(fraction(3, 4)); }, {6, 12, 0}},
        {fraction(1, 2, 1), [](Fraction* f) { f->div(fraction(1, 4, 1)); }, {12, 10, 0}},
        {fraction(1, 3), [](Fraction* f) { f->add(2); }, {7, 3, 0}},
        {fraction(1, 3, 3), [](Fraction* f) { f->sub(2); }, {1, 3, 1}},
    };
    for (const auto& [value, change, result] : cases) {
        change(value);
        EXPECT_EQ((std::array{value->getNumerator(), value->getDenominator(), value->getWhole()}), result);
    }
    EXPECT_THROW(fraction(1, 2)->add(fraction(1, 0)), SetupError);
}

TEST_F(NumberWidgets, AFractionOfNothingShowsItsWholeAloneUnlessAskedToShowItAnywayFromItsNextChange) {
    Fraction* nothing = fraction(0, 4);
    // The labels come in child order: whole, numerator, denominator. The bar counts as shown once
    // something is drawn on its node.
    const auto shown = [nothing] {
        std::vector<std::string> texts;
        bool bar = false;
        for (const auto& child : nothing->getChildren()) {
            if (const auto* label = dynamic_cast<const Label*>(child.get())) texts.push_back(label->getText());
            if (const auto* stroke = dynamic_cast<const DrawNode*>(child.get())) bar = !stroke->isEmpty();
        }
        return std::pair(texts, bar);
    };
    using Shown = std::pair<std::vector<std::string>, bool>;
    EXPECT_EQ(shown(), (Shown{{"0", "", ""}, false}));
    nothing->setShowFractionAnyway(true);
    EXPECT_EQ(shown(), (Shown{{"0", "", ""}, false}));
    nothing->setFraction(0, 4, 0);
    EXPECT_EQ(shown(), (Shown{{"", "0", "4"}, true}));
    nothing->setFraction(0, 4, 2);
    EXPECT_EQ(shown(), (Shown{{"2", "0", "4"}, true}));
}

TEST_F(NumberWidgets, ADominoShowsOnlyItsLatestPips) {
    auto* domino = driver.show(make<Domino>());
    domino->setDomino(4, 4, 100, true);
    domino->setDomino(3, -1, 100, true);
    // The half given 3 lies below y 100, and the one given -1 above it with six pips. Pips left
    // over from the first call would raise both counts.
    EXPECT_EQ(driver.findAll([](Node& node) { return node.getName() == "pip" && node.getY() < 100; }).size(), 3u);
    EXPECT_EQ(driver.findAll([](Node& node) { return node.getName() == "pip" && node.getY() > 100; }).size(), 6u);
}

}  // namespace
