/*
 * Moves whole files between disk and memory, lists folder trees and hands out temporary names. A
 * failed read or write throws with the path in its message. Writing goes through a part file that
 * is renamed at the end.
 */
#include "tools/pack/Files.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace pack {

std::string readFile(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    std::string content(error ? 0 : size, '\0');
    std::ifstream stream(file, std::ios::binary);
    // An empty file passes, since reading zero characters succeeds; one that shrank after it was
    // measured does not.
    if (error || !stream.read(content.data(), std::ssize(content))) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return content;
}

void writeFile(const fs::path& file, std::string_view content) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    // Lying beside the target, the part file can be renamed within one file system; the thread id
    // keeps threads off each other's part.
    const fs::path unfinished = fmt::format("{}.{}.part", file.string(), gettid());
    std::ofstream stream(unfinished, std::ios::binary);
    stream.write(content.data(), std::ssize(content));
    stream.close();
    // Closing flushes, so a full disk may show only here; a failed open is caught here too.
    if (!stream) {
        std::error_code ignored;
        fs::remove(unfinished, ignored);
        throw std::runtime_error("cannot write " + file.string());
    }
    fs::rename(unfinished, file);
}

std::vector<fs::path> filesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    // Directory iteration has no fixed order.
    std::ranges::sort(files, {}, &fs::path::native);
    return files;
}

TemporaryFile::TemporaryFile() {
    std::string name = fs::temp_directory_path() / "zumbo-pack-XXXXXX";
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) throw std::runtime_error("cannot make a temporary file");
    close(descriptor);
    _path = name;
}

TemporaryFile::~TemporaryFile() {
    std::error_code ignored;
    fs::remove(_path, ignored);
}

}  // namespace pack
