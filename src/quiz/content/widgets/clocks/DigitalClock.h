#pragma once

#include "quiz/content/widgets/clocks/ClockBase.h"

namespace engine {
class Text;
}

namespace math {

/// A clock that shows the time in digits.
class DigitalClock final : public ClockBase {
public:
    static constexpr int styleCount = 6;

    explicit DigitalClock(int style = anyStyle);

    void setClockSize(int side) override;
    void setTime(int hour, int minute) override;
    void setMissingTime() override;
    void showMissingTime() override;
    /// True shows "3:05 p.m." for "15:05", from the next setTime on.
    void setShowSemiText(bool show) { _reading = show ? Reading::TwelveHour : Reading::TwentyFourHour; }

    // Dashes take the place of hidden digits, beside digits of the 24-hour reading.
    void hideAllNumbers() { display("--:--"); }
    void hideHourNumbers();
    void hideMinuteNumbers();
    // Each of these brings the whole time back.
    void showAllNumbers() { display(getTimeNumber(_reading)); }
    void showHourNumbers() { showAllNumbers(); }
    void showMinuteNumbers() { showAllNumbers(); }

private:
    void display(std::string text);

    engine::Text* _digits;
    Reading _reading = Reading::TwentyFourHour;
};

}  // namespace math
