#pragma once

#include <vector>

namespace math::utils {

/// One operand.
struct OperatorProfile {};

struct OperationProfile {
    std::vector<OperatorProfile> operators;
    bool carry = false;
    bool shuffle = false;
};

struct OperatorResult {
    std::vector<int> operands;
    int value = 0;
};

struct OperationResult {
    int kind = 0;
    int value = 0;
    std::vector<int> operands;
    bool carry = false;
};

/// The interface of a generator of sums from a profile. Its generators make nothing yet: every result is empty.
class MathCreator {
public:
    static OperationResult genOperation(const OperationProfile& profile);
    /// With or without carrying, as the profile says, shuffled when it says so.
    static OperatorResult genOperator(const OperationProfile& profile);
    static OperatorResult genOperatorCarry(const OperationProfile& profile);
    static OperatorResult genOperatorWithoutCarry(const OperationProfile& profile);
    static int getRandomNumber(const OperatorProfile& profile);
    /// The decimal digits, the most significant first: [0] for 0, and none for a negative number.
    static std::vector<int> splitNumber(int number);
};

}  // namespace math::utils
