#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Value;
}

/// What the app knows of the device and its clock.
namespace kqhelper::device {

/// Seconds since 1970.
std::int64_t getTime();
void setServerTime(int seconds);
/// Seconds since 1970, but never before the last time that the server reported.
int getCurrentTime();

/// Wider than 3:2.
bool isWidescreen();
/// Whether the high-resolution pictures are used. The first call on a new installation decides, and stores it.
bool isRetina();
/// What isRetina() decided on an earlier launch, from the settings as they were stored; nothing when it has not.
std::optional<bool> decidedRetina(const engine::Value& settings);
/// 1 for high resolution, 0 for normal, -1 to decide again.
void setRetina(int choice);

/// Whether the device is outside the home market.
bool isGlobal();
void setGlobal(bool global);

/// Adds up the folder's files on a worker, then raises the named event with the bytes as a std::int64_t.
void getFolderSize(std::string folder, std::string eventName);
/// Wipes every setting.
void clearUserDefaults();
/// Whether the servers can be tried. Always true: nothing asks the network first, and a request that fails says
/// itself that a server is away.
bool isInternetConnection();
/// Puts away a keyboard on the screen, where there is one.
void forceDismissKeyboard();

}  // namespace kqhelper::device
