#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/TapCounter.h"

/// The child counts the pictures, and drags cards into the gaps of the line of numbers under them.
class CountAndDragQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    void showLine(float delay);

    kit::TapCounter _counter{*this};
    kit::CardsAndSlots _cards{*this};
    kit::Blocks _pictures{*this, _objects};
    /// Tiles and slots, in counting order.
    Nodes _line;
    kit::Blocks _lineBlocks{*this, _line, {.type = ShowType::bottom}};
};
