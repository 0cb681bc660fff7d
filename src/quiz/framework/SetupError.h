#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace math {

/// An activity cannot be played as its files describe it. Thrown at any depth of a quiz's set-up;
/// Math_Quiz::createQuiz catches it, logs the reason and yields no quiz.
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
