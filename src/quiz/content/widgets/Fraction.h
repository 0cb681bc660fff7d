#pragma once

#include "engine/widgets/Layout.h"

namespace engine {
class DrawNode;
class Label;
}  // namespace engine

namespace math {

/// A fraction or a mixed numeral that does sums on itself, and always shows its value. Only reduce() reduces.
class Fraction final : public engine::Layout {
public:
    static int calculate_gcd(int a, int b);
    static int calculate_lcm(int a, int b);

    /// One over one.
    Fraction();

    void setFractionSize(int side);
    void setFraction(int numerator, int denominator, int whole);
    /// Keeps the fraction in sight when its numerator is 0, from the next change on.
    void setShowFractionAnyway(bool show) { _showsZero = show; }
    int getNumerator() const { return _numerator; }
    int getDenominator() const { return _denominator; }
    int getWhole() const { return _whole; }
    /// Redraws.
    void updateFraction();

    /// To the improper form.
    void convertToFraction();
    void convertToMixedNumeral();
    void reduce();
    void reciprocal();

    /// With a denominator of 0 these two fail the set-up.
    void add(const Fraction* other) { addTimes(*other, 1); }
    void sub(const Fraction* other) { addTimes(*other, -1); }
    /// These two bring the other to its improper form as well.
    void mul(Fraction* other);
    void div(Fraction* other);
    void add(int number);
    void sub(int number) { add(-number); }
    void mul(int number) { setFraction(improperNumerator() * number, _denominator, 0); }
    void div(int number) { setFraction(improperNumerator(), _denominator * number, 0); }

private:
    int improperNumerator() const { return _numerator + _whole * _denominator; }
    void addTimes(const Fraction& other, int sign);

    int _numerator = 1;
    int _denominator = 1;
    int _whole = 0;
    bool _showsZero = false;
    engine::DrawNode* _bar;
    engine::Label* _wholeLabel;
    engine::Label* _numeratorLabel;
    engine::Label* _denominatorLabel;
};

}  // namespace math
