// Additions drawn from a range of sums, with the conditions that quizzes put on their addends.
#pragma once

#include <string_view>

#include "quiz/framework/QuizNumbers.h"
#include "quiz/kit/Draws.h"

namespace kit {

/// How many digits the two addends have: any, as many as each other, or not.
enum class Lengths { any, same, different };
/// "same_length", "diff_length", or "random" and any other text for any; an unknown word is named in a warning.
Lengths readLengths(const Json& options, const math::JSON::Path& path);

/// One of the additions whose sum is in the range, split as genAdditionNumber splits it, with addends of the lengths
/// asked for, and with `splitAgain` a larger addend that can itself be split so. Fails the set-up when there is none.
/// Addends of asked lengths never come of a sum that ends in 9 with carrying, which no carrying reaches, nor of one
/// that ends in 0 without, whose ones add up to nothing.
QuizNumbers::Addition drawAddition(Range sums, bool carry, Lengths lengths = Lengths::any, bool splitAgain = false);

/// How a quiz makes its addition from a range of sums.
enum class NumberMode {
    /// Any split: drawAddition.
    split,
    /// Addends as long as each other, or not.
    sameLengths,
    differentLengths,
    /// n + n.
    doubles,
    /// n + n, with n from half the least to half the most of the range, rounded down: 5..10 doubles 2 to 5.
    halvedDoubles,
    /// 0 + s.
    zeroFirst,
    /// s + 0.
    zeroSecond,
    /// Whole tens split into whole tens, such as 30 + 40 = 70.
    tens,
    /// Tens and ones: 10n + m, with n from 1 and m from 1 to 9, such as 40 + 7 = 47.
    tensAndOnes,
};

/// An addition of the mode whose sum is in the range, each valid one with a chance. The carry counts in the modes that
/// split (in the tens, for whole tens). Fails the set-up when the range has none.
QuizNumbers::Addition drawAddition(NumberMode mode, Range sums, bool carry);

}  // namespace kit
