/*
 * Stores each user's JSON tree as rows of key and JSON text, one for each leaf, so that a subtree
 * is one unbroken range of keys. Reading walks that range in order, and Nester rebuilds the
 * objects from it. Writing goes through Change, which deletes the old range and inserts the new
 * leaves in one transaction, undone unless commit() is reached. A new database file is synced on a
 * separate thread, which the first write waits for.
 */
#include "server/tree/TreeStore.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <ranges>

#include "server/Database.h"

namespace server {
namespace {

constexpr size_t maxDepth = 16;
constexpr size_t maxNameBytes = 128;
constexpr std::int64_t maxBytesPerUser = 16 << 20;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

/// Pushes a file that was just made onto the disk, and its entry in its folder.
void syncMadeFile(const std::filesystem::path& file) {
    for (const auto& [path, flags] :
         {std::pair{file, O_RDONLY}, std::pair{file.parent_path(), O_RDONLY | O_DIRECTORY}}) {
        // A bare file name has an empty parent path, which stands for the current folder.
        const int descriptor = ::open(path.empty() ? "." : path.c_str(), flags | O_CLOEXEC);
        if (descriptor < 0) continue;
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

/// A node's key is "/" and then each name followed by "/". The keys of a subtree therefore sort together, from
/// the key of its root up to, but not including, subtreeEnd.
std::string keyOf(const TreePath& path) {
    // {"profiles", "3"} becomes "/profiles/3/". The checks here serve reads and writes alike. A
    // "/" within a name would read as two names, and a zero byte would cut the name short where
    // Nester passes it as a C string.
    if (path.size() > maxDepth) throw TreeError("The tree is too deep");
    const auto isForbidden = [](unsigned char byte) { return byte < ' ' || byte == '/'; };
    std::string key = "/";
    for (const std::string& name : path) {
        if (name.empty() || name.size() > maxNameBytes || std::ranges::any_of(name, isForbidden)) {
            throw TreeError("A name is not allowed");
        }
        key += name + '/';
    }
    return key;
}

// The last "/" becomes "0", the next byte: the range from "/profiles/3/" to "/profiles/30" holds
// all below 3, but not "/profiles/31/".
std::string subtreeEnd(std::string key) {
    ++key.back();
    return key;
}

std::string textOf(const rapidjson::Value& string) {
    return {string.GetString(), string.GetStringLength()};
}

/// Writes leaves that come in key order as nested objects.
class Nester {
public:
    Nester() { _writer.StartObject(); }

    // The path must not be empty, since its last name is the leaf's. With a/b open, adding a/c/x
    // closes b, opens c and writes x. Key order ensures that a closed object is never needed
    // again.
    void add(TreePath path, const std::string& json) {
        const std::string leaf = std::move(path.back());
        path.pop_back();
        closeTo(std::ranges::mismatch(_open, path).in1 - _open.begin());
        while (_open.size() < path.size()) {
            _writer.Key(_open.emplace_back(path[_open.size()]).c_str());
            _writer.StartObject();
        }
        _writer.Key(leaf.c_str());
        // The stored value is JSON already, so it is copied without being parsed.
        _writer.RawValue(json.data(), json.size(), rapidjson::kNullType);
    }

    std::string finish() {
        closeTo(0);
        _writer.EndObject();
        return {_buffer.GetString(), _buffer.GetSize()};
    }

private:
    void closeTo(size_t depth) {
        for (; _open.size() > depth; _open.pop_back()) _writer.EndObject();
    }

    rapidjson::StringBuffer _buffer;
    Writer _writer{_buffer};
    TreePath _open;
};

}  // namespace

// "/a//b" gives {a, b}, and an empty text gives the root.
TreePath splitTreePath(std::string_view text) {
    TreePath path;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('/'), text.size());
        if (end > 0) path.emplace_back(text.substr(0, end));
        // Without a further "/", end is the text's size, and the min keeps the cut from going past
        // it.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return path;
}

/// One transaction on one user's tree.
class TreeStore::Change {
public:
    Change(SQLite::Database& database, std::int64_t userId) : _database(database), _userId(userId) {}

    void replace(TreePath path, const rapidjson::Value& value) {
        const std::string key = keyOf(path);
        run(_deleteRange, key, subtreeEnd(key));
        // The old subtree is gone by now, which is all that null asks for.
        if (value.IsNull()) return;
        // A leaf on the way down gives way to the object that now stands in its place.
        for (size_t end = key.find('/', 1); end < key.size() - 1; end = key.find('/', end + 1)) {
            run(_deleteLeaf, key.substr(0, end + 1));
        }
        insert(path, value);
    }

