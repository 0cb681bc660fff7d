#pragma once

#include <vector>

#include "engine/Geometry.h"

/// The arithmetic and the random draws of quizzes. Math_Quiz inherits them, so a quiz type calls them by name.
struct QuizNumbers {
    struct Addition {
        int first;
        int second;
        int sum;
    };

    /// The digits, most significant first; none for 0 and below.
    static std::vector<int> splitNumber(int number);
    static bool isAdditionWithoutCarry(int a, int b);
    /// Two positive addends whose ones carry, or that carry nowhere. Any split serves a sum below 11, and a carry
    /// asked of a sum that ends in 9. Fails the set-up when there is no such split: below 2, or 100 without a carry.
    static Addition genAdditionNumber(int sum, bool carry);
    /// Every split that genAdditionNumber draws from, in rising order of the first addend.
    static std::vector<Addition> additionsOf(int sum, bool carry);
    /// Whether first + (sum - first) is one of them.
    static bool isSplitOf(int first, int sum, bool carry);

    /// So many different indexes below `size` in random order, or all of them when there are fewer.
    static std::vector<int> randomArrayIndexes(int count, int size);
    /// Centres for items inside the rectangle, as far apart as they can be found.
    static std::vector<engine::Vec2> randomPositionsInRect(engine::Size item, engine::Rect rect, int count);
};
