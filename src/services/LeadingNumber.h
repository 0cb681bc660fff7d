#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace services {

/// The whole number at the start of a text, after any blanks. None when there is none, or it does not fit.
inline std::optional<int> leadingNumber(const std::string& text) {
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || !std::in_range<int>(number)) return std::nullopt;
    return static_cast<int>(number);
}

}  // namespace services
