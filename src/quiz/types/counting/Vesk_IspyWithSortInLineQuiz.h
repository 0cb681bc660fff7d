#pragma once

#include "quiz/kit/CardsAndSlots.h"

/// Each question describes a picture, which the child finds and drags to the end of a growing line.
class Vesk_IspyWithSortInLineQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;

private:
    void createObjects(int count, bool inTwoSizes, engine::Size size);
    void ask();

    /// Slot i wants object i of `_objects`. Each joins the cards' slots with its question.
    std::vector<Math_Slot*> _line;
    kit::CardsAndSlots _cards{*this};
};
