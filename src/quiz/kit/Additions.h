// Additions drawn from a range of sums, with the conditions that quizzes put on their addends.
#pragma once

#include <string_view>

#include "quiz/framework/QuizNumbers.h"
#include "quiz/kit/Draws.h"

namespace kit {

/// How many digits the two addends have: any, as many as each other, or not.
enum class Lengths { any, same, different };
/// "same_length", "diff_length", or any other text for any.
Lengths lengthsNamed(std::string_view text);

/// One of the additions whose sum is in the range, split as genAdditionNumber splits it, with addends of the lengths
/// asked for, and with `splitAgain` a larger addend that can itself be split so. Fails the set-up when there is none.
QuizNumbers::Addition drawAddition(Range sums, bool carry, Lengths lengths = Lengths::any, bool splitAgain = false);

}  // namespace kit
