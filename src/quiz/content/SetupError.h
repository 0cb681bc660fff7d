#pragma once

#include <stdexcept>

namespace math {

/// An activity asks for something that cannot be had: more pictures than it holds, an empty range of numbers, a maze
/// that does not fit its grid. The quiz factory catches it, logs the reason and yields no quiz.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace math
