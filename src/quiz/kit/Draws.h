// Random numbers for quizzes. Each draw is made from a list of the valid cases, so none can hang.
#pragma once

#include <functional>
#include <vector>

#include "core/Json.h"

namespace kit {

using math::JSON::Range;
using Numbers = std::vector<int>;

/// In rising order; none when the minimum is above the maximum.
Numbers numbersIn(Range range);
/// So many numbers: first, first + step, and so on.
Numbers countFrom(int first, int step, int count);

/// One number of the range that fits. Fails the set-up when none does.
int drawWhere(Range range, const std::function<bool(int)>& fits);

/// Each value moved by each step, in that order: the wrong answers that lie near the right ones.
Numbers nearNumbers(const Numbers& values, std::initializer_list<int> steps);

/// The right answers, followed by wrong ones from the candidates until there are `total` or the candidates run out.
/// The wrong ones are in random order, are not negative, and differ from one another and from the right ones.
Numbers withWrongAnswers(Numbers right, Numbers candidates, int total);
/// The same, but there are always `total`: the numbers nearest to the first right one make up for what is lacking,
/// none of them below `least` (a type whose wrong answers are never 0 gives 1).
Numbers withEnoughWrongAnswers(Numbers right, Numbers candidates, int total, int least = 0);

}  // namespace kit
