/*
 * Prints levelled lines to standard error and keeps a shared list of misses. Each report goes
 * through isNew(), which records it under the mutex; only a first one goes on to logWarning() and
 * so to logLine().
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

void logLine(LogLevel level, std::string_view line) {
    static const bool verbose = std::getenv("ZUMBO_LOG") && std::string_view(std::getenv("ZUMBO_LOG")) == "debug";
    if (level < LogLevel::Warning && !verbose) return;

    // Indexed by the value of the level, so the order must match LogLevel: Warning is 2 and gives
    // "warning".
    constexpr std::string_view names[] = {"debug", "info", "warning", "error"};
    std::string text = fmt::format("{}: {}", names[static_cast<int>(level)], line);
    // A name that came from outside cannot start a line of its own, or steer the terminal.
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' '; }, ' ');
    text += '\n';
    std::fputs(text.c_str(), stderr);
}

namespace missing {
namespace {

std::mutex mutex;
std::vector<std::string> misses;

bool isNew(std::string_view kind, std::string_view name) {
    // The reason is no part of the key: a file reported missing and later damaged, with the same
    // kind and name, is logged once.
    std::string miss = fmt::format("{}: {}", kind, name);
    const std::scoped_lock lock(mutex);
    if (std::ranges::find(misses, miss) != misses.end()) return false;
    misses.push_back(std::move(miss));
    return true;
}

}  // namespace

void report(std::string_view kind, std::string_view name) {
    if (isNew(kind, name)) logWarning("missing {} \"{}\"", kind, name);
}

void reportDamaged(std::string_view kind, std::string_view name, std::string_view reason) {
    if (isNew(kind, name)) logWarning("damaged {} \"{}\": {}", kind, name, reason);
}

std::vector<std::string> list() {
    const std::scoped_lock lock(mutex);
    // The copy is made before the lock is released.
    return misses;
}

void clear() {
    const std::scoped_lock lock(mutex);
    misses.clear();
}

}  // namespace missing
}  // namespace engine
