#pragma once

#include "engine/Object.h"
#include "quiz/content/widgets/clocks/ClockBase.h"
#include "quiz/content/widgets/clocks/TimeReading.h"
#include "quiz/kit/Blocks.h"
#include "quiz/kit/Chooser.h"

/// Clocks, of which the child taps the one whose hour hand or minute hand points at a number, or that shows a time
/// written in the question or shown by a large clock of the other kind.
class ChooseCorrectClockQuiz final : public kit::Quiz {
public:
    void initQuiz(kq::db::RunActivity activity) override;
    void onStart() override;

private:
    /// In the order of the question's keyword.
    enum class Ask { hourHand, minuteHand, writtenTime, shownTime, oneWrongTime };
    enum class Minutes { whole, half, quarterPast, quarterTo, wholeOrHalf, any };

    struct Options {
        Ask ask;
        Minutes minutes;
        /// None draws analog or digital answer clocks.
        std::optional<bool> analog;
        math::TimeReading::Form writing;
        kit::Range clocks;
        int side;

        static Options read(const Json& game);
    };

    std::vector<math::time::TimeOfDay> drawTimes(const Options& options, int count);
    void askAboutTime(const Options& options);

    Ask _ask = Ask::hourHand;
    bool _analog = true;
    int _side = 200;
    engine::Ref<math::ClockBase> _questionClock;
    std::vector<engine::Ref<math::ClockBase>> _clocks;
    kit::ObjectChooser _chooser{*this, _objects};
    kit::Blocks _answers{*this, _objects};
    /// The clock that shows the time goes half a second after the first clock to choose from.
    kit::Blocks _shownTime{*this, _questionClock, {.delay = 0.5f}};
};
