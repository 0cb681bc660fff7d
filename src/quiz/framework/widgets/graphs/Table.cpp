#include "quiz/framework/widgets/graphs/Table.h"

#include "engine/draw/Label.h"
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
    _numbers.clear();
    const float countWidth = _itemSize.width * countCellRatio;
    const std::vector<Rect> cells = drawCells(columnWidth(countWidth), countWidth);
    for (int index = 0; hasItem(index); ++index) addNumber(index, cells[index].center());
}

void Table::addNumber(int index, Vec2 position) {
    Math_Object* count = copyOfItem(index);
    count->setImage(number::getNumber(getValueOfItem(index)));
    count->setObjectSize(_itemSize);
    count->setBackgroundVisible(false);
    count->setImageVisible(false);
    count->setValueTextByKey("number");
    Label* label = count->getLabelValue();
    label->setFontSize(std::max(label->getFontSize(), smallestText()));
    writeInInk(count);
    place(count, position);
    _numbers.push_back(count);
}

}  // namespace math
