#include "quiz/kit/Draws.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {
namespace {

void offer(Numbers& answers, int candidate, int total) {
    if (std::ssize(answers) < total && candidate >= 0 && std::ranges::count(answers, candidate) == 0)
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

Numbers withWrongAnswers(Numbers right, Numbers candidates, int total) {
    engine::shuffleList(candidates);
    for (const int candidate : candidates) offer(right, candidate, total);
    return right;
}

Numbers withEnoughWrongAnswers(Numbers right, Numbers candidates, int total) {
    const int center = right.empty() ? 0 : std::max(right.front(), 0);
    Numbers answers = withWrongAnswers(std::move(right), std::move(candidates), total);
    for (int distance = 1; std::ssize(answers) < total; ++distance) {
        offer(answers, center + distance, total);
        offer(answers, center - distance, total);
    }
    return answers;
}

}  // namespace kit
