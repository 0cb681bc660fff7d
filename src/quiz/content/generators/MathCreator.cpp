#include "quiz/content/generators/MathCreator.h"

#include <string>

std::vector<int> math::utils::MathCreator::splitNumber(int number) {
    std::vector<int> digits;
    if (number < 0) return digits;
    for (const char digit : std::to_string(number)) digits.push_back(digit - '0');
    return digits;
}
