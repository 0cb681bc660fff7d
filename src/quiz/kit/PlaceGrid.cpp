/*
 * Works out columns and rows from cell numbers, and from these how two cells stand to each other,
 * which words name a cell and where it lies on the screen. Cells run from 0 to count() - 1, row by
 * row, and rows count downwards. Words and spoken statements come from the same numbering as the
 * positions, so a change to columnOf or rowOf changes both together. placeInCells sizes the blocks
 * first and then takes its points from centres.
 */
#include "quiz/kit/PlaceGrid.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Node.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/Staging.h"

namespace kit {

PlaceGrid::PlaceGrid(int columns, int rows) : _columns(columns), _rows(rows) {
    // columnOf and rowOf divide by the column count, so a grid without columns must not come to
    // be.
    math::requireSetup(columns > 0 && rows > 0, "a grid needs a cell");
}

bool PlaceGrid::holds(int cell, Beside relation, int other) const {
    // A negative `across` puts the cell left of the other, a negative `down` above it. In a 3 × 3
    // grid, cell 1 against cell 5 gives -1 and -1, so no relation holds.
    const int across = columnOf(cell) - columnOf(other);
    const int down = rowOf(cell) - rowOf(other);
    switch (relation) {
        case Beside::leftOf: return down == 0 && across < 0;
        case Beside::rightOf: return down == 0 && across > 0;
        case Beside::above: return across == 0 && down < 0;
        case Beside::below: return across == 0 && down > 0;
        // A sum of 1 leaves out diagonal cells, which give 2, and the cell itself, which gives 0.
        case Beside::nextTo: return std::abs(across) + std::abs(down) == 1;
    }
    return false;
}

bool PlaceGrid::isBetween(int cell, int first, int second) const {
    // The ends do not count as between, and they may come in either order.
    const auto inside = [](int value, int a, int b) { return std::min(a, b) < value && value < std::max(a, b); };
    if (rowOf(first) == rowOf(second) && rowOf(cell) == rowOf(first))
        return inside(columnOf(cell), columnOf(first), columnOf(second));
    if (columnOf(first) == columnOf(second) && columnOf(cell) == columnOf(first))
        return inside(rowOf(cell), rowOf(first), rowOf(second));
    return false;
}

int PlaceGrid::cellAt(Place place) const {
    return indexOf(place, count());
}

Place PlaceGrid::placeOf(int cell) const {
    // Tested before the last place, so the one cell of a grid of one is first.
    if (cell == 0) return Place::first;
    return cell == count() - 1 ? Place::last : Place::middle;
}

std::string_view PlaceGrid::placeWords(int cell) const {
    if (_columns == 3 && _rows == 3) {
        static constexpr std::string_view names[]{"top left corner",    "top middle",    "top right corner",
                                                  "middle left",        "center",        "middle right",
                                                  "bottom left corner", "bottom middle", "bottom right corner"};
        return names[cell];
    }
    switch (placeOf(cell)) {
        case Place::first: return isRow() ? "on the left" : "on the top";
        case Place::last: return isRow() ? "on the right" : "on the bottom";
        case Place::middle: break;
    }
    return "in the middle";
}

std::string_view PlaceGrid::word(Beside relation) {
    switch (relation) {
        case Beside::leftOf: return "left";
        case Beside::rightOf: return "right";
        case Beside::above: return "above";
        case Beside::below: return "below";
        case Beside::nextTo: break;
    }
    return "next to";
}

math::ImageRef PlaceGrid::statement(Beside relation, const math::ImageRef& other) {
    using math::resource::ResHelper;
    return ResHelper::mergeImages(
        {ResHelper::getTextByTextGroup(word(relation)), ResHelper::getTextByTextGroup("the"), other});
}

std::vector<engine::Vec2> PlaceGrid::centres(engine::Vec2 center, engine::Vec2 pitch) const {
    std::vector<engine::Vec2> points;
    for (int cell = 0; cell < count(); ++cell) {
        // Offsets count from the middle: three columns give -1, 0 and 1 pitches, two rows give 0.5
        // and -0.5, with row 0 higher.
        points.push_back(center + engine::Vec2{(columnOf(cell) - (_columns - 1) / 2.f) * pitch.x,
                                               ((_rows - 1) / 2.f - rowOf(cell)) * pitch.y});
    }
    return points;
}

}  // namespace kit

namespace kit {

void PlaceGrid::placeInCells(const math::func::Nodes& blocks, engine::Rect area, float gap) const {
    engine::Size cell;
    for (const engine::Node* block : blocks) {
        cell.width = std::max(cell.width, block->getWidth());
        cell.height = std::max(cell.height, block->getHeight());
    }
    // Without this, blocks with no size would lead to a division by zero below.
    if (cell.width <= 0 || cell.height <= 0) return;
    // Gaps keep their size when blocks shrink, so they come off first: 320 wide with two gaps of
    // 10 leaves 300 for three blocks of 150, a factor of 2/3.
    const float across = (area.size.width - gap * (_columns - 1)) / (cell.width * _columns);
    const float down = (area.size.height - gap * (_rows - 1)) / (cell.height * _rows);
    const float fit = std::min({across, down, 1.f});
    if (fit < 1) {
        for (engine::Node* block : blocks) block->setContentSize(block->getContentSize() * fit);
        refit(blocks);
    }
    const std::vector<engine::Vec2> points = centres(area.center(), {cell.width * fit + gap, cell.height * fit + gap});
    // Blocks beyond the last cell stay where they were.
    for (std::size_t i = 0; i < blocks.size() && i < points.size(); ++i) blocks[i]->setPosition(points[i]);
}

}  // namespace kit
