#pragma once

namespace engine::files {

/// What the file layer does to the disk when it replaces a file, in order.
enum class DiskStep { Write, Sync, Rename, SyncFolder };

/// Asked before each step; when it says no, the step fails as a full or broken disk would. Null lets all go ahead.
/// It is for tests, which must set it while no other thread writes.
using DiskGate = bool (*)(DiskStep step);
void setDiskGate(DiskGate gate);

}  // namespace engine::files
