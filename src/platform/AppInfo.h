#pragma once

#include <string>

namespace platform {

constexpr const char* appName = "Zumbo Math";
/// The name of the program, and of its data folder.
constexpr const char* packageName = "zumbo-math";

std::string appVersion();

}  // namespace platform
