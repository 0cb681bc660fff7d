#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace kq::db {

using Row = const SQLite::Statement&;

/// The first column of a row, for a query that asks for one value.
inline int firstInt(Row row) {
    return row.getColumn(0).getInt();
}
inline std::string firstText(Row row) {
    return row.getColumn(0).getString();
}

/// Binds the values to the parameters that follow `index`, and moves it on.
void bindNext(SQLite::Statement& statement, int& index, const auto&... values) {
    (statement.bind(++index, values), ...);
}

/// One of the app's SQLite files. It has a write-ahead log, so that a commit survives a kill at any moment and
/// yet does not wait for the disk. For the UI thread only.
class Database {
public:
    /// Makes the file when it is missing, and sets it aside first when it is damaged. The schema is run at every
    /// opening. Throws std::runtime_error when the file cannot be used.
    Database(std::string path, const char* schema);

    /// Deletes a database that is not open, with its log.
    static void remove(const std::string& path);

    /// Runs the statements of `body` as one transaction. When one fails, none counts and that is logged; a disk that
    /// is full is also noted as a shortage (engine/Shortage.h).
    bool write(const std::function<void()>& body);
    /// Has a worker push what is committed onto the disk, where it also survives a power cut.
    void flushInBackground();

    /// Gives the number of rows changed. Throws, so it belongs inside write().
    int run(const std::string& sql, const auto&... values) { return prepare(sql, values...).exec(); }

    SQLite::Statement prepare(const std::string& sql, const auto&... values) const {
        SQLite::Statement statement(*_connection, sql);
        int index = 0;
        bindNext(statement, index, values...);
        return statement;
    }

    /// What `read` makes of each row; nothing when the query fails.
    template <class Read, class Record = std::invoke_result_t<Read, Row>>
    std::optional<std::vector<Record>> tryAll(Read read, const std::string& sql, const auto&... values) const try {
        std::vector<Record> records;
        for (SQLite::Statement rows = prepare(sql, values...); rows.executeStep();) records.push_back(read(rows));
        return records;
    } catch (const SQLite::Exception& error) {
        logFailedRead(error);
        return std::nullopt;
    }

    /// Empty when the query fails.
    template <class Read, class Record = std::invoke_result_t<Read, Row>>
    std::vector<Record> all(Read read, const std::string& sql, const auto&... values) const {
        return tryAll(read, sql, values...).value_or(std::vector<Record>());
    }

    /// Nothing when there is no row, or the query fails.
    template <class Read, class Record = std::invoke_result_t<Read, Row>>
    std::optional<Record> first(Read read, const std::string& sql, const auto&... values) const {
        auto records = all(read, sql, values...);
        return records.empty() ? std::nullopt : std::optional(std::move(records.front()));
    }

    bool hasTable(const char* table) const;
    bool hasColumn(const char* table, const char* column) const;

private:
    /// False when the file is damaged.
    bool connect();
    /// Has a worker push a file that was just made onto the disk, with its log and its folder's entry.
    void flushMadeFile();
    void logFailedRead(const SQLite::Exception& error) const;

    std::string _path;
    std::optional<SQLite::Database> _connection;
    engine::Owner _owner;
};

}  // namespace kq::db
