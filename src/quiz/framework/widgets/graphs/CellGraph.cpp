/*
 * Lays out a framed pair of cells for each item, side by side or, when _vertical is set, with the
 * count under the title, and returns the count cells for the caller to fill; startDrawing has to
 * run first, because the titles placed here and their size come from it.
 */
#include "quiz/framework/widgets/graphs/CellGraph.h"

#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace math {

std::vector<Rect> CellGraph::drawCells(float titleWidth, float countWidth) {
    const float height = std::max(_itemSize.height, titleSize().height + cellGap.height);
    // Title and count then share a column, so both take the larger width.
    if (_vertical) titleWidth = countWidth = std::max(titleWidth, countWidth);
    setContentSize(_vertical ? Size{titleWidth * getNumberItems(), 2 * height}
                             : Size{titleWidth + countWidth, height * getNumberItems()});
    addFrame();

    std::vector<Rect> cells;
    for (int index = 0; hasItem(index); ++index) {
        const Vec2 titleCorner = _vertical ? Vec2{index * titleWidth, height} : Vec2{0, index * height};
        placeTitleCell(index, {titleCorner, {titleWidth, height}});
        const Rect cell{titleCorner + (_vertical ? Vec2{0, -height} : Vec2{titleWidth, 0}), {countWidth, height}};
        widget::addPlate(*this, "common/frame/square3.png", Rect::around(cell.center(), cell.size - cellGap), cellZ);
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace math
