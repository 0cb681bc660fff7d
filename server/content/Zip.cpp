/*
 * Builds a one-entry zip archive in memory, by giving minizip file functions that work on a
 * string's own bytes.
 */
#include "server/content/Zip.h"

#include <minizip/zip.h>

#include <cstdio>
#include <stdexcept>

namespace server {

std::string zipOneFile(const char* name, const std::string& content) {
    // Room for the headers, and for content that deflating makes longer.
    std::string bytes(compressBound(content.size()) + 1024, '\0');

    // minizip's own file functions, on a stream in memory.
    struct Target {
        std::string& bytes;
        // Set when the stream closes, since the string itself is longer than the archive.
        long size = 0;
    } target{bytes};
    zlib_filefunc_def io;
    fill_fopen_filefunc(&io);
    io.opaque = &target;
    io.zopen_file = [](void* opaque, const char*, int) -> void* {
        std::string& buffer = static_cast<Target*>(opaque)->bytes;
        // "r+" allows reading, writing and seeking without truncating; minizip goes back to fill
        // in an entry's sizes.
        return fmemopen(buffer.data(), buffer.size(), "r+");
    };
    io.zclose_file = [](void* opaque, void* stream) {
        static_cast<Target*>(opaque)->size = std::ftell(static_cast<std::FILE*>(stream));
        return std::fclose(static_cast<std::FILE*>(stream));
    };

    const zipFile zip = zipOpen2("", APPEND_STATUS_CREATE, nullptr, &io);
    const bool written =
        zip && zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1) == ZIP_OK &&
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
    // Closing writes the central directory and frees the handle, so it is done even after a failed
    // write, before the throw.
    const bool closed = zip && zipClose(zip, nullptr) == ZIP_OK;
    if (!written || !closed) throw std::runtime_error("cannot write a zip archive");
    bytes.resize(target.size);
    return bytes;
}

}  // namespace server
