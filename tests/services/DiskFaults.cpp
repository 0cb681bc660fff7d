#include "tests/services/DiskFaults.h"

#include <atomic>
#include <stdexcept>

#include "data/store/WatchedVfs.h"
#include "engine/detail/DiskFaults.h"

namespace {

std::atomic<bool> isArmed = false;
std::atomic<int> stepCount = 0;
std::atomic<int> failingStep = 0;
std::atomic<bool> failsFromThenOn = false;

/// Counts a step, and says whether it goes ahead.
bool takeStep() {
    if (!isArmed) return true;
    const int number = ++stepCount;
    const int failing = failingStep;
    const bool fails = failing > 0 && (number == failing || (failsFromThenOn && number > failing));
    return !fails;
}

// In place before any database opens, so that every one of them can be failed.
const bool isWatching =
    (kq::db::watchFileSteps("failing", [](const char*, kq::db::FileStep) { return takeStep(); }), true);

}  // namespace

DiskFaults::DiskFaults(int failing, Mode mode) {
    if (!isWatching) throw std::runtime_error("the failing VFS is not registered");
    stepCount = 0;
    failingStep = failing;
    failsFromThenOn = mode == Mode::FromThenOn;
    isArmed = true;
    engine::files::setDiskGate([](engine::files::DiskStep) { return takeStep(); });
}

DiskFaults::~DiskFaults() {
    engine::files::setDiskGate(nullptr);
    isArmed = false;
}

int DiskFaults::steps() const {
    return stepCount;
}
