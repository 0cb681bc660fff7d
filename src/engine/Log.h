#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one line to standard error, from any thread. Debug and Info lines are shown only with ZUMBO_LOG=debug.
void logLine(LogLevel level, std::string_view line);

template <class... Arguments>
void logDebug(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    logLine(LogLevel::Debug, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void logInfo(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    logLine(LogLevel::Info, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void logWarning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    logLine(LogLevel::Warning, fmt::format(format, std::forward<Arguments>(arguments)...));
}
template <class... Arguments>
void logError(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    logLine(LogLevel::Error, fmt::format(format, std::forward<Arguments>(arguments)...));
}

/// The record of what was asked for and could not be had, so that tests can fail on it.
namespace missing {

/// Logs and records a miss once. `kind` is a word such as "picture", "sound", "node", "sequence" or "text".
void report(std::string_view kind, std::string_view name);
/// The same for a file that is there but cannot be used.
void reportDamaged(std::string_view kind, std::string_view name, std::string_view reason);
/// The misses so far, each as "kind: name".
std::vector<std::string> list();
void clear();

}  // namespace missing
}  // namespace engine
