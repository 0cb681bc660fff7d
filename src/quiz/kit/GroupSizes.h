// How many things each group or kind holds, for the quizzes that ask which has more, and who is right.
#pragma once

#include "core/Json.h"
#include "quiz/kit/Draws.h"

namespace kit {

/// What a question asks of the sizes. `asMany`: whether the first has as many as the second.
enum class SizeRule { equal, more, less, asMany };

/// The sizes of the groups, and the answer: the group with the most or the fewest, or for `equal` and `asMany` 0 (yes)
/// or 1 (no).
struct Sizes {
    Numbers sizes;
    int right = 0;
};

/// Sizes near one another in the range: with `more` and `less` all differ and stand in random order; with `equal` and
/// `asMany` there are two, alike half of the time, and under `asMany` the first is the smaller when they differ.
/// Fails the set-up when the range cannot give so many.
Sizes drawSizes(SizeRule rule, int groups, Range range);

/// The answer for sizes that are given: as drawSizes says, and for a yes or no on `more` or `less`, yes when the first
/// has the most or the fewest.
int rightFor(SizeRule rule, const Numbers& sizes);
/// The group of the answer, read as yes (0) or no (1) about the first group.
int asYesOrNo(SizeRule rule, int right);

}  // namespace kit
