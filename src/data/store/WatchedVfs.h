// A watch on every step by which SQLite changes a file, for what must see a save happen or fail on purpose: the tests
// of a failing disk, and the player that stops inside a progress save.
#pragma once

namespace kq::db {

/// What a step does to a file.
enum class FileStep { write, truncate, sync, remove };

/// Asked before each step with the file's name; a write that it refuses fails as on a full disk, and any other step
/// as a disk error would.
using FileStepWatcher = bool (*)(const char* fileName, FileStep step);

/// Puts a VFS of that name in front of SQLite's default one, as the new default, that asks the watcher. Called again,
/// it only changes the watcher. Throws std::runtime_error when SQLite offers no VFS to stand on.
void watchFileSteps(const char* name, FileStepWatcher watcher);

}  // namespace kq::db
