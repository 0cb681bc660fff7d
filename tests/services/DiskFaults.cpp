#include "tests/services/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

#include "engine/detail/DiskFaults.h"

namespace {

std::atomic<bool> isArmed = false;
std::atomic<int> stepCount = 0;
std::atomic<int> failingStep = 0;
std::atomic<bool> failsFromThenOn = false;
std::atomic<bool> failed = false;

/// Counts a step, and says whether it goes ahead.
bool takeStep() {
    if (!isArmed) return true;
    const int number = ++stepCount;
    const int failing = failingStep;
    const bool fails = failing > 0 && (number == failing || (failsFromThenOn && number > failing));
    if (fails) failed = true;
    return !fails;
}

/// A file of the VFS: its own methods, and the real file of the VFS beneath, which lies right after it.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* beneath = nullptr;

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

const sqlite3_io_methods methods = {
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return realOf(file)->pMethods->xClose(realOf(file)); },
    .xRead = [](sqlite3_file* file, void* buffer, int amount,
                sqlite3_int64 offset) { return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset); },
    .xWrite =
        [](sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
            if (!takeStep()) return SQLITE_IOERR_WRITE;
            return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
        },
    .xTruncate =
        [](sqlite3_file* file, sqlite3_int64 size) {
            if (!takeStep()) return SQLITE_IOERR_TRUNCATE;
            return realOf(file)->pMethods->xTruncate(realOf(file), size);
        },
    .xSync =
        [](sqlite3_file* file, int flags) {
            if (!takeStep()) return SQLITE_IOERR_FSYNC;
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
    const int status = beneath->xOpen(beneath, name, own->real, flags, outFlags);
    own->base.pMethods = own->real->pMethods ? &methods : nullptr;
    return status;
}

sqlite3_vfs makeVfs() {
    beneath = sqlite3_vfs_find(nullptr);
    if (!beneath || beneath->iVersion < 3) throw std::runtime_error("SQLite offers no VFS to stand on");
    sqlite3_vfs own = *beneath;
    own.szOsFile = static_cast<int>(sizeof(File)) + beneath->szOsFile;
    own.zName = "failing";
    own.pNext = nullptr;
    own.xOpen = openFile;
    own.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
        return takeStep() ? beneath->xDelete(beneath, name, syncFolder) : SQLITE_IOERR_DELETE;
    };
    return own;
}

sqlite3_vfs vfs = makeVfs();
const bool isRegistered = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;

}  // namespace

DiskFaults::DiskFaults(int failing, Mode mode) {
    if (!isRegistered) throw std::runtime_error("the failing VFS is not registered");
    stepCount = 0;
    failingStep = failing;
    failsFromThenOn = mode == Mode::FromThenOn;
    failed = false;
    isArmed = true;
    engine::files::setDiskGate([](engine::files::DiskStep) { return takeStep(); });
}

DiskFaults::~DiskFaults() {
    engine::files::setDiskGate(nullptr);
    isArmed = false;
}

int DiskFaults::steps() const {
    return stepCount;
}

bool DiskFaults::hasFailed() const {
    return failed;
}
