#pragma once

#include <vector>

#include "quiz/framework/Math_Object.h"

namespace math {

enum class HundredChartType { Whole = 0, FirstHalf = 1, SecondHalf = 2 };

/// A framed grid of numbers, ten to a row. A number names its cell by its last two digits, so 50 also finds 150.
class HundredChart final : public engine::Layout {
public:
    using Cells = std::vector<Math_Object*>;

    /// The cells show once setType has laid them out.
    HundredChart(int first, int last);

    /// Fails the set-up when the chart has too few numbers for the type.
    void setType(HundredChartType type, engine::Size cellSize);
    void setBMFont(int font);
    /// Pops up, and then shows the numbers.
    void onShow(float delay = 0);
    /// Ends by removing the chart.
    void onHide(float delay = 0);

    /// Both are null where no cell is shown.
    Math_Object* getNumber(int number) const;
    Math_Object* getNumberAt(engine::Vec2 worldPoint) const;

    void setHighlight(int number, bool on);
    void setHighlight(const Cells& cells, bool on);

    // The cells that a drag from one cell to another marks, in rising order.

    /// In the first cell's column, as far as the second's row.
    Cells selectColumn(const Math_Object* from, const Math_Object* to) const;
    /// In the first cell's row, as far as the second's column.
    Cells selectRow(const Math_Object* from, const Math_Object* to) const;
    Cells selectRange(const Math_Object* from, const Math_Object* to) const;
    Cells selectRectFixed(const Math_Object* from, const Math_Object* to) const { return selectRange(from, to); }
    /// The block that has the two cells at opposite corners.
    Cells selectRect(const Math_Object* from, const Math_Object* to) const;

private:
    Math_Object* createNumber(int number) const;
    void fitLabel(Math_Object* cell) const { cell->setValueTextSize(cell->getHeight() * _textRatio); }
    Cells block(int number, int rowOfOther, int columnOfOther) const;

    float _textRatio;
    HundredChartType _type = HundredChartType::Whole;
    Cells _all;
    Cells _shown;
    engine::Node* _frame;
    engine::Timer _numbersShowing{*this};
    engine::Timer _numbersHiding{*this};
};

}  // namespace math
