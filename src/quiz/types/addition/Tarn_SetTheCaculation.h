#pragma once

#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/ColumnSum.h"

/// An addition or a subtraction written in columns. The child drags digit cards from a tray, which never runs out,
/// into the result's slots, in any order or from the ones leftwards.
class Tarn_SetTheCaculation final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// Whether the question stays on the screen while the child works.
    bool _questionStays = false;
    kit::ColumnSum _sum{*this};
    kit::CardsAndSlots _cards{*this};
};
