#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace math {

/// An activity asks for something that cannot be had: more pictures than it holds, an empty range of numbers, a maze
/// that does not fit its grid. The quiz factory catches it, logs the reason and yields no quiz.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void failSetup(const std::string& reason) {
    throw SetupError(reason);
}

/// Fails the set-up unless the condition holds.
inline void requireSetup(bool condition, std::string_view reason) {
    if (!condition) failSetup(std::string(reason));
}

}  // namespace math
