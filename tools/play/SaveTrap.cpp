/*
 * Numbers the file steps on progress databases from 1 and, at the number that install was given,
 * prints a message and raises SIGSTOP.
 */
#include "tools/play/SaveTrap.h"

#include <fmt/core.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "data/store/WatchedVfs.h"

namespace play::saves {
namespace {

std::atomic<int> steps = 0;
int stopStep = 0;

/// A child's database, with its write-ahead log or journal.
bool isProgress(const char* name) {
    return name && std::string_view(name).find("/profile/profile_") != std::string_view::npos;
}

bool countStep(const char* name, kq::db::FileStep step) {
    if (step == kq::db::FileStep::remove || !isProgress(name)) return true;
    const int number = ++steps;
    // Counting starts at 1, so with stopStep at 0 the steps are just counted.
    if (number != stopStep) return true;
    fmt::print(stderr, "zumbo-play: stopped before step {} of a progress save\n", number);
    std::fflush(stderr);
    std::raise(SIGSTOP);
    return true;
}

}  // namespace

void install(int stopAt) {
    // Set before countStep is registered, so that the callback finds it in place from its first
    // step.
    stopStep = stopAt;
    kq::db::watchFileSteps("save-trap", countStep);
}

int count() {
    return steps;
}

}  // namespace play::saves
