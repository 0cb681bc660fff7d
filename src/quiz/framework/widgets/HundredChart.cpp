/*
 * Creates one cell for each number of a range, and lays out a whole hundred or half of one as a
 * grid with the lowest numbers at the top. _all keeps the cells in rising order, and _shown is the
 * run of them that setType last chose. Look-up, highlighting and selection work on _shown alone,
 * so setType has to come before them. The selections turn two cells into bounds and collect what
 * getNumber finds between those.
 */
#include "quiz/framework/widgets/HundredChart.h"

#include "engine/widgets/ImageView.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/framework/Math_Pool.h"
#include "quiz/framework/QuizContent.h"

using namespace engine;

namespace math {
namespace {

constexpr int columns = 10;
constexpr int hundred = 100;
constexpr float margin = 10;
constexpr Size usualSize{1020, 720};
constexpr float popSeconds = 0.5f;

ImageRef plate(bool highlighted) {
    return QuizContent::themeImage(highlighted ? "common/frame/square4.png" : "common/frame/square2.png");
}

int skippedBy(HundredChartType type) {
    // This counts cells, not numbers: the second half of a chart that starts at 101 begins with
    // 151.
    return type == HundredChartType::SecondHalf ? hundred / 2 : 0;
}

int numberOf(const Math_Object* cell) {
    return cell->getComparisonValue().number;
}

int rowOf(int number) {
    // Taking one off first keeps 10 at the end of row 0 and puts 11 at the start of row 1.
    return (number - 1) / columns;
}

int columnOf(int number) {
    return (number - 1) % columns;
}

}  // namespace

HundredChart::HundredChart(int first, int last)
    : Layout(usualSize),
      // A little over the half and the 0.42 of a cell that a chart is often drawn with: at the smallest window those
      // leave a number under the app's smallest caption, which a child must still read.
      _textRatio(first > hundred ? 0.46f : 0.56f),
      _frame(widget::addPlate(*this, "common/frame/square1.png", {{}, usualSize}, 0)) {
    setAnchorPoint(anchor::center);
    // The rising order matters, since setType cuts a run out of _all by index and getNumber
    // computes an index from the number.
    for (int number = first; number <= last; ++number) _all.push_back(createNumber(number));
}

Math_Object* HundredChart::createNumber(int number) const {
    Math_Object* cell = Math_Pool::getInstance()->getObject();
    cell->setEnable(number, common::TouchPermission::none, number::getNumber(number), plate(false));
    cell->setImageVisible(false);
    cell->setValueTextByKey("name_1");
    return cell;
}

void HundredChart::setType(HundredChartType type, Size cellSize) {
    const int count = type == HundredChartType::Whole ? hundred : hundred / 2;
    // Checked before anything changes, so a failure leaves the chart as it was. It also keeps the
    // run below inside _all: the second half needs 50 + 50 cells.
    requireSetup(skippedBy(type) + count <= std::ssize(_all), "the hundred chart has too few numbers");
    _type = type;
    // The former cells only leave the chart; _all still lists them, and a later type may show them
    // again.
    for (Math_Object* cell : _shown) cell->removeFromParent(Cleanup::No);
    _shown.assign(_all.begin() + skippedBy(type), _all.begin() + skippedBy(type) + count);

    const int rows = count / columns;
    setScale(1);
    setContentSize({columns * cellSize.width + 2 * margin, rows * cellSize.height + 2 * margin});
    _frame->setContentSize(getContentSize());
    _frame->setPosition(getContentSize().center());
    for (int index = 0; Math_Object * cell : _shown) {
        const auto [row, column] = std::div(index++, columns);
        cell->setObjectSize(cellSize);
        // The label takes its size from the cell's height, so this has to follow setObjectSize.
        fitLabel(cell);
        // Rows count from the top while y grows upwards: of ten rows, row 0 has its centre 9.5
        // cell heights above the margin and row 9 has it at 0.5.
        cell->setPosition(Vec2{margin, margin} + cellSize.at(column + 0.5f, rows - row - 0.5f));
        addChild(cell, 2);
    }
}

void HundredChart::setBMFont(int font) {
    // Cells that are not shown get the font too, so a later setType brings them up in it.
    for (Math_Object* cell : _all) {
        cell->useBMFont(font);
        fitLabel(cell);
    }
}

void HundredChart::onShow(float delay) {
    setScale(0);
    run(sequence(delayFor(delay), easeBackOut(scaleTo(popSeconds, 1))));
    _numbersShowing.after(delay + popSeconds, [this] {
        for (Math_Object* cell : _shown) cell->showValueTextWithAnimation();
    });
}

void HundredChart::onHide(float delay) {
    _numbersHiding.after(delay, [this] {
        // A hide may come before the numbers have been shown; without the cancel they would appear
        // again after being hidden.
        _numbersShowing.cancel();
        for (Math_Object* cell : _shown) cell->hideValueTextWithAnimation();
    });
    // The chart waits half a second longer than its numbers, so they go before it shrinks, and it
    // removes itself last.
    run(sequence(delayFor(delay + popSeconds), easeBackIn(scaleTo(popSeconds, 0)), removeSelf()));
}

Math_Object* HundredChart::getNumber(int number) const {
    // On a whole chart 150 gives 149 % 100 = 49, the fiftieth cell. On a second half 51 gives
    // index 0 and 50 gives -1, which yields null, as does the number 0.
    const int index = (number - 1) % hundred - skippedBy(_type);
    return index >= 0 && index < std::ssize(_shown) ? _shown[index] : nullptr;
}

Math_Object* HundredChart::getNumberAt(Vec2 worldPoint) const {
    const auto hit = std::ranges::find_if(_shown, [&](Math_Object* cell) { return cell->isTouchedAt(worldPoint); });
    return hit == _shown.end() ? nullptr : *hit;
}

void HundredChart::setHighlight(int number, bool on) {
    Math_Object* cell = getNumber(number);
    if (!cell) return;
    cell->setBackground(plate(on));
    fitLabel(cell);
}

void HundredChart::setHighlight(const Cells& cells, bool on) {
    for (const Math_Object* cell : cells) {
        if (cell) setHighlight(numberOf(cell), on);
    }
}

HundredChart::Cells HundredChart::block(int number, int rowOfOther, int columnOfOther) const {
    // The braces matter: with a list minmax returns values, while its two-argument form returns
    // references, here to temporaries that would be gone by the next line.
    const auto [top, bottom] = std::minmax({rowOf(number), rowOfOther});
    const auto [left, right] = std::minmax({columnOf(number), columnOfOther});
    Cells cells;
    for (int row = top; row <= bottom; ++row) {
        // From 12 to 34 the rows are 1 to 3 and the columns 1 to 3, which gives 12 to 14, 22 to 24
        // and 32 to 34. Numbers without a shown cell come back null and are erased below.
        for (int column = left; column <= right; ++column) cells.push_back(getNumber(row * columns + column + 1));
    }
    std::erase(cells, nullptr);
    return cells;
}

HundredChart::Cells HundredChart::selectColumn(const Math_Object* from, const Math_Object* to) const {
    // Passing the first cell's own column narrows the block to one column: 12 and 34 give 12, 22
    // and 32.
    return block(numberOf(from), rowOf(numberOf(to)), columnOf(numberOf(from)));
}

HundredChart::Cells HundredChart::selectRow(const Math_Object* from, const Math_Object* to) const {
    return block(numberOf(from), rowOf(numberOf(from)), columnOf(numberOf(to)));
}

HundredChart::Cells HundredChart::selectRect(const Math_Object* from, const Math_Object* to) const {
    return block(numberOf(from), rowOf(numberOf(to)), columnOf(numberOf(to)));
}

HundredChart::Cells HundredChart::selectRange(const Math_Object* from, const Math_Object* to) const {
    const auto [low, high] = std::minmax({numberOf(from), numberOf(to)});
    Cells cells;
    for (int number = low; number <= high; ++number) cells.push_back(getNumber(number));
    std::erase(cells, nullptr);
    return cells;
}

}  // namespace math
