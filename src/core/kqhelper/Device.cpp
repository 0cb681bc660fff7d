/*
 * Answers questions about the device and its clock, and keeps the lasting answers in the user
 * settings. The server's time, the picture resolution and the market are each stored under a key
 * of their own and read back through TWDefault. The resolution is worked out once, then served
 * from the store until it is set to undecided. The folder measurement is the one answer that
 * arrives later, as an event.
 */
#include "core/kqhelper/Device.h"

#include <chrono>

#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "engine/backend/Display.h"
#include "platform/Platform.h"

using namespace engine;

namespace kqhelper::device {
namespace {

constexpr std::string_view serverTimeKey = "key.user.server.time";
constexpr std::string_view globalKey = "key.user.device.global";
constexpr std::string_view retinaKey = "key.user.device.retina";
constexpr int undecided = -1;
constexpr int lastLowResolutionYear = 2013;

/// Owns the measurements, which no screen does: their answers are events.
struct FolderMeasurer : Owner {};

}  // namespace

std::int64_t getTime() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

void setServerTime(int seconds) {
    TWDefault::getInstance()->setIntegerForKey(serverTimeKey, seconds);
}

// The later of the two clocks wins: with a device at 1000 and a stored server time of 1500 the
// answer is 1500, until the device's clock passes it.
int getCurrentTime() {
    return std::max(static_cast<int>(getTime()), TWDefault::getInstance()->getIntegerForKey(serverTimeKey));
}

// The comparison is strict: 960 by 640 is exactly 1.5 and does not count as wide.
bool isWidescreen() {
    return visibleSize().width / visibleSize().height > 1.5f;
}

// Reads the same key as isRetina() but neither decides nor stores, so it can be asked of settings
// that are not the running app's. A number other than 1 and -1 counts as normal resolution.
std::optional<bool> decidedRetina(const Value& settings) {
    const Value& choice = settings[retinaKey];
    if (!choice.isNumber() || choice.asInt() == undecided) return std::nullopt;
    return choice.asInt() == 1;
}

bool isRetina() {
    const int choice = TWDefault::getInstance()->getIntegerForKey(retinaKey, undecided);
    if (choice != undecided) return choice == 1;
    // Both must hold: a display taller than the design, and a device class of 2014 or later. A
    // tall display on an older device gets the normal pictures.
    const bool retina = Runtime::current().display().getPixelSize().height > designHeight &&
                        kq::PlatformConfig::getInstance()->getDeviceYearClass() > lastLowResolutionYear;
    // Stored at once, so that later calls and launches keep to the same set of pictures.
    setRetina(retina ? 1 : 0);
    return retina;
}

void setRetina(int choice) {
    TWDefault::getInstance()->setIntegerForKey(retinaKey, choice);
}

bool isGlobal() {
    return TWDefault::getInstance()->getBoolForKey(globalKey);
}

void setGlobal(bool global) {
    TWDefault::getInstance()->setBoolForKey(globalKey, global);
}

void getFolderSize(std::string folder, std::string eventName) {
    // Both strings are moved into the callbacks, because this function returns before the worker
    // has finished.
    runOnWorker(
        shared<FolderMeasurer>(), [folder = std::move(folder)] { return files::folderSize(folder); },
        [eventName = std::move(eventName)](std::int64_t bytes) { events::emit(eventName, bytes); });
}

void clearUserDefaults() {
    kq::PlatformConfig::getInstance()->clearUserDefaults();
}

bool isInternetConnection() {
    return platform::device().isOnline();
}

void forceDismissKeyboard() {
    kq::PlatformConfig::getInstance()->forceDismissKeyboard();
}

}  // namespace kqhelper::device
