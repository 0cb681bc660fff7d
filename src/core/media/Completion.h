#pragma once

#include <concepts>
#include <functional>

/// A callback that may be empty, and may take either these arguments or none.
template <class... Arguments>
class Completion {
public:
    Completion() = default;
    Completion(std::nullptr_t) {}
    template <class Function>
    requires std::invocable<Function&, Arguments...> || std::invocable<Function&> Completion(Function function) {
        if constexpr (std::invocable<Function&, Arguments...>) {
            _function = std::move(function);
        } else if (std::function<void()> plain = std::move(function)) {
            _function = [plain = std::move(plain)](Arguments...) { plain(); };
        }
    }

    /// The function may replace or destroy this completion.
    void operator()(Arguments... arguments) const {
        if (const auto function = _function) function(arguments...);
    }

private:
    std::function<void(Arguments...)> _function;
};
