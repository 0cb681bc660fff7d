#pragma once

#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

/// The child estimates: names the amount in one picture, or taps the one of two pictures that has the named amount.
class Tarn_EstimationQuantity final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;
    void onGuideStarted() override;

private:
    void onTouchedObject(Math_Object* picture);

    bool _withButtons = true;
    Math_Object* _right = nullptr;
    kit::AnswerRow _row{*this};
    kit::Blocks _pictures{*this, _objects};
};
