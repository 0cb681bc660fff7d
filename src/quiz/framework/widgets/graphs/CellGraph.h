#pragma once

#include "quiz/framework/widgets/graphs/GraphBase.h"

namespace math {

/// A graph of two cells an item: its title, and its count below or beside that.
class CellGraph : public GraphBase {
protected:
    /// Sizes the graph, draws its frame, plates and titles, and gives the cell for each item's count.
    std::vector<engine::Rect> drawCells(float titleWidth, float countWidth);
};

}  // namespace math
