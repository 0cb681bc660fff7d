#pragma once

#include "engine/Object.h"
#include "quiz/content/widgets/clocks/ClockBase.h"
#include "quiz/content/widgets/clocks/TimeReading.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/Blocks.h"

/// A large clock shows a time. The child taps the time that it shows, or the time so many hours before or after it.
class Kiro_ReadClockAndWriteTime final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// What the question asks of the time that the clock shows.
    enum class TimeAsked { shown, earlier, later };
    using TimeWriting = math::TimeReading::Form;

    struct Options {
        TimeAsked asked;
        bool analog;
        /// Negative draws a minute in steps of `minuteStep`.
        int minute;
        int minuteStep;
        TimeWriting writing;
        /// The clock shows hours from 0 to 23, not only from 1 to 12.
        bool hours24;
        /// Counting the hours may pass twelve.
        bool passesTwelve;
        kit::Range distances;

        static Options read(const Json& game);
    };

    /// Made as the quiz is set up, and shown when it starts.
    engine::Ref<math::ClockBase> _clock;
    kit::AnswerRow _row{*this};
    /// At the end the clock shrinks away, as the answers begin to go.
    kit::Blocks _shownClock{*this, _clock};
};
