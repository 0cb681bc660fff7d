/*
 * Keeps a whole part, a numerator and a denominator, and does each sum by handing new values to
 * setFraction, which stores them and redraws. Multiplying, dividing, reducing and turning over
 * first fold the whole part into the numerator and leave a whole of 0, while adding or subtracting
 * another fraction works on wholes and parts separately. updateFraction places everything by the
 * measured widths of the digits, so it has to run after a change of value or of size.
 */
#include "quiz/content/widgets/Fraction.h"

#include <numeric>

#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;

namespace math {
namespace {

constexpr int usualSide = 200;
constexpr float digitShare = 0.36f;
constexpr Color barColor{34, 31, 127};

Label* addDigits(Node& parent) {
    Label* label = text::makeCaption(digitShare * usualSide);
    parent.addChild(label);
    return label;
}

}  // namespace

int Fraction::calculate_gcd(int a, int b) {
    return std::gcd(a, b);
}

int Fraction::calculate_lcm(int a, int b) {
    return std::lcm(a, b);
}

Fraction::Fraction()
    : _bar(Node::add<DrawNode>()),
      _wholeLabel(addDigits(*this)),
      _numeratorLabel(addDigits(*this)),
      _denominatorLabel(addDigits(*this)) {
    setAnchorPoint(anchor::center);
    setFractionSize(usualSide);
}

void Fraction::setFractionSize(int side) {
    setContentSize({side, side});
    // The digits get their new size before the update, which measures them.
    for (Label* label : {_wholeLabel, _numeratorLabel, _denominatorLabel})
        text::setCaptionSize(label, digitShare * side);
    updateFraction();
}

void Fraction::setFraction(int numerator, int denominator, int whole) {
    _numerator = numerator;
    _denominator = denominator;
    _whole = whole;
    updateFraction();
}

void Fraction::updateFraction() {
    // Gives the width that the label takes up, or 0 when it is emptied, so that a hidden part
    // claims no room below.
    const auto write = [](Label* label, int number, bool shown) {
        label->setText(shown ? std::to_string(number) : "");
        return shown ? label->getWidth() : 0;
    };
    const bool hasFraction = _numerator != 0 || _showsZero;
    // A whole of 0 is written only when there is no fraction to show, so that the value 0 still
    // appears as a digit.
    const float wholeWidth = write(_wholeLabel, _whole, _whole != 0 || !hasFraction);
    const float barWidth =
        std::max(write(_numeratorLabel, _numerator, hasFraction), write(_denominatorLabel, _denominator, hasFraction));

    const float side = getHeight();
    const float gap = wholeWidth > 0 && barWidth > 0 ? 0.1f * side : 0;
    // Centres whole, gap and bar as one group. At a side of 200, a whole 40 wide and a bar 60 wide
    // with a gap of 20 start at 40, and the bar at 100.
    const float left = (side - wholeWidth - gap - barWidth) / 2;
    const Vec2 barStart{left + wholeWidth + gap, side / 2};
    _wholeLabel->setPosition({left + wholeWidth / 2, side / 2});
    _numeratorLabel->setPosition({barStart.x + barWidth / 2, 0.775f * side});
    _denominatorLabel->setPosition({barStart.x + barWidth / 2, 0.225f * side});
    _bar->clear();
    if (hasFraction) _bar->drawSegment(barStart, barStart + Vec2{barWidth, 0}, std::max(2.f, 0.02f * side), barColor);
}

void Fraction::convertToFraction() {
    setFraction(improperNumerator(), _denominator, 0);
}

void Fraction::convertToMixedNumeral() {
    if (_denominator == 0 || _numerator <= _denominator) return;
    // 1 and 7/3 becomes 3 and 1/3: the remainder of 7 by 3 stays on top, and the quotient 2 joins
    // the whole.
    setFraction(_numerator % _denominator, _denominator, _whole + _numerator / _denominator);
}

void Fraction::reduce() {
    // The divisor would be 0 if both numbers were 0, so it is kept at 1 or more. For 1 and 2/4 it
    // is the 2 shared by 6 and 4, which gives 3/2.
    const int divisor = std::max(1, calculate_gcd(improperNumerator(), _denominator));
    setFraction(improperNumerator() / divisor, _denominator / divisor, 0);
}

void Fraction::reciprocal() {
    setFraction(_denominator, improperNumerator(), 0);
}

void Fraction::addTimes(const Fraction& other, int sign) {
    // Has to come before the sums, which divide by both denominators.
    requireSetup(_denominator != 0 && other._denominator != 0, "a fraction has the denominator 0");
    const int common = calculate_lcm(_denominator, other._denominator);
    // Each numerator is scaled up to the common denominator: 1/4 + 1/6 has the common 12, and
    // gives (3 + 2)/12.
    setFraction(_numerator * (common / _denominator) + sign * other._numerator * (common / other._denominator), common,
                _whole + sign * other._whole);
}

void Fraction::mul(Fraction* other) {
    // Once the other's whole part is folded in, its bare numerator stands for its full value: 1
    // and 1/2 multiplies as 3 over 2.
    other->convertToFraction();
    setFraction(improperNumerator() * other->_numerator, _denominator * other->_denominator, 0);
}

void Fraction::div(Fraction* other) {
    other->convertToFraction();
    setFraction(improperNumerator() * other->_denominator, _denominator * other->_numerator, 0);
}

void Fraction::add(int number) {
    // The form is kept: 2 and 1/2 plus 3 gives 5 and 1/2, but 1/2 plus 3 gives 7/2.
    if (_whole != 0) return setFraction(_numerator, _denominator, _whole + number);
    setFraction(_numerator + number * _denominator, _denominator, 0);
}

}  // namespace math
