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
    void addCommas(float spacing);

    kit::CardsAndSlots _cards{*this};
    kit::AnswerRow _choices{*this};
    /// Tiles and gaps, from left to right.
    Nodes _row;
    kit::Blocks _rowBlocks{*this, _row, {.gap = kit::stagger}};
    /// The days or months in their order; empty for a row of numbers.
    Images _calendar;
    bool _useDragDrop = true;
    bool _useNumberLine = false;
};
