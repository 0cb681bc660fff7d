#pragma once

#include "quiz/kit/AnswerRow.h"

/// The child sees an addition or a subtraction fact, and taps the related fact: the same numbers with the two that are
/// added, or taken away, swapped.
class Vesk_ChooseRelatedFact final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onComplete() override;

private:
    kit::AnswerRow _row{*this};
    Math_Object* _fact = nullptr;
};
