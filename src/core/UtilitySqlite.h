#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Value.h"

struct sqlite3;
struct sqlite3_stmt;

/// The settings database, "twdefault.sqlite". Until onOpenDatabase is called every operation gives its failure value.
///
/// Tables, columns, conditions and assignments are pasted into the statement, so they must be the program's own
/// text. Anything from outside is bound, through executeQuery.
class UtilitySqlite {
public:
    /// Null when the statement could not be prepared. It is finalized when its owner lets it go, so a statement
    /// needs no call to dispose of it.
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    static UtilitySqlite* shareInstance();
    /// Makes the file with its empty table. An existing file is left as it is, whatever it holds, unless it is empty.
    static void createFileIfMissing();

    bool onOpenDatabase();
    Statement prepareDatabase(const std::string& sql) const;
    bool execDatabase(const std::string& sql);
    /// Binds the numbers and texts among the values, in order, steps once and gives SQLite's result code.
    int executeQuery(const std::string& sql, const engine::ValueVector& values);

    int getCount(std::string_view table, std::string_view condition = {}) const;
    Statement getData(std::string_view table, std::string_view columns = "*", std::string_view condition = {},
                      std::string_view order = {}) const;
    Statement getData(std::string_view table, std::string_view columns, std::string_view condition,
                      std::string_view order, int first, int count) const;
    bool insertData(std::string_view table, std::string_view columns, std::string_view values);
    /// Every row, or those that meet the condition.
    bool updateData(std::string_view table, std::string_view assignments, std::string_view condition = {});
    bool deleteData(std::string_view table, std::string_view condition = {});
    /// Empty when the table "twdefault" has no value for the key.
    std::string getValueFromKey(std::string_view key) const;

private:
    std::shared_ptr<sqlite3> _connection;
};
