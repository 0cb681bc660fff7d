#include "tools/play/SaveTrap.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace play::saves {
namespace {

std::atomic<int> steps = 0;
int stopStep = 0;
sqlite3_vfs* beneath = nullptr;

/// A file of the VFS: its own methods, the real file beneath, which lies right after it, and whether it is watched.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool isProgress;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

/// A child's database, with its write-ahead log or journal.
bool isProgress(const char* name) {
    return name && std::string_view(name).find("/profile/profile_") != std::string_view::npos;
}

void count(sqlite3_file* file) {
    if (!reinterpret_cast<File*>(file)->isProgress) return;
    const int step = ++steps;
    if (step != stopStep) return;
    fmt::print(stderr, "zumbo-play: stopped before step {} of a progress save\n", step);
    std::fflush(stderr);
    std::raise(SIGSTOP);
}

const sqlite3_io_methods methods = {
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return realOf(file)->pMethods->xClose(realOf(file)); },
    .xRead = [](sqlite3_file* file, void* buffer, int amount,
                sqlite3_int64 offset) { return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset); },
    .xWrite =
        [](sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
            count(file);
            return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
        },
    .xTruncate =
        [](sqlite3_file* file, sqlite3_int64 size) {
            count(file);
            return realOf(file)->pMethods->xTruncate(realOf(file), size);
        },
    .xSync =
        [](sqlite3_file* file, int flags) {
            count(file);
            return realOf(file)->pMethods->xSync(realOf(file), flags);
        },
    .xFileSize = [](sqlite3_file* file,
                    sqlite3_int64* size) { return realOf(file)->pMethods->xFileSize(realOf(file), size); },
    .xLock = [](sqlite3_file* file, int lock) { return realOf(file)->pMethods->xLock(realOf(file), lock); },
    .xUnlock = [](sqlite3_file* file, int lock) { return realOf(file)->pMethods->xUnlock(realOf(file), lock); },
    .xCheckReservedLock = [](sqlite3_file* file,
                             int* out) { return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out); },
    .xFileControl =
        [](sqlite3_file* file, int operation, void* argument) {
            return realOf(file)->pMethods->xFileControl(realOf(file), operation, argument);
        },
    .xSectorSize = [](sqlite3_file* file) { return realOf(file)->pMethods->xSectorSize(realOf(file)); },
    .xDeviceCharacteristics =
        [](sqlite3_file* file) { return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file)); },
    .xShmMap =
        [](sqlite3_file* file, int region, int size, int extend, void volatile** mapped) {
            return realOf(file)->pMethods->xShmMap(realOf(file), region, size, extend, mapped);
        },
    .xShmLock = [](sqlite3_file* file, int offset, int count,
                   int flags) { return realOf(file)->pMethods->xShmLock(realOf(file), offset, count, flags); },
    .xShmBarrier = [](sqlite3_file* file) { realOf(file)->pMethods->xShmBarrier(realOf(file)); },
    .xShmUnmap = [](sqlite3_file* file,
                    int deleting) { return realOf(file)->pMethods->xShmUnmap(realOf(file), deleting); },
    .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int amount,
                 void** pointer) { return realOf(file)->pMethods->xFetch(realOf(file), offset, amount, pointer); },
    .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                   void* pointer) { return realOf(file)->pMethods->xUnfetch(realOf(file), offset, pointer); },
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* own = reinterpret_cast<File*>(file);
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    own->isProgress = isProgress(name);
    const int status = beneath->xOpen(beneath, name, own->real, flags, outFlags);
    own->base.pMethods = own->real->pMethods ? &methods : nullptr;
    return status;
}

sqlite3_vfs vfs{};

}  // namespace

void install(int stopAt) {
    if (beneath) throw std::logic_error("the save trap is installed already");
    beneath = sqlite3_vfs_find(nullptr);
    if (!beneath || beneath->iVersion < 3) throw std::runtime_error("SQLite offers no VFS to stand on");
    stopStep = stopAt;
    vfs = *beneath;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + beneath->szOsFile;
    vfs.zName = "save-trap";
    vfs.pNext = nullptr;
    vfs.xOpen = openFile;
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) throw std::runtime_error("the save trap cannot be registered");
}

int count() {
    return steps;
}

}  // namespace play::saves
