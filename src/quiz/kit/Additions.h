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

/// How the numbers of a sum written in a column are drawn: any split of a sum in the range, a double, addends of the
/// same or of different lengths, or whole tens.
enum class ColumnNumbers { free, doubles, sameLength, differentLength, tens };
/// "free", "double", "same_length", "diff_length", and any other text for whole tens.
ColumnNumbers columnNumbersNamed(std::string_view text);
/// An addition of the mode whose sum is in the range: a sum below 3 is 2, a double is half of one, and whole tens are
/// ten times an addition of the range's tens. Addends of lengths alike or unlike do without a sum that ends in 9 when
/// they carry, or in 0 when they do not. Fails the set-up when there is none.
QuizNumbers::Addition drawColumnAddition(ColumnNumbers mode, Range sums, bool carry);

}  // namespace kit
