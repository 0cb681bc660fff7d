/*
 * Keeps unsent writes in one SQLite table, at most one for each user and path. A caller pushes a
 * write, sends what front gives, and removes it by serial once it is settled, which brings the
 * next one to the front.
 */
#include "data/cloud/Outbox.h"

namespace kq::cloud {
namespace {

// The UNIQUE pair is what makes REPLACE drop the waiting write for the same path. AUTOINCREMENT
// keeps the serial of a deleted row from being given out again.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS writes(serial INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER, method TEXT,"
    " path TEXT, body TEXT, UNIQUE (user_id, path))";

Write readWrite(db::Row row) {
    return {.serial = row.getColumn("serial").getInt64(),
            .userId = row.getColumn("user_id").getInt(),
            .method = row.getColumn("method").getString(),
            .path = row.getColumn("path").getString(),
            .body = row.getColumn("body").getString()};
}

}  // namespace

Outbox::Outbox(const std::string& path) : _database(path, schema) {}

std::optional<std::int64_t> Outbox::push(const Write& write) {
    std::int64_t serial = 0;
    const bool stored = _database.write([&] {
        // The NULL lets SQLite assign the serial, so a replacing write gets a new one and moves to
        // the back.
        auto insert = _database.prepare("REPLACE INTO writes VALUES (NULL, ?, ?, ?, ?) RETURNING serial", write.userId,
                                        write.method, write.path, write.body);
        while (insert.executeStep()) serial = insert.getColumn(0).getInt64();
    });
    return stored ? std::optional(serial) : std::nullopt;
}

std::optional<Write> Outbox::front(int userId) const {
    // The plus keeps SQLite walking in serial order, where the index would make it sort the whole queue.
    return _database.first(readWrite, "SELECT * FROM writes WHERE +user_id = ? ORDER BY serial LIMIT 1", userId);
}

bool Outbox::hasWriteAt(int userId, const std::string& path) const {
    return _database.first(db::firstInt, "SELECT 1 FROM writes WHERE user_id = ? AND path = ?", userId, path)
        .has_value();
}

// Going by serial protects a newer write: if 8 replaced 7 while 7 was being sent, removing 7
// matches no row and 8 stays queued.
bool Outbox::remove(std::int64_t serial) {
    return _database.write([&] { _database.run("DELETE FROM writes WHERE serial = ?", serial); });
}

}  // namespace kq::cloud
