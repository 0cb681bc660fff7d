#pragma once

#include <cstdint>
#include <string>

#include "app/Application.h"

namespace app {

/// The room on the data folder's disk that a start needs: the stores open, and what waited to be saved fits.
inline constexpr std::uint64_t roomToStart = 1'000'000;

/// How much more room the disk of the folder needs for a start; 0 when it has enough, or when that cannot be told.
std::uint64_t roomMissingToStart(const std::string& dataFolder);

/// Launches the app on a running engine as Application::launch does, once its data folder's disk has the room. Until
/// then it shows, in the language last chosen, that the disk is too full to open the children's data, and how much
/// room to make; it looks again every few seconds and at "Try again".
void launchWhenThereIsRoom(LaunchOptions options);

/// On a running engine whose own data lie elsewhere: shows, in the language last chosen in `dataFolder`, that the
/// folder cannot be written, and which it is; it looks again every few seconds and at "Try again", and runs
/// `onWritable` once it can be written. The folder is only read meanwhile.
void waitUntilWritable(const std::string& dataFolder, engine::Callback onWritable);

}  // namespace app
