// The main database's schema, and how each record maps onto its table. Each record's table is described once, in
// TableOf: its CREATE statement, the columns that are written, the values bound to them and the reading of a row all
// come from that description.
#pragma once

#include <fmt/ranges.h>

#include <array>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/Records.h"
#include "data/store/Database.h"

namespace kq::db {

/// A column of a record's table, and the member that it holds.
template <class Record, class Member>
struct Column {
    const char* name;
    /// Its type and constraints, as the CREATE statement gives them; empty for none.
    const char* declaration;
    Member Record::*member;
};

template <class Record, class Member>
Column(const char*, const char*, Member Record::*) -> Column<Record, Member>;

/// A column of the table that the record does not keep.
struct Unkept {
    const char* name;
    const char* declaration;
};

template <class... Each>
struct Table {
    const char* name;
    std::tuple<Each...> columns;
    /// What follows the columns in the CREATE statement, such as a primary key of several columns; empty for none.
    const char* constraints = "";
    /// A table made by an older version may lack columns: their members are then left as they are.
    bool mayLackColumns = false;
};

template <class... Each>
Table(const char*, std::tuple<Each...>, const char* = "", bool = false) -> Table<Each...>;

/// What each record's table holds, as `static constexpr Table table`.
template <class Record>
struct TableOf;

template <>
struct TableOf<Grade> {
    static constexpr Table table{"tbl_grade", std::tuple{
                                                  Column{"grade_id", "INTEGER PRIMARY KEY", &Grade::grade_id},
                                                  Column{"lang_id", "INTEGER", &Grade::lang_id},
                                                  Column{"name", "TEXT", &Grade::name},
                                              }};
};

template <>
struct TableOf<Skill> {
    static constexpr Table table{"tbl_skill", std::tuple{
                                                  Column{"skill_id", "INTEGER PRIMARY KEY", &Skill::skill_id},
                                                  Column{"grade_id", "INTEGER", &Skill::grade_id},
                                                  Column{"lang_id", "INTEGER", &Skill::lang_id},
                                                  Column{"name", "TEXT", &Skill::name},
                                                  Column{"weight", "INTEGER", &Skill::weight},
                                              }};
};

template <>
struct TableOf<Lesson> {
    static constexpr Table table{"tbl_lesson", std::tuple{
                                                   Column{"lesson_id", "INTEGER PRIMARY KEY", &Lesson::lesson_id},
                                                   Column{"skill_id", "INTEGER", &Lesson::skill_id},
                                                   Column{"lang_id", "INTEGER", &Lesson::lang_id},
                                                   Column{"name", "TEXT", &Lesson::name},
                                                   Column{"weight", "INTEGER", &Lesson::weight},
                                                   Column{"size", "REAL", &Lesson::size},
                                                   Column{"random_info", "INTEGER", &Lesson::random_info},
                                               }};
};

template <>
struct TableOf<Game> {
    static constexpr Table table{"tbl_game", std::tuple{
                                                 Column{"game_id", "INTEGER PRIMARY KEY", &Game::game_id},
                                                 Column{"name", "TEXT", &Game::name},
                                                 Column{"resource", "TEXT", &Game::resource},
                                                 Column{"thumb", "TEXT", &Game::thumb},
                                             }};
};

template <>
struct TableOf<Activity> {
    static constexpr Table table{"tbl_activity",
                                 std::tuple{
                                     Column{"activity_id", "INTEGER", &Activity::activity_id},
                                     Column{"lesson_id", "INTEGER", &Activity::lesson_id},
                                     Column{"game_id", "INTEGER", &Activity::game_id},
                                     Column{"name", "TEXT", &Activity::name},
                                     Column{"quantity", "INTEGER", &Activity::quantity},
                                     Column{"part", "INTEGER", &Activity::part},
                                     Column{"order_by", "INTEGER", &Activity::order_by},
                                     Column{"url", "TEXT", &Activity::url},
                                     Column{"tutorial_id", "INTEGER", &Activity::tutorial_id},
                                     Column{"status", "INTEGER", &Activity::status},
                                 },
                                 "PRIMARY KEY(activity_id, lesson_id, part, order_by)"};
};

template <>
struct TableOf<Profile> {
    // The grade is kept as text, and the gender and the age, which came later, have no type.
    static constexpr Table table{"tbl_profile", std::tuple{
                                                    Column{"profile_id", "INTEGER PRIMARY KEY", &Profile::profile_id},
                                                    Column{"name", "TEXT", &Profile::name},
                                                    Column{"avatar", "TEXT", &Profile::avatar},
                                                    Column{"grade_id", "TEXT", &Profile::grade_id},
                                                    Column{"gender", "", &Profile::gender},
                                                    Column{"age", "", &Profile::age},
                                                }};
};

template <>
struct TableOf<Notification> {
    // Whether a notification was read is kept in tbl_notification_read, which outlives the notifications.
    static constexpr Table table{"tbl_notification",
                                 std::tuple{
                                     Column{"notification_id", "INTEGER PRIMARY KEY", &Notification::notification_id},
                                     Column{"title", "TEXT", &Notification::title},
                                     Column{"message", "TEXT", &Notification::message},
                                     Column{"url", "TEXT", &Notification::url},
                                     Column{"date", "INTEGER", &Notification::date},
                                     Unkept{"read", "INTEGER NOT NULL DEFAULT(0)"},
                                 }};
};

/// The user's table exists only once somebody has signed in.
template <>
struct TableOf<User> {
    // The access token is kept sealed, apart from the record. A table made by an older version may lack columns.
    static constexpr Table table{"tbl_user",
                                 std::tuple{
                                     Column{"user_id", "INTEGER PRIMARY KEY", &User::user_id},
                                     Unkept{"access_token", "TEXT"},
                                     Column{"name", "TEXT", &User::name},
                                     Column{"email", "TEXT", &User::email},
                                     Column{"phone", "TEXT", &User::phone},
                                     Column{"address", "TEXT", &User::address},
                                     Column{"config_item", "TEXT", &User::config_item},
                                     Column{"user_name", "TEXT", &User::user_name},
                                 },
                                 "", true};
};

namespace tables {

template <class Cell>
constexpr bool isKept = !std::is_same_v<std::decay_t<Cell>, Unkept>;

// A member as it is bound, and as it is read back. The shuffle flags are stored packed.
inline const auto& stored(const auto& value) {
    return value;
}
inline unsigned stored(const std::vector<bool>& flags) {
    return packShuffleFlags(flags);
}
inline void load(const SQLite::Column& column, int& value) {
    value = column.getInt();
}
inline void load(const SQLite::Column& column, double& value) {
    value = column.getDouble();
}
inline void load(const SQLite::Column& column, std::string& value) {
    value = column.getString();
}
inline void load(const SQLite::Column& column, std::vector<bool>& flags) {
    flags = unpackShuffleFlags(column.getUInt());
}

/// Nothing when the row has no such column.
inline std::optional<int> indexOf(Row row, const char* name) {
    for (int column = 0; column < row.getColumnCount(); ++column) {
        if (std::string_view(row.getColumnName(column)) == name) return column;
    }
    return std::nullopt;
}

}  // namespace tables

template <class Record>
constexpr const char* tableName = TableOf<Record>::table.name;

/// The names of the columns that the record is written to, in the order in which bindValues() binds them.
template <class Record>
Columns columnsOf() {
    static constexpr auto names = std::apply(
        [](const auto&... column) {
            std::array<const char*, (tables::isKept<decltype(column)> + ...)> kept{};
            size_t next = 0;
            ((tables::isKept<decltype(column)> ? void(kept[next++] = column.name) : void()), ...);
            return kept;
        },
        TableOf<Record>::table.columns);
    return names;
}

/// Binds the record's values to the parameters that follow `index`, in the order of columnsOf(), and moves it on.
template <class Record>
void bindValues(SQLite::Statement& statement, int& index, const Record& record) {
    std::apply(
        [&](const auto&... column) {
            const auto bind = [&](const auto& each) {
                if constexpr (tables::isKept<decltype(each)>)
                    bindNext(statement, index, tables::stored(record.*each.member));
            };
            (bind(column), ...);
        },
        TableOf<Record>::table.columns);
}

/// Reads a row of "SELECT *" by its columns' names. Throws when it lacks a column, unless the table may.
template <class Record>
Record readRow(Row row) {
    static constexpr auto& table = TableOf<Record>::table;
    Record record;
    std::apply(
        [&](const auto&... column) {
            const auto read = [&](const auto& each) {
                if constexpr (tables::isKept<decltype(each)>) {
                    if constexpr (table.mayLackColumns) {
                        const auto index = tables::indexOf(row, each.name);
                        if (index) tables::load(row.getColumn(*index), record.*each.member);
                    } else {
                        tables::load(row.getColumn(each.name), record.*each.member);
                    }
                }
            };
            (read(column), ...);
        },
        table.columns);
    return record;
}

template <class Record>
std::string createStatement() {
    static constexpr auto& table = TableOf<Record>::table;
    std::string statement = fmt::format("CREATE TABLE IF NOT EXISTS {}(", table.name);
    const char* separator = "";
    std::apply(
        [&](const auto&... column) {
            ((statement += fmt::format("{}{}{}{}", std::exchange(separator, ","), column.name,
                                       *column.declaration ? " " : "", column.declaration)),
             ...);
        },
        table.columns);
    if (*table.constraints) statement += fmt::format(",{}", table.constraints);
    return statement + ")";
}

inline const std::string& mainSchema() {
    static const std::string schema = fmt::format(
        "{}", fmt::join(
                  std::array{
                      createStatement<Grade>(),
                      createStatement<Skill>(),
                      createStatement<Lesson>(),
                      createStatement<Game>(),
                      createStatement<Activity>(),
                      std::string("CREATE INDEX IF NOT EXISTS idx_activity_lesson ON tbl_activity(lesson_id)"),
                      createStatement<Profile>(),
                      createStatement<Notification>(),
                      std::string("CREATE TABLE IF NOT EXISTS tbl_notification_read(notification_id INTEGER "
                                  "PRIMARY KEY)"),
                      std::string("CREATE TABLE IF NOT EXISTS tbl_file_size(url text not null, file_size integer "
                                  "not null, primary key (url))"),
                  },
                  ";"));
    return schema;
}

}  // namespace kq::db
