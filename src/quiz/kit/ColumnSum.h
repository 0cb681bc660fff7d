#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Numbers written in columns: right-aligned one under another, the sign in the column before the last operand, a
/// line under them, and a blank with a slot for each digit of the result. A part that fills slots adopts them.
class ColumnSum final : public Part {
public:
    explicit ColumnSum(Quiz& quiz) : Part(quiz) {}

    /// The table has at least so many columns. The result is written as a number is, without zeros in front, so
    /// that a column left of its first digit stays empty.
    void build(const Numbers& operands, int result, std::string_view sign, engine::Size digitSize,
               std::size_t columns = 1);
    /// Whether the columns stand on a plate, as a table.
    void setPlated(bool plated) { _plated = plated; }
    /// Whether each column is headed by its place: hundreds, tens, ones.
    void setHeaded(bool headed) { _headed = headed; }
    /// Whether the columns are parted by the theme's dividers, rather than by thin drawn lines.
    void setDividedByPictures(bool pictures) { _dividedByPictures = pictures; }
    /// Whether the whole table pops in at once, as one picture, rather than its digits in turn and then its lines.
    void setPopsWhole(bool whole) { _popsWhole = whole; }
    /// The sign's text size, where it is written larger than the digits.
    void setSignTextSize(float size) { _sign->setValueTextSize(size); }
    /// A picture of the unit a digit's width right of each number, such as a centimetre.
    void setUnit(const math::ImageRef& picture);
    /// The slots of the result's digits, from the ones to the left.
    const std::vector<Math_Slot*>& slots() const { return _slots; }

    /// Whether the table stays as it stands at the end, its lines and plate too, to go with the quiz.
    void setStaying(bool staying) { _staying = staying; }

    /// Shrinks the columns until they fit the area, and lets the digits and slots enter row by row, or all at once.
    void show(engine::Rect area);
    /// How the numbers leave at the end: row by row so far apart, or all at once without a gap; the sign, a unit and
    /// the result's slots with their row. Its lines and plate go with the quiz's scenery.
    Motion exit{.type = ObjectShowType::scale, .gap = 0};
    void hide() override;

private:
    /// The digits of each number, from the left; the last row is the result.
    std::vector<Quiz::Objects> _rows;
    Math_Object* _sign = nullptr;
    std::vector<Math_Slot*> _slots;
    engine::Size _digitSize;
    std::size_t _columns = 1;
    bool _plated = false;
    bool _headed = false;
    bool _dividedByPictures = false;
    bool _popsWhole = false;
    bool _staying = false;
    Quiz::Objects _units;
    /// Its lines, dividers, headings and plate.
    Nodes _scenery;
};

}  // namespace kit
