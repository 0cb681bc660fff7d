// The main database's schema, and how each record maps onto its table.
#pragma once

#include <tuple>

#include "data/Records.h"
#include "data/store/Database.h"

namespace kq::db {

inline constexpr const char* mainSchema =
    "CREATE TABLE IF NOT EXISTS tbl_grade(grade_id INTEGER PRIMARY KEY,lang_id INTEGER,name TEXT);"
    "CREATE TABLE IF NOT EXISTS tbl_skill(skill_id INTEGER PRIMARY KEY,grade_id INTEGER,lang_id INTEGER,name TEXT,"
    "weight INTEGER);"
    "CREATE TABLE IF NOT EXISTS tbl_lesson(lesson_id INTEGER PRIMARY KEY,skill_id INTEGER,lang_id INTEGER,name TEXT,"
    "weight INTEGER,size REAL,random_info INTEGER);"
    "CREATE TABLE IF NOT EXISTS tbl_game(game_id INTEGER PRIMARY KEY,name TEXT,resource TEXT,thumb TEXT);"
    "CREATE TABLE IF NOT EXISTS tbl_activity(activity_id INTEGER,lesson_id INTEGER,game_id INTEGER,name TEXT,"
    "quantity INTEGER,part INTEGER,order_by INTEGER,url TEXT,tutorial_id INTEGER,status INTEGER,"
    "PRIMARY KEY(activity_id, lesson_id, part, order_by));"
    "CREATE INDEX IF NOT EXISTS idx_activity_lesson ON tbl_activity(lesson_id);"
    "CREATE TABLE IF NOT EXISTS tbl_profile(profile_id INTEGER PRIMARY KEY,name TEXT,avatar TEXT,grade_id TEXT,gender,"
    "age);"
    "CREATE TABLE IF NOT EXISTS tbl_notification(notification_id INTEGER PRIMARY KEY,title TEXT,message TEXT,"
    "url TEXT,date INTEGER,read INTEGER NOT NULL DEFAULT(0));"
    "CREATE TABLE IF NOT EXISTS tbl_notification_read(notification_id INTEGER PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS tbl_file_size(url text not null, file_size integer not null, primary key (url))";

/// The user's table exists only once somebody has signed in.
inline constexpr const char* userSchema =
    "CREATE TABLE IF NOT EXISTS tbl_user(user_id INTEGER PRIMARY KEY,access_token TEXT,name TEXT,email TEXT,"
    "phone TEXT,address TEXT,config_item TEXT,user_name TEXT)";

// Each gives a record's values in the order of its columns().

inline auto valuesOf(const Grade& grade) {
    return std::tie(grade.grade_id, grade.lang_id, grade.name);
}

inline auto valuesOf(const Skill& skill) {
    return std::tie(skill.skill_id, skill.grade_id, skill.lang_id, skill.name, skill.weight);
}

inline auto valuesOf(const Lesson& lesson) {
    return std::tuple_cat(
        std::tie(lesson.lesson_id, lesson.skill_id, lesson.lang_id, lesson.name, lesson.weight, lesson.size),
        std::tuple(packShuffleFlags(lesson.random_info)));
}

inline auto valuesOf(const Game& game) {
    return std::tie(game.game_id, game.name, game.resource, game.thumb);
}

inline auto valuesOf(const Activity& activity) {
    return std::tie(activity.activity_id, activity.lesson_id, activity.game_id, activity.name, activity.quantity,
                    activity.part, activity.order_by, activity.url, activity.tutorial_id, activity.status);
}

inline auto valuesOf(const Profile& profile) {
    return std::tie(profile.profile_id, profile.name, profile.avatar, profile.grade_id, profile.gender, profile.age);
}

inline auto valuesOf(const Notification& notice) {
    return std::tie(notice.notification_id, notice.title, notice.message, notice.url, notice.date);
}

// Each reads a row of "SELECT *".

inline Grade readGrade(Row row) {
    return {.grade_id = intAt(row, 0), .lang_id = intAt(row, 1), .name = textAt(row, 2)};
}

inline Skill readSkill(Row row) {
    return {.skill_id = intAt(row, 0),
            .grade_id = intAt(row, 1),
            .lang_id = intAt(row, 2),
            .weight = intAt(row, 4),
            .name = textAt(row, 3)};
}

inline Lesson readLesson(Row row) {
    return {.lesson_id = intAt(row, 0),
            .skill_id = intAt(row, 1),
            .lang_id = intAt(row, 2),
            .weight = intAt(row, 4),
            .name = textAt(row, 3),
            .size = row.getColumn(5).getDouble(),
            .random_info = unpackShuffleFlags(row.getColumn(6).getUInt())};
}

inline Game readGame(Row row) {
    return {.game_id = intAt(row, 0), .name = textAt(row, 1), .resource = textAt(row, 2), .thumb = textAt(row, 3)};
}

inline Activity readActivity(Row row) {
    return {.activity_id = intAt(row, 0),
            .name = textAt(row, 3),
            .game_id = intAt(row, 2),
            .lesson_id = intAt(row, 1),
            .quantity = intAt(row, 4),
            .order_by = intAt(row, 6),
            .part = intAt(row, 5),
            .url = textAt(row, 7),
            .tutorial_id = intAt(row, 8),
            .status = intAt(row, 9)};
}

inline Profile readProfile(Row row) {
    return {.profile_id = intAt(row, 0),
            .name = textAt(row, 1),
            .avatar = textAt(row, 2),
            .grade_id = intAt(row, 3),
            .gender = intAt(row, 4),
            .age = intAt(row, 5)};
}

inline Notification readNotification(Row row) {
    return {.notification_id = intAt(row, 0),
            .title = textAt(row, 1),
            .message = textAt(row, 2),
            .url = textAt(row, 3),
            .date = intAt(row, 4)};
}

/// An older table may lack any column but the id.
inline User readUser(Row row) {
    const auto text = [&](std::string_view name) {
        for (int column = 0; column < row.getColumnCount(); ++column) {
            if (row.getColumnName(column) == name) return textAt(row, column);
        }
        return std::string();
    };
    return {intAt(row, 0),   text("name"),        text("email"),    text("phone"),
            text("address"), text("config_item"), text("user_name")};
}

}  // namespace kq::db
