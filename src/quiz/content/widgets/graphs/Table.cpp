/*
 * Fills the count cells with digits and can lay a strip behind each title. Every reload starts the
 * drawing anew, and the cells come first because the numbers are placed at their centres.
 */
#include "quiz/content/widgets/graphs/Table.h"

#include "engine/widgets/ImageView.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/Image.h"

using namespace engine;

namespace math {
namespace {

/// The width of a count's cell, in item widths.
constexpr float countCellRatio = 2;

}  // namespace

void Table::reload() {
    startDrawing(2, "name_1");
    // addNumber appends, so without this the counts of the last drawing would stay in the list.
    _numbers.clear();
    const float countWidth = _itemSize.width * countCellRatio;
    const std::vector<Rect> cells = drawCells(columnWidth(countWidth), countWidth);
    for (int index = 0; hasItem(index); ++index) {
        addNumber(index, cells[index].center());
        // Items beyond the last strip go without one.
        if (index < std::ssize(_strips)) addStrip(index);
    }
}

void Table::addNumber(int index, Vec2 position) {
    Math_Object* count = copyOfItem(index);
    count->setImage(number::getNumber(getValueOfItem(index)));
    count->setObjectSize(_itemSize);
    count->setBackgroundVisible(false);
    // The number's item serves for its text alone: picture and background are hidden, and the
    // label shows the digits.
    count->setImageVisible(false);
    count->setValueTextByKey("number");
    writeInInk(count);
    place(count, position);
    _numbers.push_back(count);
}

void Table::addStrip(int index) {
    constexpr float overhang = 5;
    const bool isFirst = index == 0;
    const bool isLast = index == getNumberItems() - 1;
    auto* strip = make<ImageView>(_strips[index]->path);
    strip->setSliced(true);
    // The strips at the ends reach out over the frame.
    strip->setContentSize(
        {(_itemSize.width + (isFirst || isLast ? overhang : 0)) * countCellRatio, _itemSize.height + overhang});
    // Off-centre anchors push the end strips outwards. For items 100 wide they measure 210 against
    // 200, and the first moves 2.1 to the left, the last 6.3 to the right.
    strip->setAnchorPoint({isFirst ? 0.51f : isLast ? 0.47f : 0.5f, 0.5f});
    strip->setPosition(_titles[index]->getPosition() + Vec2{0, 4});
    addChild(strip, cellZ);
}

}  // namespace math
