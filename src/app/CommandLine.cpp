/*
 * Reads a window size written as two numbers around an x, and strips the app's scheme from a link
 * that the desktop hands over.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {
namespace {

std::optional<int> parseSide(std::string_view text) {
    // Stays 0 for an empty text or a number too big for an int, and the range below refuses 0.
    // Text after the digits, as in "768px", fails the comparison with the end.
    int pixels = 0;
    const char* end = text.data() + text.size();
    const bool isNumber = std::from_chars(text.data(), end, pixels).ptr == end;
    return isNumber && pixels >= 240 && pixels <= 8192 ? std::optional(pixels) : std::nullopt;
}

}  // namespace

std::optional<engine::Size> parseWindowSize(std::string_view text) {
    const auto cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = parseSide(text.substr(0, cross));
    const auto height = parseSide(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return engine::Size{*width, *height};
}

std::string linkFromDesktop(std::string_view link) {
    constexpr std::string_view scheme = "zumbo-math:";
    if (link.starts_with(scheme)) link.remove_prefix(scheme.size());
    return std::string(link);
}

}  // namespace app
