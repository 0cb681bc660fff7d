#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

/// A file of a fixed size, made while the disk has room, that takes a short text in place of what it held. Writing over
/// blocks that a file holds already needs no more room, so it can keep what a full disk refused elsewhere. A text that
/// a kill tore in two reads as none.
class SpareFile {
public:
    static constexpr std::size_t capacity = 64 * 1024;

    explicit SpareFile(std::string path) : _path(std::move(path)) {}

    /// Makes the file at its full size when it is missing or short. False when there is no room for it.
    bool reserve() const;
    /// Writes the text over what the file held, and syncs it. False when it does not fit or cannot be written.
    bool put(std::string_view text) const;
    /// The text put last, when it is whole and not empty.
    std::optional<std::string> read() const;

private:
    std::string _path;
};

}  // namespace kq
