#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::files {

/// A write that failed because the disk, or the user's share of it, is full.
struct Shortage {
    /// What was being written.
    std::string path;
    /// The room that the whole of it needed, in bytes.
    std::int64_t neededBytes = 0;
};

/// Whether an errno says that the disk has no room.
bool isShortage(int error);
/// Notes one, from any thread, for the next screen that tells of a failure to say so.
void reportShortage(Shortage shortage);
/// The last one noted since the last call.
std::optional<Shortage> takeShortage();

}  // namespace engine::files
