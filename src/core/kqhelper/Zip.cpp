#include "core/kqhelper/Zip.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/kqhelper/String.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shortage.h"
#include "engine/Tasks.h"

using namespace engine;

namespace kqhelper::utils {
namespace {

/// What one entry may say that it unpacks to, as far as a sum of them counts it: enough that no sum wraps around.
constexpr std::uint64_t largestCountedEntry = std::uint64_t{1} << 48;
/// How much of a stored entry is read from the file at a time.
constexpr std::size_t storedPieceBytes = 1 << 16;

void require(bool condition, const char* failure) {
    if (!condition) throw std::runtime_error(failure);
}

/// A file of the archive that the disk would not take.
class WriteFailure : public std::runtime_error {
public:
    WriteFailure(const std::string& path, int error)
        : std::runtime_error(fmt::format("\"{}\" cannot be written: {}", path, std::strerror(error))), error(error) {}

    int error;
};

/// Lets minizip read an archive that lies in memory.
struct MemoryFile {
    std::string_view bytes;
    std::uint64_t position = 0;

    static uLong read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto& file = *static_cast<MemoryFile*>(stream);
        const auto count = file.bytes.copy(static_cast<char*>(buffer), size, file.position);
        file.position += count;
        return count;
    }

    static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& file = *static_cast<MemoryFile*>(stream);
        const std::uint64_t start = origin == ZLIB_FILEFUNC_SEEK_END   ? file.bytes.size()
                                    : origin == ZLIB_FILEFUNC_SEEK_CUR ? file.position
                                                                       : 0;
        if (offset > file.bytes.size() - start) return -1;
        file.position = start + offset;
        return 0;
    }

    unzFile open() {
        zlib_filefunc64_def functions{
            .zopen64_file = [](voidpf self, const void*, int) { return self; },
            .zread_file = read,
            .ztell64_file = [](voidpf, voidpf stream) -> ZPOS64_T {
                return static_cast<MemoryFile*>(stream)->position;
            },
            .zseek64_file = seek,
            .zclose_file = [](voidpf, voidpf) { return 0; },
            .zerror_file = [](voidpf, voidpf) { return 0; },
            .opaque = this,
        };
        return unzOpen2_64("", &functions);
    }
};

/// Walks the entries of an open archive. Every failure throws std::runtime_error.
class Archive {
public:
    Archive(unzFile file, std::uint64_t maximumBytes) : _file(file, unzClose), _bytesLeft(maximumBytes) {
        require(file, "it is missing, or is no archive");
    }

    /// The archive in this file, whose stored entries are then read straight from it.
    Archive(const std::string& path, std::uint64_t maximumBytes) : Archive(unzOpen64(path.c_str()), maximumBytes) {
        _source = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        require(_source >= 0, "it is missing, or is no archive");
    }

    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    ~Archive() {
        if (_source >= 0) close(_source);
    }

    std::uint64_t entryCount() const {
        unz_global_info64 info{};
        require(unzGetGlobalInfo64(_file.get(), &info) == UNZ_OK, "its list of entries is damaged");
        return info.number_entry;
    }

    void nextEntry() { require(unzGoToNextFile(_file.get()) == UNZ_OK, "its list of entries is damaged"); }

