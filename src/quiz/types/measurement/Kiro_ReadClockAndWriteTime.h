#pragma once

#include "engine/Object.h"
#include "quiz/content/model/TimeOfDay.h"
#include "quiz/kit/AnswerRow.h"

namespace math {
class ClockBase;
}

namespace measurement {

/// What the question asks of the time that the clock shows.
enum class TimeAsked { shown, earlier, later };
/// How the times are written on the buttons and in the question.
enum class TimeWriting { digits, shortText, words };

/// The right time, and two others that differ from it and from each other on the dial, with their hours drawn from the
/// hours that the clock may show. A random minute gives each wrong time a minute of its own.
std::vector<math::time::TimeOfDay> timesToChoose(math::time::TimeOfDay right, kit::Range hours,
                                                 const std::function<int()>& drawMinute);

}  // namespace measurement

/// A large clock shows a time. The child taps the time that it shows, or the time so many hours before or after it.
class Kiro_ReadClockAndWriteTime final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    struct Options {
        measurement::TimeAsked asked;
        bool analog;
        /// Negative draws a minute in steps of `minuteStep`.
        int minute;
        int minuteStep;
        measurement::TimeWriting writing;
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
};
