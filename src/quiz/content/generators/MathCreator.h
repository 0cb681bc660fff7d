#pragma once

#include <vector>

namespace math::utils {

/// Arithmetic that quizzes share. The numbers of sums and differences are drawn by the quiz framework.
class MathCreator {
public:
    /// The decimal digits, highest place first; none for a negative number.
    static std::vector<int> splitNumber(int number);
};

}  // namespace math::utils
