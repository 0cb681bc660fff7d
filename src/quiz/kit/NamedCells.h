// A table of named columns, each with a cell to drop into: the places of a number, headed "hundreds", "tens", "ones".
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The headings stand over their cells on a board, left to right. The cells are slots for a part such as
/// CardsAndSlots to fill; the board and the headings are the quiz's scenery.
class NamedCells {
public:
    /// A cell for each heading, which wants the value given for it.
    NamedCells(const math::Images& headings, const std::vector<math::comparison::Value>& wanted, engine::Size cellSize);

    const std::vector<Math_Slot*>& cells() const { return _cells; }

    /// The size of its board.
    engine::Size size() const;
    /// Puts the board in the middle of the area, and the cells on it.
    void show(Quiz& quiz, engine::Rect area);

private:
    math::Images _headings;
    std::vector<Math_Slot*> _cells;
    engine::Size _cellSize;
};

/// A board with a heading over each column and so many rows of cells under them, in the middle of the area. It is the
/// quiz's scenery. Returns the centre of each cell, row by row from the top, each row from the left.
std::vector<std::vector<engine::Vec2>> drawBoard(Quiz& quiz, const math::Images& headings, int rows,
                                                 engine::Size cellSize, engine::Rect area);
/// The size of such a board.
engine::Size boardSize(std::size_t columns, int rows, engine::Size cellSize);
/// The numbers one under another on a board of their places, each digit in the column of its place, with its middle at
/// the point, or lower where the question bar reaches down to it. The board pops up whole after half a second.
void showInPlaces(Quiz& quiz, const Numbers& numbers, engine::Vec2 center);

/// The place words of a number with so many digits, from its highest place to the ones: "hundreds", "tens", "ones".
math::Images placeHeadings(int digits);

}  // namespace kit
