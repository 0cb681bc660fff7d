#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace server {

/// Stands where SMS and e-mail would: messages are appended to a text file that only its owner can read.
class Outbox {
public:
    explicit Outbox(std::filesystem::path file) : _file(std::move(file)) {}

    /// Throws std::system_error when the file cannot be written.
    void send(std::string_view recipient, std::string_view message, std::int64_t now) const;

    const std::filesystem::path& file() const { return _file; }

private:
    std::filesystem::path _file;
};

}  // namespace server
