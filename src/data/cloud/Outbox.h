#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/store/Database.h"

namespace kq::cloud {

/// A change to a user's tree.
struct Write {
    /// Grows with every write, and is never used twice.
    std::int64_t serial = 0;
    int userId = 0;
    std::string method;
    /// From the user's root.
    std::string path;
    std::string body;
};

/// The writes that the server has yet to confirm, on disk and in order. It holds no token.
class Outbox {
public:
    explicit Outbox(const std::string& path);

    /// Puts the write last, and drops one for the same path that is still waiting, which keeps the queue bounded.
    /// So a write must set all that an earlier one for its path did. Gives its serial; nothing on failure.
    std::optional<std::int64_t> push(const Write& write);
    /// The user's oldest write.
    std::optional<Write> front(int userId) const;
    bool hasWriteAt(int userId, const std::string& path) const;
    bool remove(std::int64_t serial);

private:
    db::Database _database;
};

}  // namespace kq::cloud
