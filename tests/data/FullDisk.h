#pragma once

#include <atomic>
#include <string_view>

#include "data/store/WatchedVfs.h"

/// While `isFull` is set, every write to a child's database fails as on a full disk. In place before any database
/// opens; what the file layer writes, as the spare file, is left alone.
namespace fulldisk {

inline std::atomic<bool> isFull = false;

inline const bool isWatching =
    (kq::db::watchFileSteps("full-disk",
                            [](const char* name, kq::db::FileStep step) {
                                return !isFull || step != kq::db::FileStep::write || !name ||
                                       std::string_view(name).find("/profile_") == std::string_view::npos;
                            }),
     true);

}  // namespace fulldisk
