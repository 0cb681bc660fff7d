/*
 * Draws and compares plain numbers for sorting. The summing draw takes two passes: a table filled
 * from the last list back to the first, then a draw forwards that reads it, so a pick never has to
 * be undone.
 */
#include "quiz/kit/Sorting.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {

Numbers drawSummingTo(const std::vector<Numbers>& choices, Range total) {
    if (total.maximum < total.minimum || total.maximum < 0) return {};
    const int most = total.maximum;
    // reachable[i][s]: whether choices i and after can add up to s.
    std::vector<std::vector<char>> reachable(choices.size() + 1, std::vector<char>(most + 1, 0));
    for (int s = std::max(total.minimum, 0); s <= most; ++s) reachable.back()[s] = 1;
    // Here s is the sum before list i. For lists {2, 5} and {3} with a total of 5, row 1 marks
    // only 2, so row 0 marks 0 by way of the 2.
    for (int i = static_cast<int>(choices.size()) - 1; i >= 0; --i) {
        for (int s = 0; s <= most; ++s) {
            for (const int choice : choices[i]) {
                if (choice >= 0 && s + choice <= most && reachable[i + 1][s + choice]) {
                    reachable[i][s] = 1;
                    break;
                }
            }
        }
    }
    if (!reachable.front()[0]) return {};
    Numbers drawn;
    int sum = 0;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        Numbers fitting = choices[i];
        // The first two tests keep the index inside the row. At least one choice stays, because
        // the sum so far is marked in row i.
        std::erase_if(fitting, [&](int c) { return c < 0 || sum + c > most || !reachable[i + 1][sum + c]; });
        sum += drawn.emplace_back(engine::pickOne(fitting));
    }
    return drawn;
}

bool sortsWith(NumberSort sort, int digit, int reference, int number) {
    switch (sort) {
        case NumberSort::oddEven: return reference % 2 == number % 2;
        case NumberSort::tens: return (reference % 10 == 0) == (number % 10 == 0);
        case NumberSort::placeValue:
            if (reference >= 100 || number >= 100) return reference >= 100 && number >= 100;
            return (reference % 10 == digit) == (number % 10 == digit);
    }
    return false;
}

Numbers withDigitIn(int digit, bool tensPlace) {
    Numbers numbers;
    for (int other = 1; other <= 9; ++other) {
        // Starting at 1 leaves out the zero: 3 in the tens place gives 31, 32 and 34 to 39.
        if (other != digit) numbers.push_back(tensPlace ? 10 * digit + other : 10 * other + digit);
    }
    return numbers;
}

Numbers drawNonTens(Range range, int count) {
    Numbers others = numbersIn(range);
    std::erase_if(others, [](int n) { return n % 10 == 0; });
    // Must come before the resize, which would fill a short list up with zeros.
    math::requireSetup(std::ssize(others) >= count, "its range has too few numbers that are not tens");
    engine::shuffleList(others);
    others.resize(count);
    return others;
}

}  // namespace kit
