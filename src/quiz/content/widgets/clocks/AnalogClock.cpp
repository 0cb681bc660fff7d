/*
 * Shows a time by turning three hand pictures about the centre of the dial, and can cover one
 * number with a mask that bears a question mark. ClockBase keeps the time, and the overrides here
 * call it first and then bring the pictures into line. Sizes and places are set in setClockSize,
 * which the constructor calls last because it touches every piece.
 */
#include "quiz/content/widgets/clocks/AnalogClock.h"

#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;

namespace math {
namespace {

constexpr float degreesAnHour = 30;
constexpr float degreesAMinute = 6;

}  // namespace

AnalogClock::AnalogClock(int style)
    : ClockBase("analog", style, styleCount),
      _mask(addPiece("mask_number", 21)),
      _hourHand(addPiece("hour", 22)),
      _minuteHand(addPiece("minute", 23)),
      _secondHand(addPiece("second", 24)) {
    // The mask turns about its foot, which sits at the centre of the dial, so its far end swings
    // round to the number to cover.
    _mask->setAnchorPoint(anchor::bottom);
    _mask->setVisible(false);
    _maskMark = widget::addText(*_mask, "?", 1, {}, 1);
    setClockSize(usualSide);
}

Node* AnalogClock::addPiece(const std::string& name, int z) {
    Node* piece = widget::addPicture(*this, "clock/analog/" + name + ".png", {}, z);
    piece->setName(name);
    return piece;
}

void AnalogClock::setClockSize(int side) {
    ClockBase::setClockSize(side);
    _mask->setContentSize({0.152f * side, 0.363f * side});
    _mask->setPosition(getContentSize().center());
    // The mask's disc lies at its far end.
    const Size mask = _mask->getContentSize();
    _maskMark->setFontSize(0.12f * side);
    // The disc is as wide as the mask, so its centre lies half a width below the top: at a side of
    // 200 the mask is 30.4 by 72.6, and the mark sits 57.4 up.
    _maskMark->setPosition({mask.width / 2, mask.height - mask.width / 2});
    for (Node* hand : {_hourHand, _minuteHand, _secondHand}) {
        hand->setContentSize(getHandSize());
        hand->setPosition(getContentSize().center());
    }
}

void AnalogClock::setTime(int hour, int minute) {
    ClockBase::setTime(hour, minute);
    _minuteHand->setRotation(getMinute() * degreesAMinute);
    // The hour hand creeps on with the minutes: 3:30 gives 3.5 * 30 = 105 degrees. The remainder
    // brings 12 to 0 and 15 to 3.
    _hourHand->setRotation((getHour() % 12 + getMinute() / 60.f) * degreesAnHour);
}

void AnalogClock::setMissingTime() {
    ClockBase::setMissingTime();
    hideHand(Hand::Hour);
    hideHand(Hand::Minute);
}

void AnalogClock::showMissingTime() {
    ClockBase::showMissingTime();
    showHand(Hand::Hour);
    showHand(Hand::Minute);
}

std::vector<Node*> AnalogClock::nodesOf(Hand hand) const {
    // The second hand has no entry of its own in Hand, and comes and goes with the minute hand.
    return hand == Hand::Hour ? std::vector{_hourHand} : std::vector{_minuteHand, _secondHand};
}

void AnalogClock::hideHand(Hand hand) {
    for (Node* node : nodesOf(hand)) node->setVisible(false);
}

void AnalogClock::showHand(Hand hand) {
    for (Node* node : nodesOf(hand)) {
        node->setVisible(true);
        node->setOpacity(0);
        node->run(fadeIn(0.25f));
    }
}

void AnalogClock::setMissingNumber(int number) {
    // A number off the dial counts as 12, whose 360 degrees point straight up. 3 gives 90.
    const float angle = (number >= 1 && number <= 12 ? number : 12) * degreesAnHour;
    _mask->setVisible(true);
    _mask->setRotation(angle);
    // The mark is the mask's child and turns with it, so the opposite turn keeps the question mark
    // upright.
    _maskMark->setRotation(-angle);
}

void AnalogClock::showMissingNumber() {
    _mask->stopAllActions();
    _mask->setVisible(false);
}

}  // namespace math
