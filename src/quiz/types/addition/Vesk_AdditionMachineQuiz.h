#pragma once

#include "quiz/kit/CardsAndSlots.h"
#include "quiz/kit/GroupFiller.h"

/// An adding machine of two groups. The child fills each group to the number under it and taps done; then the
/// numbers give way to the sentence a + b =, and the child drags its sum into the slot after it.
class Vesk_AdditionMachineQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onStartQuestion() override;
    void onComplete() override;

private:
    void showSentence();

    kit::GroupFiller _filler{*this};
    kit::CardsAndSlots _cards{*this};
    /// The addends under the groups, in the first question.
    Objects _labels;
    Math_Object* _sentence = nullptr;
};
