/*
 * Draws numbers and fills up lists of answers. Wrong answers go through offer, which leaves the
 * right ones at the front and appends only what is new, large enough and still needed.
 */
#include "quiz/kit/Draws.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {
namespace {

// A refused candidate is dropped in silence, so a caller that must reach the total has to look at
// the size itself.
void offer(Numbers& answers, int candidate, int total, int least = 0) {
    if (std::ssize(answers) < total && candidate >= least && std::ranges::count(answers, candidate) == 0)
        answers.push_back(candidate);
}

}  // namespace

Numbers numbersIn(Range range) {
    return countFrom(range.minimum, 1, range.maximum - range.minimum + 1);
}

Numbers countFrom(int first, int step, int count) {
    Numbers numbers;
    for (int i = 0; i < count; ++i) numbers.push_back(first + step * i);
    return numbers;
}

int drawWhere(Range range, const std::function<bool(int)>& fits) {
    Numbers valid = numbersIn(range);
    std::erase_if(valid, std::not_fn(fits));
    math::requireSetup(!valid.empty(), "no number of its range can be used");
    return engine::pickOne(valid);
}

Numbers nearNumbers(const Numbers& values, std::initializer_list<int> steps) {
    Numbers near;
    for (const int value : values) {
        for (const int step : steps) near.push_back(value + step);
    }
    return near;
}

// Right answers are never cut: when there are already `total` of them or more, they come back as
// they are.
Numbers withWrongAnswers(Numbers right, Numbers candidates, int total) {
    engine::shuffleList(candidates);
    for (const int candidate : candidates) offer(right, candidate, total);
    return right;
}

Numbers withEnoughWrongAnswers(Numbers right, Numbers candidates, int total, int least) {
    const int center = right.empty() ? least : std::max(right.front(), least);
    // Done here because withWrongAnswers itself refuses only negative candidates.
    std::erase_if(candidates, [&](int candidate) { return candidate < least; });
    Numbers answers = withWrongAnswers(std::move(right), std::move(candidates), total);
    // Walks outwards from the centre. With no candidates, {1} filled to 4 with a least of 0 gains
    // 2, 0 and 3. The numbers above the centre fill the list even when those below are refused.
    for (int distance = 0; std::ssize(answers) < total; ++distance) {
        offer(answers, center + distance, total, least);
        offer(answers, center - distance, total, least);
    }
    return answers;
}

}  // namespace kit
