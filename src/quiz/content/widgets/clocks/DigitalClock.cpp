/*
 * Draws the time as a single text on the face. A new time, a new size and hidden digits all end in
 * display, which fits the text to the screen, and the overrides call the base class first because
 * the digits depend on the time and size kept there.
 */
#include "quiz/content/widgets/clocks/DigitalClock.h"

#include <fmt/format.h>

#include "engine/widgets/Text.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace math {
namespace {

// Shares of the clock's side. Every face has a screen that holds this much.
constexpr float digitHeight = 0.22f;
constexpr float screenWidth = 0.64f;

}  // namespace

DigitalClock::DigitalClock(int style)
    : ClockBase("digital", style, styleCount), _digits(widget::addText(*this, "", digitHeight * usualSide, {}, 4)) {
    setClockSize(usualSide);
}

void DigitalClock::setClockSize(int side) {
    ClockBase::setClockSize(side);
    _digits->setPosition(getContentSize().center());
    // Writes the present text again, so dashes stay dashes when the size changes.
    display(_digits->getText());
}

void DigitalClock::setTime(int hour, int minute) {
    ClockBase::setTime(hour, minute);
    showAllNumbers();
}

void DigitalClock::setMissingTime() {
    ClockBase::setMissingTime();
    hideAllNumbers();
}

void DigitalClock::showMissingTime() {
    ClockBase::showMissingTime();
    showAllNumbers();
}

void DigitalClock::hideHourNumbers() {
    display(fmt::format("--:{:02}", getMinute()));
}

void DigitalClock::hideMinuteNumbers() {
    display(fmt::format("{:02}:--", getHour()));
}

void DigitalClock::display(std::string text) {
    _digits->setText(std::move(text));
    // Back to full size first, so that a short text recovers after a long one was shrunk. At a
    // side of 200 the font is 44 and the room 128: a text 160 wide drops to 35.2.
    _digits->setFontSize(digitHeight * getWidth());
    const float room = screenWidth * getWidth();
    if (_digits->getWidth() > room) _digits->setFontSize(_digits->getFontSize() * room / _digits->getWidth());
}

}  // namespace math
