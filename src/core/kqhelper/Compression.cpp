/*
 * Turns text into a zlib stream written as base64, and back again. Each direction opens its own
 * stream and hands it to pump, which runs it to its end and closes it. A failure to open or to
 * finish leaves as a std::runtime_error, so a caller never gets a partial result.
 */
#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <stdexcept>

#include "core/Base64.h"
#include "core/kqhelper/String.h"

namespace kqhelper::string {
namespace {

/// Far above any backup, and low enough that a hostile one cannot fill the memory.
constexpr std::size_t maximumOutput = 256 << 20;

/// Feeds the input through an open stream, and closes it.
std::string pump(z_stream& stream, std::string_view input, int (*step)(z_streamp, int), int flush,
                 int (*close)(z_streamp), std::string_view job) {
    // The cast only satisfies zlib's signature. The stream keeps this pointer, so the input must
    // outlive the loop.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 32768> buffer;
    int status = Z_OK;
    // Z_OK means that there is more to do. Input that stops early ends the loop too: zlib then
    // reports Z_BUF_ERROR, as it can make no progress.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = buffer.size();
        status = step(&stream, flush);
        output.append(buffer.data(), buffer.size() - stream.avail_out);
        // Checked after each buffer, so the output passes the limit by at most 32 KiB before the
        // loop stops.
        if (output.size() > maximumOutput) status = Z_MEM_ERROR;
    }
    // Copied before the stream is closed, since the message belongs to the stream.
    const std::string reason = stream.msg ? stream.msg : "";
    close(&stream);
    if (status != Z_STREAM_END) {
        throw std::runtime_error(fmt::format("Exception during zlib {}: ({}) {}", job, status, reason));
    }
    return output;
}

}  // namespace

std::string compressString(std::string_view text, int level) {
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK) throw std::runtime_error("deflateInit failed while compressing.");
    return base64::encode(pump(stream, text, deflate, Z_FINISH, deflateEnd, "compression"));
}

std::string decompressString(std::string_view text) {
    const std::string bytes = base64::decode(text);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw std::runtime_error("inflateInit failed while decompressing.");
    return pump(stream, bytes, inflate, Z_NO_FLUSH, inflateEnd, "decompression");
}

}  // namespace kqhelper::string
