// A table of named columns, each with a cell to drop into: the places of a number, headed "hundreds", "tens", "ones".
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The headings stand over their cells on a board, left to right. The cells are slots for a part such as
/// CardsAndSlots to fill; the board and the headings are the quiz's scenery.
class NamedCells {
public:
    /// A cell for each heading, which wants the value given for it.
    NamedCells(const math::Images& headings, const std::vector<math::comparision::Value>& wanted,
               engine::Size cellSize);

    const std::vector<Math_Slot*>& cells() const { return _cells; }

    /// Puts the board in the middle of the area, and the cells on it.
    void show(Quiz& quiz, engine::Rect area);

private:
    math::Images _headings;
    std::vector<Math_Slot*> _cells;
    engine::Size _cellSize;
};

/// The place words of a number with so many digits, from its highest place to the ones: "hundreds", "tens", "ones".
math::Images placeHeadings(int digits);

}  // namespace kit
