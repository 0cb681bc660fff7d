/*
 * Keeps an SQLite file with a key-value table and builds statements for it, or for other tables,
 * out of text parts. onOpenDatabase comes first: until then queries yield no statement and writes
 * fail. Reads go from getData through prepareDatabase to a Statement that finalizes itself, and
 * the caller steps it. insertData, updateData and deleteData go through execDatabase.
 */
#include "core/UtilitySqlite.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Shared.h"

using namespace engine;

namespace {

std::string databasePath() {
    return files::writableFolder() + "twdefault.sqlite";
}

std::shared_ptr<sqlite3> connectTo(const std::string& path) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    // SQLite usually gives a handle even when opening fails, and it must be closed too. The v2
    // close waits for statements not yet finalized, so a Statement may outlive the connection's
    // last owner.
    return {connection, sqlite3_close_v2};
}

std::string clause(std::string_view keyword, std::string_view text) {
    // The leading space lets clauses be joined directly, and an empty text leaves the keyword out,
    // as "WHERE" with nothing after it would not parse.
    return text.empty() ? "" : fmt::format(" {} {}", keyword, text);
}

std::string selection(std::string_view table, std::string_view columns, std::string_view condition,
                      std::string_view order) {
    return fmt::format("SELECT {} FROM {}{}{}", columns, table, clause("WHERE", condition), clause("ORDER BY", order));
}

void bindValues(sqlite3_stmt* statement, const ValueVector& values) {
    // SQLite counts parameters from 1. The values stand in the order of the ? marks.
    for (int position = 1; const Value& value : values) {
        if (value.isInt()) sqlite3_bind_int64(statement, position++, value.asInt64());
        if (value.isDouble()) sqlite3_bind_double(statement, position++, value.asDouble());
        // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the string need not last
        // until the step.
        if (value.isString()) sqlite3_bind_text(statement, position++, value.asString().c_str(), -1, SQLITE_TRANSIENT);
    }
}

}  // namespace

UtilitySqlite* UtilitySqlite::shareInstance() {
    return &shared<UtilitySqlite>();
}

void UtilitySqlite::createFileIfMissing() {
    // A launch killed between making the file and its table leaves it empty, which is made again.
    std::error_code error;
    // On failure file_size returns the largest number, not 0, so a file whose size cannot be read
    // counts as present.
    if (files::exists(databasePath()) && std::filesystem::file_size(databasePath(), error) != 0) return;
    constexpr auto schema =
        "PRAGMA synchronous = OFF; CREATE TABLE IF NOT EXISTS twdefault (tw_key TEXT PRIMARY KEY, tw_value TEXT)";
    // Made before SQLite opens it, since SQLite would otherwise create the file with its own
    // default rights.
    files::createOwnerOnly(databasePath());
    sqlite3_exec(connectTo(databasePath()).get(), schema, nullptr, nullptr, nullptr);
}

bool UtilitySqlite::onOpenDatabase() {
    createFileIfMissing();
    _connection = connectTo(databasePath());
    // The handle is kept even after a failed open, so the return value is what tells.
    return sqlite3_errcode(_connection.get()) == SQLITE_OK;
}

UtilitySqlite::Statement UtilitySqlite::prepareDatabase(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    // Compiles just the first statement of the text. Without a connection, or with SQL that does
    // not compile, the result is null, which callers must test.
    if (_connection) sqlite3_prepare_v2(_connection.get(), sql.c_str(), -1, &statement, nullptr);
    return {statement, sqlite3_finalize};
}

bool UtilitySqlite::execDatabase(const std::string& sql) {
    return _connection && sqlite3_exec(_connection.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Steps once and returns SQLite's code: a finished write gives SQLITE_DONE, not SQLITE_OK, and a
// query with a result gives SQLITE_ROW.
int UtilitySqlite::executeQuery(const std::string& sql, const ValueVector& values) {
    const Statement statement = prepareDatabase(sql);
    if (!statement) return _connection ? sqlite3_errcode(_connection.get()) : SQLITE_MISUSE;
    bindValues(statement.get(), values);
    return sqlite3_step(statement.get());
}

int UtilitySqlite::getCount(std::string_view table, std::string_view condition) const {
    const Statement statement = getData(table, "COUNT(*)", condition);
    // A failed query also counts as 0.
    return statement && sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : 0;
}

UtilitySqlite::Statement UtilitySqlite::getData(std::string_view table, std::string_view columns,
                                                std::string_view condition, std::string_view order) const {
    return prepareDatabase(selection(table, columns, condition, order));
}

UtilitySqlite::Statement UtilitySqlite::getData(std::string_view table, std::string_view columns,
                                                std::string_view condition, std::string_view order, int first,
                                                int count) const {
    // The first number is the rows to skip: first 20 and count 10 give rows 21 to 30.
    return prepareDatabase(fmt::format("{} LIMIT {}, {}", selection(table, columns, condition, order), first, count));
}

bool UtilitySqlite::insertData(std::string_view table, std::string_view columns, std::string_view values) {
    // The parts go in as they stand, so texts among the values come already quoted, as in 1, 'x'.
    return execDatabase(fmt::format("INSERT INTO {} ({}) VALUES ({})", table, columns, values));
}

bool UtilitySqlite::updateData(std::string_view table, std::string_view assignments, std::string_view condition) {
    // An empty condition updates all rows; deleteData likewise empties the table.
    return execDatabase(fmt::format("UPDATE {} SET {}{}", table, assignments, clause("WHERE", condition)));
}

bool UtilitySqlite::deleteData(std::string_view table, std::string_view condition) {
    return execDatabase(fmt::format("DELETE FROM {}{}", table, clause("WHERE", condition)));
}

std::string UtilitySqlite::getValueFromKey(std::string_view key) const {
    const Statement statement = getData("twdefault", "tw_value", "tw_key = ?");
    if (!statement) return {};
    bindValues(statement.get(), {key});
    const auto* text = sqlite3_step(statement.get()) == SQLITE_ROW ? sqlite3_column_text(statement.get(), 0) : nullptr;
    // The text belongs to the statement, so it is copied into the result before the statement is
    // finalized. A missing key and a NULL value both give an empty text.
    return text ? reinterpret_cast<const char*>(text) : "";
}
