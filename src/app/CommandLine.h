#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.h"

namespace app {

/// The exit status of a program that was given a bad argument.
constexpr int badArgumentStatus = 2;

/// Reads a window size such as "1366x768". None unless both sides lie between 240 and 8192 pixels.
std::optional<engine::Size> parseWindowSize(std::string_view text);

/// The desktop hands a worksheet link to the app as "zumbo-math:" followed by the link; any other is taken as it is.
std::string linkFromDesktop(std::string_view link);

}  // namespace app
