// What the sorting quizzes work out before anything is shown: how many things each set holds, and which numbers go
// together.
#pragma once

#include <vector>

#include "quiz/kit/Draws.h"

namespace kit {

/// One number from each list of choices, so that they add up to a total in the range. Each is drawn among the
/// choices that still leave the total within reach. Empty when no choice of them can.
Numbers drawSummingTo(const std::vector<Numbers>& choices, Range total);

/// The rules by which numbers are sorted.
enum class NumberSort { oddEven, tens, placeValue };

/// Whether a number goes in the group of the reference number: both odd or both even; both multiples of ten or
/// neither; the digit in the ones place of both or of neither (numbers of 100 or more go together).
bool sortsWith(NumberSort sort, int digit, int reference, int number);

/// The two-digit numbers with the digit in that place and a different digit in the other, in rising order.
Numbers withDigitIn(int digit, bool tensPlace);

/// So many different numbers of the range that are not multiples of ten, in random order. Fails the set-up when the
/// range holds too few.
Numbers drawNonTens(Range range, int count);

}  // namespace kit
