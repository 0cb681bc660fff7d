#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace kq {

/// The whole number with which the text begins, after any white space. Nothing when there is none, or it is too big.
inline std::optional<int> leadingInt(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (text.starts_with('+')) text.remove_prefix(1);
    int number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() ? std::optional(number) : std::nullopt;
}

}  // namespace kq
