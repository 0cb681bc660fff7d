#pragma once

#include "engine/Object.h"
#include "quiz/kit/AnswerRow.h"

namespace math {
class AnalogClock;
}

/// A clock shows a whole hour, and the number at which its hour hand points is covered. The child taps the number.
class MissingInClockFaceQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    int _missing = 12;
    int _side = 450;
    engine::Ref<math::AnalogClock> _clock;
    kit::AnswerRow _row{*this};
};
