#pragma once

#include <minizip/zip.h>

#include <string>
#include <utility>
#include <vector>

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

/// Writes an archive whose entries are packed by the method (0 to store them) at the level.
inline void writeZipPacked(const std::string& path, const ZipEntries& entries, int method, int level) {
    zipFile file = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : entries) {
        zipOpenNewFileInZip(file, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, method, level);
        zipWriteInFileInZip(file, bytes.data(), bytes.size());
        zipCloseFileInZip(file);
    }
    zipClose(file, nullptr);
}

/// Writes an archive whose entries are stored uncompressed, so that a test can damage them.
inline void writeStoredZip(const std::string& path, const ZipEntries& entries) {
    writeZipPacked(path, entries, 0, 0);
}

/// Writes an archive whose entries are deflated as tightly as they go.
inline void writeDeflatedZip(const std::string& path, const ZipEntries& entries) {
    writeZipPacked(path, entries, Z_DEFLATED, Z_BEST_COMPRESSION);
}
