#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

#include <filesystem>
#include <optional>

namespace server {

/// Makes a database file that is missing, empty and for its owner alone; SQLite gives its log the same permissions.
void createPrivately(const std::filesystem::path& file);

/// The server's own tables. The file is opened by the first use, which keeps that off the app's start-up.
/// One thread at a time.
class Database {
public:
    explicit Database(std::filesystem::path file) : _file(std::move(file)) {}

    SQLite::Database& connection();

    /// A statement with its values bound, ready to be stepped.
    SQLite::Statement query(const char* sql, const auto&... values) {
        SQLite::Statement statement(connection(), sql);
        SQLite::bind(statement, values...);
        return statement;
    }

    /// Gives the number of rows changed.
    int run(const char* sql, const auto&... values) { return query(sql, values...).exec(); }

    /// Gives the id of the new row.
    std::int64_t insert(const char* sql, const auto&... values) {
        run(sql, values...);
        return connection().getLastInsertRowid();
    }

    /// The first column of the first row.
    std::optional<std::int64_t> number(const char* sql, const auto&... values) {
        SQLite::Statement statement = query(sql, values...);
        if (!statement.executeStep()) return std::nullopt;
        return statement.getColumn(0).getInt64();
    }

private:
    std::filesystem::path _file;
    std::optional<SQLite::Database> _connection;
};

}  // namespace server