    void commit() {
        // total() gives 0 for a user without rows, where sum() would give NULL.
        SQLite::Statement size(_database, "SELECT total(length(path) + length(value)) FROM leaves WHERE user_id = ?");
        size.bind(1, _userId);
        size.executeStep();
        // Checked once all replacements are made, so what they freed counts too. The throw leaves
        // the transaction uncommitted, and its destructor rolls it back.
        if (size.getColumn(0).getInt64() > maxBytesPerUser) throw TreeError("The tree is too large");
        size.reset();
        _transaction.commit();
    }

private:
    // Stores {"a": {"b": 1, "c": null}} at the root as a single row, "/a/b/" with "1". Nulls and
    // empty objects leave no row. keyOf runs at each level, so its depth limit also bounds the
    // recursion.
    void insert(TreePath& path, const rapidjson::Value& value) {
        const std::string key = keyOf(path);
        if (value.IsObject()) {
            for (const auto& member : value.GetObject()) {
                path.push_back(textOf(member.name));
                insert(path, member.value);
                path.pop_back();
            }
        } else if (value.IsArray() || path.empty()) {
            // The root cannot be a leaf, so a plain value there is refused just as an array is.
            throw TreeError("A tree is made of objects, with texts, numbers and booleans as its leaves");
        } else if (!value.IsNull()) {
            rapidjson::StringBuffer json;
            Writer writer(json);
            value.Accept(writer);
            run(_insert, key, std::string(json.GetString(), json.GetSize()));
        }
    }

    void run(SQLite::Statement& statement, const auto&... texts) {
        int index = 1;
        // In each statement the user is the first parameter, and the texts follow in order from
        // the second.
        statement.bind(index, _userId);
        (statement.bind(++index, texts), ...);
        statement.exec();
        statement.reset();
    }

    SQLite::Database& _database;
    std::int64_t _userId;
    // Begins when the Change is made. Being declared before the statements, it is destroyed after
    // them.
    SQLite::Transaction _transaction{_database};
    SQLite::Statement _deleteRange{_database, "DELETE FROM leaves WHERE user_id = ? AND path >= ? AND path < ?"};
    SQLite::Statement _deleteLeaf{_database, "DELETE FROM leaves WHERE user_id = ? AND path = ?"};
    SQLite::Statement _insert{_database, "REPLACE INTO leaves VALUES (?, ?, ?)"};
};

// The comma makes createPrivately run before SQLite opens the file.
TreeStore::TreeStore(const std::filesystem::path& file)
    : _database((createPrivately(file), file.string()), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE) {
    // An empty file holds nothing to lose: it is made without waiting for the disk at each step, which a kill cannot
    // tell, and then pushed onto it once, on a thread of its own, before anything is stored in it.
    const bool isEmpty = _database.execAndGet("PRAGMA page_count").getInt() == 0;
    const int synchronous = _database.execAndGet("PRAGMA synchronous").getInt();
    if (isEmpty) _database.exec("PRAGMA synchronous = OFF");
    // WITHOUT ROWID keeps the rows in primary key order, so a subtree is read as one run.
    _database.exec(
        "PRAGMA journal_mode = WAL;"
        "CREATE TABLE IF NOT EXISTS leaves(user_id INTEGER, path TEXT, value TEXT NOT NULL,"
        " PRIMARY KEY (user_id, path)) WITHOUT ROWID");
    _database.exec(fmt::format("PRAGMA synchronous = {}", synchronous));
    // The path is captured by value, as the thread may outlast the constructor's argument.
    if (isEmpty) _madeFileSync = std::thread([file] { syncMadeFile(file); });
}

// A std::thread destroyed while joinable would end the program, so it is joined even if nothing
// was written.
TreeStore::~TreeStore() {
    awaitMadeFile();
}

void TreeStore::awaitMadeFile() {
    if (_madeFileSync.joinable()) _madeFileSync.join();
}

std::string TreeStore::get(std::int64_t userId, const TreePath& path) {
    const std::string key = keyOf(path);
    SQLite::Statement leaves(
        _database, "SELECT path, value FROM leaves WHERE user_id = ? AND path >= ? AND path < ? ORDER BY path");
    leaves.bind(1, userId);
    leaves.bind(2, key);
    leaves.bind(3, subtreeEnd(key));

    if (!leaves.executeStep()) return path.empty() ? "{}" : "null";
    // A node's own key sorts first in its range; a row with that key means that the node is a
    // leaf.
    if (leaves.getColumn(0).getString() == key) return leaves.getColumn(1).getString();
    Nester tree;
    do {
        // Below "/profiles/3/", the row "/profiles/3/name/" is cut to "name/", which gives {name}.
        tree.add(splitTreePath(leaves.getColumn(0).getString().substr(key.size())), leaves.getColumn(1).getString());
    } while (leaves.executeStep());
    return tree.finish();
}

void TreeStore::put(std::int64_t userId, const TreePath& path, const rapidjson::Value& value) {
    awaitMadeFile();
    Change change(_database, userId);
    change.replace(path, value);
    change.commit();
}

// The members share one Change, so a bad one undoes those before it. A name may be a path: "a/b"
// replaces only b and leaves a's other members.
void TreeStore::patch(std::int64_t userId, const TreePath& path, const rapidjson::Value& members) {
    if (!members.IsObject()) throw TreeError("An update is an object");
    awaitMadeFile();
    Change change(_database, userId);
    for (const auto& member : members.GetObject()) {
        TreePath target = splitTreePath(textOf(member.name));
        // A name such as "" or "/" would mean this node itself, and replacing it would delete the
        // siblings.
        if (target.empty()) throw TreeError("A name is not allowed");
        target.insert(target.begin(), path.begin(), path.end());
        change.replace(std::move(target), member.value);
    }
    change.commit();
}

void TreeStore::removeUser(std::int64_t userId) {
    put(userId, {}, rapidjson::Value());
}

}  // namespace server
