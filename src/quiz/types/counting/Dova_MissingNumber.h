#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

/// A row of numbers, days or months has gaps. The child drags tiles into them, or taps the answer for the one gap.
class Dova_MissingNumber final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// The item that stands for a number of the row.
    ImageRef itemFor(int number) const;
    Math_Object* createTile(int number, engine::Size size, TouchPermission touch) const;
    Math_Object* createQuestionMark(int number, engine::Size size) const;
    void addCommas();
    /// Puts the comma after the row's tile or gap; after the last, the dots.
    void placeComma(engine::Node* comma, const engine::Node* after, bool last) const;

    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _choices{*this};
    /// Tiles and gaps, from left to right.
    Nodes _row;
    kit::Blocks _rowBlocks{*this, _row, {.gap = kit::stagger}};
    /// The days or months in their order; empty for a row of numbers.
    Images _calendar;
    /// From one place of the row to the next.
    float _spacing = 0;
    /// Each "?" but a last one, and the comma after it, which moves on when the number is found there.
    std::vector<std::pair<const Math_Object*, engine::Node*>> _commasAfterMarks;
    bool _useDragDrop = true;
    bool _useNumberLine = false;
};
