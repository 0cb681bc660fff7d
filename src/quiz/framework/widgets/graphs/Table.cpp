/*
 * Draws a table with a title and a count in digits for each item, and on request a coloured strip
 * behind each title. The cells come first, then the numbers at their centres, and the strips last,
 * because a strip takes its position from a title that is already in place. The list of numbers is
 * rebuilt with each reload, in item order.
 */
#include "quiz/framework/widgets/graphs/Table.h"

#include "engine/Log.h"
#include "engine/draw/Label.h"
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
    _numbers.clear();
    const float countWidth = _itemSize.width * countCellRatio;
    const std::vector<Rect> cells = drawCells(columnWidth(countWidth), countWidth);
    for (int index = 0; hasItem(index); ++index) addNumber(index, cells[index].center());
    if (_colorTitles) addColorStrips();
}

void Table::addColorStrips() {
    const Objects& titles = getTitles();
    // Too few pictures are only logged; the titles left over go without a strip.
    if (_colorPictures.size() < titles.size()) {
        logWarning("the table has {} coloured strips for its {} titles", _colorPictures.size(), titles.size());
    }
    // The first and the last strip reach a little further, over the table's frame, and lean to its inside.
    const float width = _itemSize.width * countCellRatio;
    const float height = _itemSize.height + 5;
    for (std::size_t i = 0; i < std::min(titles.size(), _colorPictures.size()); ++i) {
        // A null picture keeps its place in the list, so the later strips still meet their own
        // titles.
        if (!_colorPictures[i]) continue;
        const bool isFirst = i == 0;
        // A lone title counts as the first. The last is judged by the titles, not the pictures, so
        // a short list has no last strip.
        const bool isLast = !isFirst && i + 1 == titles.size();
        auto* strip = make<ImageView>(_colorPictures[i]->path);
        strip->setName("color_title");
        strip->setSliced(true);
        // With items 100 wide an end strip is 210 wide and one between them 200.
        strip->setFixedSize({isFirst || isLast ? (_itemSize.width + 5) * countCellRatio : width, height});
        strip->setAnchorPoint({isFirst ? 0.51f : isLast ? 0.47f : 0.5f, 0.5f});
        strip->setPosition(titles[i]->getPosition() + Vec2{0, 4});
        addChild(strip, 2);
    }
}

void Table::addNumber(int index, Vec2 position) {
    Math_Object* count = copyOfItem(index);
    count->setImage(number::getNumber(getValueOfItem(index)));
    count->setObjectSize(_itemSize);
    // Background and picture are hidden, so that the digits alone show in the cell.
    count->setBackgroundVisible(false);
    count->setImageVisible(false);
    count->setValueTextByKey("number");
    Label* label = count->getLabelValue();
    // The font is only ever enlarged here, and before writeInInk(), which needs the label's final
    // size.
    label->setFontSize(std::max(label->getFontSize(), smallestText()));
    writeInInk(count);
    place(count, position);
    _numbers.push_back(count);
}

}  // namespace math
