#pragma once

#include <cerrno>

namespace engine::files {

/// What the file layer does to the disk when it replaces a file, in order.
enum class DiskStep { Write, Sync, Rename, SyncFolder };

/// Asked before each step; when it says no, the step fails as a full or broken disk would, with `error` in errno.
/// Null lets all go ahead. It is for tests, which must set it while no other thread writes. The writes of a download
/// pass through it too.
using DiskGate = bool (*)(DiskStep step);
void setDiskGate(DiskGate gate, int error = EIO);
/// False, with errno set, when the gate fails this step.
bool mayTake(DiskStep step);

}  // namespace engine::files