    /// What the entries say that they unpack to, read from the list of entries alone; at the first entry again after.
    std::uint64_t statedBytes() {
        std::uint64_t total = 0;
        for (int status = unzGoToFirstFile(_file.get()); status != UNZ_END_OF_LIST_OF_FILE;
             status = unzGoToNextFile(_file.get())) {
            unz_file_info64 info{};
            require(status == UNZ_OK &&
                        unzGetCurrentFileInfo64(_file.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK,
                    "its list of entries is damaged");
            total += std::min<std::uint64_t>(info.uncompressed_size, largestCountedEntry);
        }
        require(unzGoToFirstFile(_file.get()) == UNZ_OK, "its list of entries is damaged");
        return total;
    }

    std::string entryName() const {
        unz_file_info64 info{};
        std::array<char, 512> name{};
        const int status =
            unzGetCurrentFileInfo64(_file.get(), &info, name.data(), name.size(), nullptr, 0, nullptr, 0);
        require(status == UNZ_OK, "its list of entries is damaged");
        require(info.size_filename < name.size(), "an entry's name is too long");
        return {name.data(), info.size_filename};
    }

    /// Hands the entry to the sink piece by piece, counting what really comes out.
    void readEntry(const std::function<void(std::string_view)>& sink) {
        require(unzOpenCurrentFile(_file.get()) == UNZ_OK, "an entry cannot be opened");
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(_file.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0);
        // An entry that holds more than it says stops at what it says, so that the sizes checked before are the most
        // that is ever written.
        _entryBytesLeft = info.uncompressed_size;
        const bool isPlain = info.compression_method == 0 && (info.flag & encryptedFlag) == 0;
        const std::uint64_t read = isPlain && _source >= 0 ? readStored(info, sink) : readThrough(sink);
        // minizip compares the checksum only of an entry that is as long as it claims to be.
        require(unzCloseCurrentFile(_file.get()) == UNZ_OK && read == info.uncompressed_size, "an entry is damaged");
    }

private:
    static constexpr uLong encryptedFlag = 1;

    void take(std::string_view piece, const std::function<void(std::string_view)>& sink) {
        require(piece.size() <= _bytesLeft, "it unpacks to too many bytes");
        require(piece.size() <= _entryBytesLeft, "an entry holds more than it says");
        _bytesLeft -= piece.size();
        _entryBytesLeft -= piece.size();
        sink(piece);
    }

    std::uint64_t readThrough(const std::function<void(std::string_view)>& sink) {
        std::array<char, 8192> buffer;
        std::uint64_t read = 0;
        while (const int count = unzReadCurrentFile(_file.get(), buffer.data(), buffer.size())) {
            require(count > 0, "an entry is damaged");
            take({buffer.data(), static_cast<std::size_t>(count)}, sink);
            read += count;
        }
        return read;
    }

    /// minizip would copy the entry a byte at a time: it is read from the file in large pieces instead, and its
    /// checksum compared here.
    std::uint64_t readStored(const unz_file_info64& info, const std::function<void(std::string_view)>& sink) {
        require(info.compressed_size == info.uncompressed_size, "an entry is damaged");
        const ZPOS64_T start = unzGetCurrentFileZStreamPos64(_file.get());
        std::vector<char> buffer(std::min<std::uint64_t>(info.uncompressed_size, storedPieceBytes));
        uLong checksum = crc32(0, nullptr, 0);
        std::uint64_t read = 0;
        while (read < info.uncompressed_size) {
            const auto wanted = std::min<std::uint64_t>(buffer.size(), info.uncompressed_size - read);
            const ssize_t count = pread(_source, buffer.data(), wanted, static_cast<off_t>(start + read));
            require(count > 0, "an entry is damaged");
            checksum = crc32(checksum, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(count));
            take({buffer.data(), static_cast<std::size_t>(count)}, sink);
            read += count;
        }
        require(checksum == info.crc, "an entry is damaged");
        return read;
    }

    std::unique_ptr<void, int (*)(unzFile)> _file;
    std::uint64_t _bytesLeft;
    std::uint64_t _entryBytesLeft = 0;
    /// The archive's file, when it is one.
    int _source = -1;
};

/// minizip refuses to open an archive that is nothing but its closing record.
bool isEmptyArchive(const std::string& path) {
    const std::string closingRecord = "PK\5\6" + std::string(18, '\0');
    return files::sizeOf(path) == std::ssize(closingRecord) && files::readIfPresent(path) == closingRecord;
}

std::string confinedPath(const std::string& folder, std::string name) {
    std::ranges::replace(name, '\\', '/');
    const bool leaves = name.starts_with('/') || std::ranges::count(string::split(name, '/'), "..") > 0;
    require(!name.empty() && !leaves && name.find('\0') == std::string::npos, "an entry's name leaves the folder");
    return folder + (folder.ends_with('/') ? "" : "/") + name;
}

/// Where a file is written while it comes out of the archive.
enum class Staging {
    /// Beside its place, and renamed into it once whole.
    Beside,
    /// In its place, in a folder that counts as whole only once all of it is there.
    InFolder,
};

/// A file that only its owner may read, as every other file of the data folder, written whole or not at all.
class OutputFile {
public:
    explicit OutputFile(const std::string& path)
        : _path(path), _descriptor(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {
        if (_descriptor < 0) throw WriteFailure(path, errno);
        // One that was there before keeps its mode through O_CREAT.
        struct stat status {};
        if (fstat(_descriptor, &status) == 0 && S_ISREG(status.st_mode)) fchmod(_descriptor, 0600);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() {
        if (_descriptor >= 0) ::close(_descriptor);
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(_descriptor, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) throw WriteFailure(_path, written < 0 ? errno : EIO);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    void close() {
        const int descriptor = std::exchange(_descriptor, -1);
        if (::close(descriptor) != 0) throw WriteFailure(_path, errno);
    }

private:
    std::string _path;
    int _descriptor;
};

void extractFile(Archive& archive, const std::string& path, Staging staging) {
    const std::string partial = staging == Staging::Beside ? path + ".unpacking" : path;
    try {
        OutputFile output(partial);
        archive.readEntry([&](std::string_view piece) { output.write(piece); });
        output.close();
        require(staging == Staging::InFolder || files::rename(partial, path), "a file cannot be written");
    } catch (const std::runtime_error&) {
        files::remove(partial);
        throw;
    }
}

/// Why an archive may not unpack to what it says, when it says more times its file than it may; else nothing.
std::optional<std::string> overItsFile(const std::string& path, std::uint64_t stated, std::uint64_t timesPacked) {
    const auto packed = static_cast<std::uint64_t>(std::max<std::int64_t>(files::sizeOf(path).value_or(0), 0));
    if (timesPacked == 0 || stated <= packed * timesPacked) return std::nullopt;
    return fmt::format("it says that it unpacks to {} bytes, more than {} times the {} bytes of its file", stated,
                       timesPacked, packed);
}

void extractAll(const std::string& path, const std::string& folder, UnzipLimits limits, Staging staging) {
    require(path.find_first_of("/\\") != std::string::npos, "its path names no folder");
    require(!folder.empty(), "no target folder was given");
    // It would replace the folder with nothing.
    require(staging == Staging::Beside || !isEmptyArchive(path), "it holds nothing");
    if (isEmptyArchive(path)) return;

    Archive archive(files::resolve(path), limits.bytes);
    const std::uint64_t count = archive.entryCount();
    require(count <= limits.entries, "it has too many entries");
    // Before anything is written: what it says it holds must be within the cap, and find room.
    const std::uint64_t stated = archive.statedBytes();
    if (stated > limits.bytes) {
        throw std::runtime_error(
            fmt::format("it says that it unpacks to {} bytes, more than the {} allowed", stated, limits.bytes));
    }
    if (auto excess = overItsFile(path, stated, limits.timesPacked)) throw std::runtime_error(std::move(*excess));
    if (const auto room = freeBytesAt(folder); room && stated > *room) throw WriteFailure(folder, ENOSPC);
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    // Entries come folder by folder, so a folder is made once for each run of its files.
    std::string madeFolder;
    for (std::uint64_t index = 0; index < count; ++index) {
        if (index > 0) archive.nextEntry();
        require(std::chrono::steady_clock::now() < deadline, "it takes too long to unpack");
        const std::string target = confinedPath(folder, archive.entryName());
        if (std::string entryFolder = string::basenameFromUrl(target); entryFolder != madeFolder) {
            require(files::createFolders(entryFolder, files::Access::OwnerOnly), "a folder cannot be made");
            madeFolder = std::move(entryFolder);
        }
        if (!target.ends_with('/')) extractFile(archive, target, staging);
    }
}

/// What the entries of an archive say that they unpack to; 0 when it cannot be read.
std::int64_t statedSize(const std::string& path) {
    try {
        return static_cast<std::int64_t>(Archive(files::resolve(path), 0).statedBytes());
    } catch (const std::runtime_error&) {
        return 0;
    }
}

/// Logs why an archive did not come out, and notes a disk that had no room for it.
void reportFailure(const std::string& archive, const std::runtime_error& failure) {
    logWarning("cannot unpack {}: {}", archive, failure.what());
    const auto* write = dynamic_cast<const WriteFailure*>(&failure);
    if (write && files::isShortage(write->error)) {
        files::reportShortage({.path = archive, .neededBytes = statedSize(archive)});
    }
}

/// Where an unpacking is staged beside its folder. Nothing else in the data folder has such a name.
constexpr std::string_view stagingMark = ".unpacking-";
/// What a file system that cannot swap two folders sets aside for a moment.
constexpr std::string_view asideMark = ".old";

/// Runs fsync or syncfs on a folder.
bool sync(const std::string& folder, int (*how)(int)) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = descriptor >= 0 && how(descriptor) == 0;
    if (descriptor >= 0) close(descriptor);
    return synced;
}

/// Puts the fresh folder in the place of the target, whose old content is then under the fresh folder's name or that
/// with `asideMark` appended.
bool putInPlace(const std::string& fresh, const std::string& target) {
    if (renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) return true;
    if (errno == ENOENT) return std::rename(fresh.c_str(), target.c_str()) == 0;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Two renames, between which only the old folder set aside is whole: removeUnpackingLeftovers puts it back.
    const std::string aside = fresh + std::string(asideMark);
    if (std::rename(target.c_str(), aside.c_str()) != 0) return false;
    if (std::rename(fresh.c_str(), target.c_str()) == 0) return true;
    std::rename(aside.c_str(), target.c_str());
    return false;
}

}  // namespace

namespace {
/// What pretendFreeBytes set, or none.
std::atomic<std::int64_t> pretendedFreeBytes = -1;
}  // namespace

std::optional<std::uint64_t> freeBytesAt(std::filesystem::path folder) {
    if (const std::int64_t pretended = pretendedFreeBytes; pretended >= 0) return pretended;
    struct statvfs status {};
    while (!folder.empty() && statvfs(folder.c_str(), &status) != 0) {
        if (folder == folder.parent_path()) return std::nullopt;
        folder = folder.parent_path();
    }
    if (folder.empty()) return std::nullopt;
    return std::uint64_t{status.f_bavail} * status.f_frsize;
}

void pretendFreeBytes(std::optional<std::uint64_t> bytes) {
    pretendedFreeBytes = bytes ? static_cast<std::int64_t>(*bytes) : -1;
}

bool unzipReplacing(const std::string& archive, const std::string& folder, UnzipLimits limits) {
    std::string target = folder;
    while (target.ends_with('/')) target.pop_back();
    std::string fresh = target + std::string(stagingMark) + "XXXXXX";
    try {
        require(!target.empty(), "no target folder was given");
        require(
            files::createFolders(string::basenameFromUrl(target), files::Access::OwnerOnly) && mkdtemp(fresh.data()),
            "no folder can be made beside the target");
        extractAll(archive, fresh + '/', limits, Staging::InFolder);
        // Its files reach the disk first, so that a power cut cannot leave empty ones in a folder that counts as whole.
        require(sync(fresh, syncfs) && putInPlace(fresh, target), "it cannot be put in place");
    } catch (const std::runtime_error& failure) {
        files::remove(fresh);
        reportFailure(archive, failure);
        return false;
    }
    sync(string::basenameFromUrl(target), fsync);
    // The old content is in place no more, and what waits on the new need not wait for it to go: a crash leaves it
    // to removeUnpackingLeftovers.
    static const Owner removal;
    runOnWorker(
        removal,
        [fresh] {
            files::remove(fresh);
            files::remove(fresh + std::string(asideMark));
        },
        [] {});
    return true;
}

void removeUnpackingLeftovers(const std::string& parent) {
    for (std::string path : files::list(parent)) {
        if (!path.ends_with('/')) continue;
        path.pop_back();
        const std::size_t mark = path.rfind(stagingMark);
        if (mark == std::string::npos) continue;
        const std::string target = path.substr(0, mark);
        // Set aside with no new folder in its place: it is the only whole one.
        if (path.ends_with(asideMark) && !files::isFolder(target) && files::rename(path, target)) continue;
        files::remove(path);
    }
}

bool unzip(const std::string& archive, const std::string& folder, UnzipLimits limits) {
    try {
        extractAll(archive, folder, limits, Staging::Beside);
        return true;
    } catch (const std::runtime_error& failure) {
        reportFailure(archive, failure);
        return false;
    }
}

Fit fitTogether(const UnzipList& archives, const std::string& folder, std::uint64_t cap) {
    std::uint64_t stated = 0;
    for (const auto& [archive, target] : archives) {
        const auto says = static_cast<std::uint64_t>(statedSize(archive));
        // It would be refused wherever it went, so no room is to be made for it.
        if (const auto excess = overItsFile(archive, says, UnzipLimits{}.timesPacked)) {
            logWarning("cannot unpack {} archives together: {}: {}", archives.size(), archive, *excess);
            return Fit::OverCap;
        }
        stated += says;
    }
    if (stated > cap) {
        logWarning(
            "cannot unpack {} archives together: they say that they unpack to {} bytes, more than the {} allowed",
            archives.size(), stated, cap);
        return Fit::OverCap;
    }
    if (const auto room = freeBytesAt(folder); room && stated > *room) {
        logWarning("cannot unpack {} archives together: they say that they unpack to {} bytes, and {} are free",
                   archives.size(), stated, *room);
        files::reportShortage({.path = folder, .neededBytes = static_cast<std::int64_t>(stated)});
        return Fit::NoRoom;
    }
    return Fit::Fits;
}

void unzipAsync(const Owner& owner, std::string archive, std::string folder, UnzipCallback done) {
    unzipAsync(owner, UnzipList{{std::move(archive), std::move(folder)}}, std::move(done));
}

void unzipReplacingAsync(const Owner& owner, std::string archive, std::string folder, UnzipCallback done) {
    if (!done) done = [](bool) {};
    runOnWorker(
        owner, [archive = std::move(archive), folder = std::move(folder)] { return unzipReplacing(archive, folder); },
        std::move(done));
}

void unzipAsync(const Owner& owner, UnzipList archives, UnzipCallback done) {
    if (!done) done = [](bool) {};
    if (archives.empty()) return done(true);
    const auto job = [archives = std::move(archives)] {
        return std::ranges::all_of(archives, [](const auto& pair) { return unzip(pair.first, pair.second); });
    };
    runOnWorker(owner, job, std::move(done));
}

std::optional<std::string> unzipJson(std::string_view bytes, std::uint64_t maximumBytes) {
    try {
        MemoryFile file{bytes};
        std::string text;
        Archive(file.open(), maximumBytes).readEntry([&](std::string_view piece) { text += piece; });
        return text;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace kqhelper::utils
