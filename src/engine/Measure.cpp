/*
 * Reads the system's clocks as nanoseconds, and hands one line of them to a measuring program
 * through a descriptor named in the environment.
 */
#include "engine/Measure.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace engine {
namespace {

std::chrono::nanoseconds readClock(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

std::chrono::nanoseconds threadProcessorTime() {
    return readClock(CLOCK_THREAD_CPUTIME_ID);
}

std::chrono::nanoseconds processProcessorTime() {
    return readClock(CLOCK_PROCESS_CPUTIME_ID);
}

void reportFirstPicture() {
    const char* named = std::getenv(firstPictureVariable);
    if (!named) return;
    const std::string_view text(named);
    int descriptor = -1;
    // The whole text must be a number: "7" is taken, while "7x" stops before its end and is
    // refused, as is an empty text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), descriptor);
    // The standard streams are never taken for it.
    if (error != std::errc() || end != text.data() + text.size() || descriptor <= STDERR_FILENO) return;
    const std::string line = std::to_string(readClock(CLOCK_MONOTONIC).count()) + " " +
                             std::to_string(readClock(CLOCK_PROCESS_CPUTIME_ID).count()) + "\n";
    [[maybe_unused]] const ssize_t written = write(descriptor, line.data(), line.size());
    // After this the number may be given to another file, which is why a second call must not
    // follow.
    close(descriptor);
}

}  // namespace engine
