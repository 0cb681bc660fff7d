// Cells in rows and columns, where one stands beside another, and the words for it.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "quiz/content/model/Image.h"
#include "quiz/framework/Placement.h"
#include "quiz/kit/AskedPlace.h"

namespace kit {

/// How one cell stands to another. The sides hold anywhere along the row or the column; next to is just beside,
/// across a side.
enum class Beside { leftOf, rightOf, above, below, nextTo };

/// Cells numbered row by row from the top left: a row of things, a column, or a grid such as 3 × 3. A line is a row
/// or a column.
class PlaceGrid {
public:
    PlaceGrid(int columns, int rows);
    static PlaceGrid row(int count) { return {count, 1}; }
    static PlaceGrid column(int count) { return {1, count}; }

    int columns() const { return _columns; }
    int rows() const { return _rows; }
    int count() const { return _columns * _rows; }
    int columnOf(int cell) const { return cell % _columns; }
    int rowOf(int cell) const { return cell / _columns; }
    bool isRow() const { return _rows == 1; }

    /// Whether the cell stands so to the other one.
    bool holds(int cell, Beside side, int other) const;
    /// Whether the cell lies between the two, in their row or their column.
    bool isBetween(int cell, int first, int second) const;
    /// The cell at a place of a line.
    int cellAt(Place place) const;
    /// The place of a cell of a line.
    Place placeOf(int cell) const;

    /// The words of the place of a cell of a line, such as "on the left" or "in the middle"; of a grid of 3 × 3,
    /// the name of the cell, such as "top left corner" or "center".
    std::string_view placeWords(int cell) const;
    /// The word of a side, such as "above" or "next to".
    static std::string_view word(Beside side);
    /// What a side says of a thing beside the other one, spoken: "above the apple".
    static math::ImageRef statement(Beside side, const math::ImageRef& other);

    /// The centres of the cells around a point, so far apart; the first row on top.
    std::vector<engine::Vec2> centres(engine::Vec2 center, engine::Vec2 pitch) const;
    /// Puts block i on cell i, in cells as large as the largest block and so far apart, in the middle of the area.
    /// Blocks shrink alike until the grid fits.
    void placeInCells(const math::func::Nodes& blocks, engine::Rect area, float gap) const;

private:
    int _columns;
    int _rows;
};

}  // namespace kit
