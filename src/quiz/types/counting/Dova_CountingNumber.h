#pragma once

#include "quiz/kit/Blocks.h"
#include "quiz/kit/CardsAndSlots.h"

/// The child drags tiles into a row that counts on, or back, from a number: into every place, or into one.
class Dova_CountingNumber final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    void addCommas(float spacing);

    kit::CardsAndSlots _cards{*this};
    /// Numbers and slots, from left to right.
    Nodes _row;
    kit::Blocks _rowBlocks{*this, _row};
    bool _useNumberLine = false;
};
