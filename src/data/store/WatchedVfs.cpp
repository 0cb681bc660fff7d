/*
 * Puts a layer between SQLite and its default VFS that asks a watcher function before a file is
 * written, truncated, synced or deleted. watchFileSteps() registers the layer as the new default,
 * openFile() then wraps each file that SQLite opens through it, and the method table passes the
 * calls on to the real file. A refused step is not carried out, and SQLite gets an error code for
 * it. Connections opened before the first call keep the VFS they had, so that call has to come
 * before the databases are opened.
 */
#include "data/store/WatchedVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace kq::db {
namespace {

/// A file of the VFS: its own methods, and the real file of the VFS beneath, which lies right after it.
struct File {
    // This has to stay the first member: SQLite knows the file only by a pointer to it, which is
    // cast back to File.
    sqlite3_file base;
    sqlite3_file* real;
    // Not a copy: SQLite keeps the name valid until the file is closed, and passes null for a
    // temporary file.
    const char* name;
};

// Set by the first watchFileSteps() before the layer is registered, and not changed afterwards, so
// openFile() can rely on it.
sqlite3_vfs* beneath = nullptr;
std::atomic<FileStepWatcher> watcher = nullptr;

// The watcher is loaded once, so that the test and the call see the same function even when
// another thread replaces it in between. Without a watcher every step is allowed.
bool allows(sqlite3_file* file, FileStep step) {
    const FileStepWatcher watching = watcher;
    return !watching || watching(reinterpret_cast<File*>(file)->name, step);
}

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

// Each method hands on realOf(file) and never the wrapper, as the methods beneath expect their own
// structure. Only writing, truncating and syncing ask the watcher; reads, locks and shared memory
// pass straight through. Version 3 tells SQLite that the xShm methods, which a write-ahead log
// uses, and the xFetch pair are present.
const sqlite3_io_methods methods = {
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return realOf(file)->pMethods->xClose(realOf(file)); },
    .xRead = [](sqlite3_file* file, void* buffer, int amount,
                sqlite3_int64 offset) { return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset); },
    .xWrite =
        [](sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
            // To SQLite a refused write looks like a full disk, while the other refused steps look
            // like I/O errors.
            if (!allows(file, FileStep::write)) return SQLITE_FULL;
            return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
        },
    .xTruncate =
        [](sqlite3_file* file, sqlite3_int64 size) {
            if (!allows(file, FileStep::truncate)) return SQLITE_IOERR_TRUNCATE;
            return realOf(file)->pMethods->xTruncate(realOf(file), size);
        },
    .xSync =
        [](sqlite3_file* file, int flags) {
            if (!allows(file, FileStep::sync)) return SQLITE_IOERR_FSYNC;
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
    // SQLite allocates szOsFile bytes for a file, which watchFileSteps() sets to cover both
    // structures, so the real one fits right behind this one.
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    own->name = name;
    const int status = beneath->xOpen(beneath, name, own->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the real
    // file's pointer closes it exactly when it needs closing; with the table always set, xClose
    // would go through a null pointer.
    own->base.pMethods = own->real->pMethods ? &methods : nullptr;
    return status;
}

// SQLite keeps a pointer to this structure once it is registered, so it has to outlive every
// connection.
sqlite3_vfs vfs{};

}  // namespace

// A later call only replaces the watcher, which takes effect at once for files already open, and
// ignores the name; a null watcher lets every step through again.
void watchFileSteps(const char* name, FileStepWatcher watching) {
    watcher = watching;
    if (beneath) return;
    // Looked up before the registration below, after which the default would be this layer itself
    // and each open would call itself without end.
    beneath = sqlite3_vfs_find(nullptr);
    if (!beneath || beneath->iVersion < 3) throw std::runtime_error("SQLite offers no VFS to stand on");
    // The copy takes over the methods that are not replaced below, together with the application
    // data and the path limit they may use.
    vfs = *beneath;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + beneath->szOsFile;
    // Only the pointer is stored, so the name must stay valid as long as the VFS is registered.
    vfs.zName = name;
    vfs.pNext = nullptr;
    vfs.xOpen = openFile;
    vfs.xDelete = [](sqlite3_vfs*, const char* file, int syncFolder) {
        // A deletion comes with a path and no open file, so the watcher is asked here directly and
        // not through allows().
        const FileStepWatcher watching = watcher;
        if (watching && !watching(file, FileStep::remove)) return SQLITE_IOERR_DELETE;
        return beneath->xDelete(beneath, file, syncFolder);
    };
    // The 1 makes this the default VFS, so connections that name none go through it.
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) throw std::runtime_error("the watching VFS cannot be registered");
}

}  // namespace kq::db
