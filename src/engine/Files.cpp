/*
 * Finds files by name in the search paths and the package, reads them, and replaces files so that
 * a reader meets the old or the new contents and not a half of either. Lookups share one lock over
 * the folders and search paths, which the setters take alone. The steps of a durable write ask
 * mayTake() first, where a gate can refuse them. Call setFolders() before setSearchPaths(), since
 * it clears the paths.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/detail/DiskFaults.h"
#include "engine/detail/Folders.h"

namespace engine::files {
namespace {

namespace fs = std::filesystem;

// Guards package, writable and searchPaths: shared to look up, exclusive to change. It is taken
// before the lock of PackageKinds, as setFolders() and the lookups do.
std::shared_mutex mutex;
std::string package;
std::string writable;
std::vector<std::string> searchPaths;
std::atomic<DiskGate> diskGate = nullptr;
std::atomic<int> diskGateError = EIO;

std::string withSlash(std::string folder) {
    // An empty folder stays empty; a slash added to it would name the root.
    if (!folder.empty() && !folder.ends_with('/')) folder += '/';
    return folder;
}

mode_t kindOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

bool isOfType(const std::string& path, mode_t type) {
    return kindOf(path) == type;
}

/// What the package holds, as each of its paths was first looked up. The package is the installed app, which nothing
/// changes while it runs, and a lesson looks up the same few hundred of its files at every turn, each time in every
/// search path before the one that has it.
class PackageKinds {
public:
    bool isOfType(const std::string& path, mode_t type) {
        const std::lock_guard lock(_mutex);
        // A new entry starts at 0, and one entry answers for both types. A path where nothing was
        // found is remembered too, so a file put there later is not seen until forget().
        auto [kind, isNew] = _kinds.try_emplace(path);
        if (isNew) kind->second = kindOf(path);
        return kind->second == type;
    }

    void forget() {
        const std::lock_guard lock(_mutex);
        _kinds.clear();
    }

private:
    // Needed besides the outer lock, which lookups hold only shared while they add to this map.
    std::mutex _mutex;
    std::unordered_map<std::string, mode_t> _kinds;  // 0 where there is nothing
};

PackageKinds packageKinds;

/// The caller holds the lock. A path that climbs out of the package, or into a data folder kept inside it, is looked
/// up afresh each time.
bool isInPackage(const std::string& path, mode_t type) {
    // The package ends in a slash, so "/app/" does not match "/app2/x".
    const bool isPackaged = !package.empty() && path.starts_with(package) && path.find("/../") == std::string::npos &&
                            (writable.empty() || !path.starts_with(writable));
    return isPackaged ? packageKinds.isOfType(path, type) : isOfType(path, type);
}

/// The caller holds the lock.
std::string locateIn(const std::vector<std::string>& paths, std::string_view name, mode_t type) {
    // A zero byte would end the path early in the system call, and another name would be looked
    // up.
    if (name.empty() || name.find('\0') != std::string_view::npos) return {};
    std::string path;
    if (name.starts_with('/')) return isOfType(path.assign(name), type) ? path : std::string();

    for (const std::string& folder : paths) {
        // A folder that is not absolute lies in the package: with the package "/app/", folder
        // "res" and name "a.png" give "/app/res/a.png". The first folder that has the file wins,
        // and the package itself comes last.
        const bool isPackaged = !folder.starts_with('/');
        path.assign(isPackaged ? std::string_view(package) : std::string_view()).append(folder);
        if (!path.ends_with('/')) path += '/';
        path.append(name);
        if (isPackaged ? isInPackage(path, type) : isOfType(path, type)) return path;
    }
    return isInPackage(path.assign(package).append(name), type) ? path : std::string();
}

std::string locate(std::string_view name, mode_t type) {
    const std::shared_lock lock(mutex);
    return locateIn(searchPaths, name, type);
}

/// An open file.
class Descriptor {
public:
    // A failed open leaves a negative number, which the methods answer with failure. O_CLOEXEC
    // keeps the file out of programs that the process starts.
    Descriptor(const std::string& path, int flags, mode_t mode = 0)
        : _number(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_number >= 0) close(_number);
    }

    std::optional<std::string> readAll() const {
        struct stat status {};
        if (_number < 0 || fstat(_number, &status) != 0) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        for (std::size_t filled = 0; filled < bytes.size();) {
            const ssize_t count = ::read(_number, bytes.data() + filled, bytes.size() - filled);
            if (count < 0 && errno == EINTR) continue;
            // A file that shrank since fstat ends here early and counts as unreadable, rather than
            // coming back padded with zeros.
            if (count <= 0) return std::nullopt;
            filled += static_cast<std::size_t>(count);
        }
        return bytes;
    }

    bool writeDurably(std::string_view bytes) const {
        if (_number < 0) return false;
        while (!bytes.empty()) {
            // write may take part of the bytes, so what is left goes round again. A refusal by the
            // gate looks like a failed write, with errno already set by mayTake().
            const ssize_t count = mayTake(DiskStep::Write) ? ::write(_number, bytes.data(), bytes.size()) : -1;
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(count));
        }
        return mayTake(DiskStep::Sync) && fdatasync(_number) == 0;
    }

    /// Makes the folder's list of entries durable, with a rename done in it.
    bool syncFolder() const { return _number >= 0 && mayTake(DiskStep::SyncFolder) && fsync(_number) == 0; }

private:
    int _number;
};

}  // namespace

void setFolders(const std::string& packageFolder, const std::string& dataFolder) {
    const auto absolute = [](const std::string& folder) {
        // Made absolute and normal so that isInPackage() can compare paths by their beginnings.
        return folder.empty() ? folder : withSlash(fs::absolute(folder).lexically_normal());
    };
    const std::unique_lock lock(mutex);
    package = absolute(packageFolder);
    writable = absolute(dataFolder);
    packageKinds.forget();
    searchPaths.clear();
}

std::string programFolder() {
    std::error_code error;
    return withSlash(fs::read_symlink("/proc/self/exe", error).parent_path());
}

std::string packageFolder() {
    const std::shared_lock lock(mutex);
    return package;
}

std::string writableFolder() {
    const std::shared_lock lock(mutex);
    return writable;
}

std::vector<std::string> getSearchPaths() {
    const std::shared_lock lock(mutex);
    return searchPaths;
}

void setSearchPaths(std::vector<std::string> paths) {
    const std::unique_lock lock(mutex);
    searchPaths = std::move(paths);
}

ScopedSearchPath::ScopedSearchPath(std::string folder) : _folder(std::move(folder)) {
    const std::unique_lock lock(mutex);
    searchPaths.insert(searchPaths.begin(), _folder);
}

ScopedSearchPath::~ScopedSearchPath() {
    const std::unique_lock lock(mutex);
    // The last of its kind, so that a newer scope of the same folder keeps its place in front.
    const auto found = std::find(searchPaths.rbegin(), searchPaths.rend(), _folder);
    if (found != searchPaths.rend()) searchPaths.erase(std::prev(found.base()));
}

std::optional<std::string> inFolder(std::string_view folder, std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return std::nullopt;
    while (name.starts_with('/')) name.remove_prefix(1);
    // Normalising first shows where the name leads: "a/../b" becomes "b" and is kept, "a/../../b"
    // becomes "../b" and is refused. The folder must end in a slash, as the two are simply joined.
    const fs::path inside = fs::path(name).lexically_normal();
    if (!inside.empty() && *inside.begin() == "..") return std::nullopt;
    return std::string(folder) + inside.string();
}

std::string resolve(std::string_view name) {
    return locate(name, S_IFREG);
}

std::string resolveIn(const std::vector<std::string>& paths, std::string_view name) {
    const std::shared_lock lock(mutex);
    return locateIn(paths, name, S_IFREG);
}

bool exists(std::string_view name) {
    return !resolve(name).empty();
}

bool isFolder(std::string_view name) {
    return !locate(name, S_IFDIR).empty();
}

std::optional<std::string> read(std::string_view name) {
    auto bytes = readIfPresent(name);
    if (!bytes) missing::report("file", name);
    return bytes;
}

std::optional<std::string> readIfPresent(std::string_view name) {
    const std::string path = resolve(name);
    return path.empty() ? std::nullopt : Descriptor(path, O_RDONLY).readAll();
}

std::optional<std::int64_t> sizeOf(std::string_view name) {
    std::error_code error;
    const auto size = fs::file_size(resolve(name), error);
    return error ? std::nullopt : std::optional(static_cast<std::int64_t>(size));
}

bool write(const std::string& path, std::string_view bytes, Access access) {
    const NewFile file{path, bytes};
    return write(std::span(&file, 1), access);
}

// Each file is written whole to a draft beside it and synced, and then renamed over the old one;
// renamed before the sync, a power cut could leave the new name with incomplete contents. The
// batch is not one unit: a file that fails keeps its old contents, while the rest are still
// replaced.
bool write(std::span<const NewFile> files, Access access) {
    const mode_t mode = access == Access::OwnerOnly ? 0600 : 0666;
    std::vector<fs::path> folders;
    bool wroteAll = true;
    for (const auto& [path, bytes] : files) {
        const std::string draft = path + ".new";
        // O_EXCL below would also refuse a draft that exists.
        unlink(draft.c_str());  // One that a crash left behind may have wider permissions.
        if (Descriptor(draft, O_WRONLY | O_CREAT | O_EXCL, mode).writeDurably(bytes) && mayTake(DiskStep::Rename) &&
            rename(draft, path)) {
            const fs::path folder = fs::path(path).parent_path();
            if (std::ranges::find(folders, folder) == folders.end()) folders.push_back(folder);
            continue;
        }
        logWarning("cannot write \"{}\": {}", path, std::strerror(errno));
        unlink(draft.c_str());
        wroteAll = false;
    }
    // Until its folder is synced, a power cut may still undo a rename: once a folder, for all renamed in it.
    for (const fs::path& folder : folders) {
        // A path with no folder, such as "save.json", lies in the current one. A failure here
        // returns false though the new file is in place.
        if (Descriptor(folder.empty() ? "." : folder.string(), O_RDONLY | O_DIRECTORY).syncFolder()) continue;
        logWarning("cannot make the new files in \"{}\" durable: {}", folder.string(), std::strerror(errno));
        wroteAll = false;
    }
    return wroteAll;
}

void setDiskGate(DiskGate gate, int error) {
    // The error is stored before the gate, so a thread that sees the new gate sees its error too.
    diskGateError = error;
    diskGate = gate;
}

bool mayTake(DiskStep step) {
    const DiskGate gate = diskGate.load();
    if (!gate || gate(step)) return true;
    // write() logs errno, so a refusal reads like a real disk error.
    errno = diskGateError;
    return false;
}

bool createOwnerOnly(const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) return false;
    close(file);
    return true;
}

bool createFolders(const std::string& path, Access access) {
    const mode_t mode = access == Access::OwnerOnly ? 0700 : 0777;
    fs::path folder;
    for (const fs::path& part : fs::path(path)) {
        folder /= part;
        // For "a/b/c" this makes "a", "a/b" and "a/b/c". EEXIST also comes when a file is in the
        // way, so the answer rests on the last check that the path is a folder.
        if (mkdir(folder.c_str(), mode) != 0 && errno != EEXIST) break;
    }
    return isOfType(path, S_IFDIR);
}

void keepToOwner(const std::string& folder) {
    // Links are passed over: symlink_status tells of the link itself, which is neither folder nor
    // regular file. Folders get 0700 and files 0600, and one that has it already is left alone.
    const auto tighten = [](const fs::path& path, fs::file_type type) {
        const bool isFolder = type == fs::file_type::directory;
        if (!isFolder && type != fs::file_type::regular) return;
        std::error_code error;
        const fs::perms now = fs::symlink_status(path, error).permissions() & fs::perms::mask;
        const fs::perms wanted = isFolder ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        if (error || now == wanted) return;
        fs::permissions(path, wanted, fs::perm_options::replace | fs::perm_options::nofollow, error);
        if (error) logWarning("cannot keep \"{}\" to its owner: {}", path.string(), error.message());
    };
    std::error_code error;
    tighten(folder, fs::symlink_status(folder, error).type());
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        tighten(entry->path(), entry->symlink_status(error).type());
    }
}

bool remove(const std::string& path) {
    std::error_code error;
    // A path that does not exist is no error, so removing twice gives true.
    fs::remove_all(path, error);
    return !error;
}

bool rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool setAside(const std::string& path) {
    std::string free = path + ".damaged";
    // rename would replace an earlier copy, so a free name is sought: "a.damaged", then
    // "a.2.damaged", then "a.3.damaged".
    for (int number = 2; access(free.c_str(), F_OK) == 0; ++number) free = fmt::format("{}.{}.damaged", path, number);
    if (!rename(path, free)) return false;
    logWarning("\"{}\" is damaged, and was set aside as \"{}\"", path, free);
    return true;
}

std::vector<std::string> list(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string path = entry->path();
        paths.push_back(isOfType(path, S_IFDIR) ? withSlash(path) : path);
    }
    // A directory is read in no set order; sorting gives the same entries the same order each
    // time.
    std::ranges::sort(paths);
    return paths;
}

std::int64_t folderSize(const std::string& folder) {
    std::int64_t total = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        // Its own error, since file_size fails for a folder and the walk must go on.
        std::error_code notAFile;
        const auto size = entry->file_size(notAFile);
        if (!notAFile) total += static_cast<std::int64_t>(size);
    }
    return total;
}

}  // namespace engine::files
