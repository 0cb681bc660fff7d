#pragma once

#include "engine/Object.h"
#include "quiz/content/widgets/clocks/AnalogClock.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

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
    /// At the end the clock shrinks away at once, and the answers go half a second later.
    kit::Blocks _shownClock{*this, _clock};
};
