#pragma once

#include <SQLiteCpp/Database.h>
#include <rapidjson/fwd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace server {

/// The names that lead from a user's root to a node.
using TreePath = std::vector<std::string>;

/// A request that the store will not carry out.
class TreeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Splits at "/", passing over empty names.
TreePath splitTreePath(std::string_view text);

/// The users' JSON trees, as one row for each leaf. Not for two threads at once.
/// A write is all or nothing, and throws TreeError for a bad name or a tree that is too deep or too large.
class TreeStore {
public:
    explicit TreeStore(const std::filesystem::path& file);
    TreeStore(const TreeStore&) = delete;
    TreeStore& operator=(const TreeStore&) = delete;
    ~TreeStore();

    /// The node as JSON: null when there is none, but {} for a user's root.
    std::string get(std::int64_t userId, const TreePath& path);
    /// Replaces the node. Null deletes it.
    void put(std::int64_t userId, const TreePath& path, const rapidjson::Value& value);
    /// Replaces the nodes that the object's members name, by paths from this node. Their siblings stay.
    void patch(std::int64_t userId, const TreePath& path, const rapidjson::Value& members);
    void removeUser(std::int64_t userId);

private:
    class Change;

    /// Before the first write, waits until a file just made is on the disk.
    void awaitMadeFile();

    SQLite::Database _database;
    /// Pushes a file just made onto the disk, so that its making does not wait for it.
    std::thread _madeFileSync;
};

}  // namespace server
