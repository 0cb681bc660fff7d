/*
 * Keeps one short text in a file whose blocks are claimed ahead of time. reserve() fills the file
 * up with zeros, put() overwrites it from the start with a header and the text, and read() accepts
 * the text only when mark, length and checksum agree with it. No state is held between calls but
 * the path, and each call opens and closes the file itself.
 */
#include "data/store/SpareFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Log.h"

namespace kq {
namespace {

constexpr std::array<char, 4> mark{'Z', 'S', 'F', '1'};
/// The mark, the length of the text and its checksum.
constexpr std::size_t headerSize = mark.size() + 2 * sizeof(std::uint32_t);

// A 32-bit FNV-1a hash, which wraps on overflow by design. The cast keeps bytes above 127 from
// being sign-extended where char is signed, which would change the result.
std::uint32_t checksum(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619U;
    return hash;
}

/// Closes the descriptor when it goes.
class Descriptor {
public:
    Descriptor(const std::string& path, int flags) : _descriptor(::open(path.c_str(), flags | O_CLOEXEC, 0600)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (_descriptor >= 0) ::close(_descriptor);
    }
    int get() const { return _descriptor; }
    explicit operator bool() const { return _descriptor >= 0; }

private:
    int _descriptor;
};

// One pwrite may take only part of the bytes, so the loop goes on from where it stopped: if 4096
// of 10000 are written, the next call offers 5904 at an offset 4096 higher. An interrupted call is
// repeated, and a write of no bytes counts as failure.
bool writeAll(int descriptor, const char* bytes, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor, bytes, size, offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

}  // namespace

bool SpareFile::reserve() const {
    const Descriptor file(_path, O_RDWR | O_CREAT);
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0) return false;
    if (static_cast<std::size_t>(status.st_size) >= capacity) return true;
    // Written, not only sized, so that the blocks are the file's own.
    const std::vector<char> zeros(capacity - static_cast<std::size_t>(status.st_size));
    // Only the missing end is written, so a text already held stays: a file of 20 bytes gets 65516
    // zeros from offset 20. The sync matters for the answer, as some file systems report a lack of
    // room only then.
    if (!writeAll(file.get(), zeros.data(), zeros.size(), status.st_size) || ::fdatasync(file.get()) != 0) {
        engine::logWarning("Cannot make the spare file {}: {}", _path, std::strerror(errno));
        return false;
    }
    return true;
}

bool SpareFile::put(std::string_view text) const {
    // The header takes 4 + 2 * 4 = 12 bytes, which leaves 65524 for the text.
    if (text.size() > capacity - headerSize) return false;
    std::string bytes(mark.data(), mark.size());
    for (const std::uint32_t number : {static_cast<std::uint32_t>(text.size()), checksum(text)}) {
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    bytes += text;
    // There is no O_TRUNC, as that would give up the blocks that reserve() claimed. The end of a
    // longer, earlier text may therefore remain behind the new one, and the stored length tells
    // read() where to stop.
    const Descriptor file(_path, O_WRONLY | O_CREAT);
    if (!file || !writeAll(file.get(), bytes.data(), bytes.size(), 0) || ::fdatasync(file.get()) != 0) {
        engine::logWarning("Cannot write the spare file {}: {}", _path, std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<std::string> SpareFile::read() const {
    const Descriptor file(_path, O_RDONLY);
    if (!file) return std::nullopt;
    std::string bytes(capacity, '\0');
    const ssize_t size = ::pread(file.get(), bytes.data(), bytes.size(), 0);
    if (size < static_cast<ssize_t>(headerSize) || std::memcmp(bytes.data(), mark.data(), mark.size()) != 0) {
        return std::nullopt;
    }
    std::uint32_t length = 0, sum = 0;
    std::memcpy(&length, bytes.data() + mark.size(), sizeof length);
    std::memcpy(&sum, bytes.data() + mark.size() + sizeof length, sizeof sum);
    // Putting an empty text is thus a way to clear the file, and it is no cause for a warning.
    if (length == 0) return std::nullopt;
    // The length is checked against the bytes really read before it is used: a file of 112 bytes
    // can hold a text of 100 at most. The size check above keeps this subtraction from going below
    // zero.
    std::string text = length <= static_cast<std::size_t>(size) - headerSize ? bytes.substr(headerSize, length) : "";
    if (text.empty() || checksum(text) != sum) {
        engine::logWarning("The spare file {} holds a torn text, which is left out", _path);
        return std::nullopt;
    }
    return text;
}

}  // namespace kq
