#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq::analytics {

/// A text file that only its owner can read, and that drops its older half when it outgrows its limit.
/// It holds no handle, so the file may be deleted at any time. A write that fails is skipped.
class BoundedLog {
public:
    BoundedLog(std::string path, std::uintmax_t maxBytes);

    /// Appends the text as it is; the file and its folder are made when missing.
    void append(std::string_view text) const;
    /// Nothing when there is no file.
    std::optional<std::string> read() const;
    bool exists() const;
    /// Leaves an empty file.
    void clear() const;

private:
    void makeFolder() const;
    void dropOlderHalf() const;

    std::string _path;
    std::uintmax_t _maxBytes;
};

}  // namespace kq::analytics
