#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"

// Archives come from outside: no entry can leave the target folder, and the sizes that an archive states are not
// believed.

namespace kqhelper::utils {

/// The most that one archive may unpack to, and take to unpack, so that none holds the app. The largest of the course
/// hold some 800 entries.
struct UnzipLimits {
    std::uint64_t bytes = std::uint64_t{1} << 30;
    /// How many times what the archive's file weighs it may unpack to; 0 for as many as the cap allows. The course's
    /// archives hold pictures and sounds that are packed already, and none of its 1,391 comes to more than 1.64 times
    /// its file, while zeros or a repeated text deflate to a thousandth: so an archive that says it holds more than
    /// this is made to fill the disk, however small it came.
    std::uint64_t timesPacked = 16;
    std::uint64_t entries = 5'000;
    std::chrono::milliseconds time{20'000};
};

/// Unpacks on the calling thread, replacing files of the same names. The archive's path must name its folder.
/// The first failure is logged and gives false; the entries before it stay, and no entry is left half written.
bool unzip(const std::string& archive, const std::string& folder, UnzipLimits limits = {});

/// Unpacks into a fresh folder beside `folder`, and only once the whole archive is out puts it in the place of `folder`
/// in one rename: `folder` then holds the archive and nothing else, and a refused archive leaves it as it was. A crash
/// at any step leaves the old folder or the new one whole, and beside it a folder that removeUnpackingLeftovers takes.
bool unzipReplacing(const std::string& archive, const std::string& folder, UnzipLimits limits = {});
/// Clears what unpacking cut short by a crash left in the folder `parent`.
void removeUnpackingLeftovers(const std::string& parent);

using UnzipCallback = std::function<void(bool succeeded)>;
/// Pairs of an archive and its target folder.
using UnzipList = std::vector<std::pair<std::string, std::string>>;

/// Unpacks on a worker, and reports on the UI thread unless the owner is gone by then.
void unzipAsync(const engine::Owner& owner, std::string archive, std::string folder, UnzipCallback done);
/// unzipReplacing on a worker, likewise.
void unzipReplacingAsync(const engine::Owner& owner, std::string archive, std::string folder, UnzipCallback done);
/// Unpacks one archive after another, up to the first that fails, and reports once. An empty list reports at once.
void unzipAsync(const engine::Owner& owner, UnzipList archives, UnzipCallback done);

/// The room left for this process where the folder is, or the nearest folder above it that is there. Nothing when it
/// cannot be told.
std::optional<std::uint64_t> freeBytesAt(std::filesystem::path folder);
/// Makes freeBytesAt give this for every folder, for a test of a full disk where no small disk can be mounted;
/// nothing gives each disk's own figure again.
void pretendFreeBytes(std::optional<std::uint64_t> bytes);

/// How archives that are to be unpacked together fit, by what they say that they hold.
enum class Fit { Fits, OverCap, NoRoom };
/// Checks what the archives say that they unpack to, together, against the cap and the free room where the folder is
/// to be, and each against the times that it may come to of its file, before anything is written. It logs a misfit,
/// and notes a want of room. An archive that cannot be read counts for nothing: unpacking it fails on its own.
Fit fitTogether(const UnzipList& archives, const std::string& folder, std::uint64_t cap);

/// The first entry of an archive that is held in memory.
std::optional<std::string> unzipJson(std::string_view bytes, std::uint64_t maximumBytes = 64 << 20);

}  // namespace kqhelper::utils
