#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Files by name. A relative name is looked for in each search path in turn; an absolute one is taken as it is.
/// Folder names that these functions return end in "/". Any thread may call them.
namespace engine::files {

/// Where the running program lies.
std::string programFolder();
/// The packaged assets. A relative search path lies in here, and it is always searched last.
std::string packageFolder();
/// The data folder.
std::string writableFolder();

std::vector<std::string> getSearchPaths();
void setSearchPaths(std::vector<std::string> paths);

/// Puts a folder before the other search paths for as long as it lives.
class ScopedSearchPath {
public:
    explicit ScopedSearchPath(std::string folder);
    ScopedSearchPath(const ScopedSearchPath&) = delete;
    ScopedSearchPath& operator=(const ScopedSearchPath&) = delete;
    ~ScopedSearchPath();

private:
    std::string _folder;
};

/// The path of a file that content names within the folder that holds the content: "." and ".." are worked out, and a
/// name that starts with "/" lies in the folder too. Nothing when the name leads out of the folder. With no folder,
/// the name is one for the search paths, and the same holds within each of them.
std::optional<std::string> inFolder(std::string_view folder, std::string_view name);

/// The absolute path of a file, or empty. A folder is no file. No miss is recorded.
std::string resolve(std::string_view name);
/// The same as if these were the search paths.
std::string resolveIn(const std::vector<std::string>& paths, std::string_view name);
bool exists(std::string_view name);
bool isFolder(std::string_view name);
/// The file's bytes. A miss is recorded.
std::optional<std::string> read(std::string_view name);
/// The same for a file that may well not be there: no miss is recorded.
std::optional<std::string> readIfPresent(std::string_view name);
std::optional<std::int64_t> sizeOf(std::string_view name);

enum class Access { Everyone, OwnerOnly };

// These take real paths, and say whether they succeeded.

/// Replaces the file in one step, so that a crash leaves the old one or the new one.
bool write(const std::string& path, std::string_view bytes, Access access = Access::Everyone);
struct NewFile {
    std::string path;
    std::string_view bytes;
};
/// Replaces each file as the one above does, and syncs each folder once for all those renamed in it. Each file is
/// old or new after a crash, whatever the others are. False when any could not be written.
bool write(std::span<const NewFile> files, Access access = Access::Everyone);
/// Makes an empty file that only its owner may read, unless there is one. A database made so before SQLite opens it
/// gives its log the same permissions.
bool createOwnerOnly(const std::string& path);
/// Makes the folder and those above it that are missing; with OwnerOnly, only their owner may enter those it makes.
bool createFolders(const std::string& path, Access access = Access::Everyone);
/// Leaves only the owner into the folder and all that it holds, as OwnerOnly makes them: folders 0700, files 0600.
/// For what an older build or a wide umask made. Links are left as they are.
void keepToOwner(const std::string& folder);
/// Removes a file, or a folder with all that it holds. What is not there counts as removed.
bool remove(const std::string& path);
bool rename(const std::string& from, const std::string& to);
/// Gives a damaged file a free name beside it, ending in ".damaged", and logs that.
bool setAside(const std::string& path);
/// The paths of a folder's entries, sorted; those of folders end in "/".
std::vector<std::string> list(const std::string& folder);
/// The bytes in all the files below a folder.
std::int64_t folderSize(const std::string& folder);

}  // namespace engine::files
