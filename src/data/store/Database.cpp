#include "data/store/Database.h"

#include <SQLiteCpp/Transaction.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shortage.h"
#include "engine/Tasks.h"

using namespace engine;

namespace kq::db {
namespace {

constexpr const char* logSuffix = "-wal";
constexpr const char* logIndexSuffix = "-shm";
/// What a write of a few rows needs to find free, with its log and a checkpoint, told to whoever asks for room.
constexpr std::int64_t roomForAWrite = 1'000'000;

}  // namespace

Database::Database(std::string path, const char* schema) : _path(std::move(path)) {
    // A database in memory has no file to make.
    if (_path != ":memory:") {
        files::createFolders(std::filesystem::path(_path).parent_path());
        files::createOwnerOnly(_path);
    }
    try {
        if (!connect()) {
            _connection.reset();
            // The log is kept too: it may hold what can still be rescued.
            if (files::exists(_path + logSuffix)) files::setAside(_path + logSuffix);
            files::remove(_path + logIndexSuffix);
            if (!files::setAside(_path) || !connect()) throw std::runtime_error("it is damaged and cannot be replaced");
        }
        // An empty file holds nothing that a power cut could lose, so it is made without waiting for the disk: a
        // kill still leaves it empty or whole, and what was made reaches the disk on a worker.
        const bool isEmpty = _connection->execAndGet("PRAGMA page_count").getInt() == 0;
        if (isEmpty) _connection->exec("PRAGMA synchronous = OFF");
        _connection->exec("PRAGMA journal_mode = WAL");
        SQLite::Transaction transaction(*_connection);
        _connection->exec(schema);
        transaction.commit();
        _connection->exec("PRAGMA synchronous = NORMAL");
        if (isEmpty) flushMadeFile();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("Cannot open {}: {}", _path, error.what()));
    }
}

bool Database::connect() {
    _connection.emplace(_path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    try {
        if (_connection->execAndGet("PRAGMA quick_check(1)").getString() == "ok") return true;
    } catch (const SQLite::Exception& error) {
        if (error.getErrorCode() != SQLITE_NOTADB && error.getErrorCode() != SQLITE_CORRUPT) throw;
    }
    sqlite3_db_config(_connection->getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return false;
}

void Database::remove(const std::string& path) {
    for (const char* suffix : {"", logSuffix, logIndexSuffix}) files::remove(path + suffix);
}

bool Database::write(const std::function<void()>& body) {
    try {
        SQLite::Transaction transaction(*_connection);
        body();
        transaction.commit();
        return true;
    } catch (const SQLite::Exception& error) {
        logError("Cannot write to {}: {}", _path, error.what());
        if ((error.getExtendedErrorCode() & 0xff) == SQLITE_FULL) {
            files::reportShortage({.path = _path, .neededBytes = roomForAWrite});
        }
        return false;
    }
}

void Database::flushMadeFile() {
    // Before its first checkpoint the file must be on the disk, or a power cut could leave an empty file beside a
    // log that then counts for nothing.
    const auto flush = [path = _path] {
        for (const std::string& file : {path, path + logSuffix}) {
            const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
            if (descriptor < 0) continue;
            ::fdatasync(descriptor);
            ::close(descriptor);
        }
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0) return;
        ::fsync(descriptor);
        ::close(descriptor);
    };
    runOnWorker(_owner, flush, [] {});
}

void Database::flushInBackground() {
    // Closing a descriptor drops the process's locks on its file, but SQLite takes none on the log.
    const auto flushLog = [log = _path + logSuffix] {
        const int file = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) return;
        ::fdatasync(file);
        ::close(file);
    };
    runOnWorker(_owner, flushLog, [] {});
}

bool Database::hasTable(const char* table) const {
    return first(firstInt, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", table).has_value();
}

bool Database::hasColumn(const char* table, const char* column) const {
    return first(firstInt, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?", table, column).has_value();
}

void Database::logFailedRead(const SQLite::Exception& error) const {
    logError("Cannot read from {}: {}", _path, error.what());
}

}  // namespace kq::db
