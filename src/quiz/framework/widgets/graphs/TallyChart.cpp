/*
 * Draws a table with a title for each item and its count in tally pictures, one picture for each
 * group of up to five. The cell for the counts is sized by the cap, so a count above the cap would
 * run out of it.
 */
#include "quiz/framework/widgets/graphs/TallyChart.h"

#include <fmt/format.h>

#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace math {

void TallyChart::reload() {
    constexpr int groupSize = 5;
    startDrawing(2, "name");
    const float groupWidth = 1.25f * _itemSize.width;
    // Rounded up, so that a part of a group has room too: a cap of 12 needs 3 groups.
    const int groups = (_cap + groupSize - 1) / groupSize;
    const std::vector<Rect> cells = drawCells(columnWidth(_itemSize.width), groups * groupWidth);
    for (int index = 0; hasItem(index); ++index) {
        Vec2 center = cells[index].at(0, 0.5f) + Vec2{groupWidth / 2, 0};
        // A count of 12 draws the pictures 5, 5 and 2, from left to right; a count of 0 draws
        // none.
        for (int left = getValueOfItem(index); left > 0; left -= groupSize, center.x += groupWidth) {
            const std::string picture = fmt::format("common/tally/{}.png", std::min(left, groupSize));
            widget::addPicture(*this, picture, Rect::around(center, _itemSize), itemZ);
        }
    }
}

}  // namespace math
