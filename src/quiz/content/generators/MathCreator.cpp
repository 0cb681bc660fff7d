/*
 * Passes a profile on to one of two operand generators and splits numbers into digits.
 * `genOperation` wraps the result of `genOperator`, which chooses by `carry`.
 */
#include "quiz/content/generators/MathCreator.h"

#include "engine/Random.h"

namespace math::utils {

OperationResult MathCreator::genOperation(const OperationProfile& profile) {
    OperatorResult made = genOperator(profile);
    return {.kind = 0, .value = made.value, .operands = std::move(made.operands), .carry = profile.carry};
}

OperatorResult MathCreator::genOperator(const OperationProfile& profile) {
    OperatorResult made = profile.carry ? genOperatorCarry(profile) : genOperatorWithoutCarry(profile);
    // Only the operands change places; `value` stays as it was made.
    if (profile.shuffle) engine::shuffleList(made.operands);
    return made;
}

OperatorResult MathCreator::genOperatorCarry(const OperationProfile& /*profile*/) {
    return {};
}

OperatorResult MathCreator::genOperatorWithoutCarry(const OperationProfile& /*profile*/) {
    return {};
}

int MathCreator::getRandomNumber(const OperatorProfile& /*profile*/) {
    return 0;
}

std::vector<int> MathCreator::splitNumber(int number) {
    if (number < 0) return {};
    // The loop below would not run for 0 and would give no digit.
    if (number == 0) return {0};
    std::vector<int> digits;
    // The last digit comes off first, so each goes in front: 305 gives [5], [0, 5], [3, 0, 5].
    for (; number > 0; number /= 10) digits.insert(digits.begin(), number % 10);
    return digits;
}

}  // namespace math::utils
