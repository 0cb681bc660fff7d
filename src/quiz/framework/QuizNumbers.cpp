/*
 * Draws random numbers, additions and positions for quizzes in static functions that share no
 * state. isSplitOf holds the rule for an allowed split, additionsOf lists the splits that pass it,
 * and genAdditionNumber picks one of those or fails the set-up when the list is empty.
 */
#include "quiz/framework/QuizNumbers.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/framework/Placement.h"

using namespace engine;

std::vector<int> QuizNumbers::splitNumber(int number) {
    std::vector<int> digits;
    for (; number > 0; number /= 10) digits.insert(digits.begin(), number % 10);
    return digits;
}

bool QuizNumbers::isAdditionWithoutCarry(int a, int b) {
    for (; a > 0 && b > 0; a /= 10, b /= 10) {
        if (a % 10 + b % 10 > 9) return false;
    }
    return true;
}

bool QuizNumbers::isSplitOf(int first, int sum, bool carry) {
    const int second = sum - first;
    if (first < 1 || second < 1) return false;
    // The ones of a sum that ends in 9 cannot carry: they would have to make 19, and two digits
    // reach 18 at most.
    if (sum < 11 || (carry && sum % 10 == 9)) return true;
    // With a carry, 13 = 4 + 9 passes because 4 + 9 is above 9, while 13 = 1 + 12 fails on 1 + 2.
    return carry ? first % 10 + second % 10 > 9 : isAdditionWithoutCarry(first, second);
}

QuizNumbers::Addition QuizNumbers::genAdditionNumber(int sum, bool carry) {
    const std::vector<Addition> additions = additionsOf(sum, carry);
    if (additions.empty())
        math::failSetup(fmt::format("no two numbers make {} {} a carry", sum, carry ? "with" : "without"));
    return pickOne(additions);
}

std::vector<QuizNumbers::Addition> QuizNumbers::additionsOf(int sum, bool carry) {
    std::vector<Addition> additions;
    for (int first = 1; first < sum; ++first) {
        if (isSplitOf(first, sum, carry)) additions.push_back({first, sum - first, sum});
    }
    return additions;
}

std::vector<int> QuizNumbers::randomArrayIndexes(int count, int size) {
    std::vector<int> indexes(std::max(size, 0));
    std::iota(indexes.begin(), indexes.end(), 0);
    shuffleList(indexes);
    // Cutting after the shuffle makes the choice random as well as the order; a negative count
    // gives none.
    indexes.resize(std::clamp<int>(count, 0, std::ssize(indexes)));
    return indexes;
}

std::vector<Vec2> QuizNumbers::randomPositionsInRect(Size item, Rect rect, int count) {
    return math::func::scatter(item, rect, count, 1.4f);
}
