#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

/// Throws when the file cannot be read.
std::string readFile(const std::filesystem::path& file);

/// Makes the folders on the way. The file appears whole or not at all.
void writeFile(const std::filesystem::path& file, std::string_view content);

/// All files below a folder, sorted; none when there is no such folder.
std::vector<std::filesystem::path> filesBelow(const std::filesystem::path& folder);

/// A file in the system's temporary folder that is removed with this object.
class TemporaryFile {
public:
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace pack
