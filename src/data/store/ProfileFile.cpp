/*
 * Stores one child's texts and lesson progress in two tables of a separate database. save() writes
 * both in one transaction and asks for a flush only once that has committed; the readers run their
 * query at each call and cache nothing. The child's own fields share the text table with the other
 * values, so fieldsOf() serves both to write them and to tell progress() which keys to leave out.
 */
#include "data/store/ProfileFile.h"

#include "data/DataPaths.h"

namespace kq {
namespace {

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS tbl_profile (key TEXT, value TEXT, PRIMARY KEY (key));"
    "CREATE TABLE IF NOT EXISTS tbl_lesson_learned(lesson_id INTEGER PRIMARY KEY, learned_step INTEGER, "
    "learned_coin INTEGER)";

constexpr const char* overwriteLesson = "REPLACE INTO tbl_lesson_learned VALUES (?, ?, ?)";
// Each column keeps its larger number by itself: with step 3 and 10 coins stored, an incoming step
// 2 with 15 coins leaves step 3 and 15 coins, where overwriteLesson would leave step 2 and 15
// coins.
constexpr const char* raiseLesson =
    "INSERT INTO tbl_lesson_learned VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET"
    " learned_step = max(learned_step, excluded.learned_step), learned_coin = max(learned_coin, excluded.learned_coin)";

LessonProgress readLesson(db::Row row) {
    return {row.getColumn("lesson_id").getInt(),
            {row.getColumn("learned_step").getInt(), row.getColumn("learned_coin").getInt()}};
}

auto readValue(db::Row row) {
    return std::pair(row.getColumn("key").getString(), row.getColumn("value").getString());
}

}  // namespace

ProfileFile::ProfileFile(int profileId) : _profileId(profileId), _database(paths::profileDatabase(profileId), schema) {}

SavedProgress::Values ProfileFile::fieldsOf(const db::Profile& profile) {
    return {{"name", profile.name},
            {"avatar", profile.avatar},
            {"grade_id", std::to_string(profile.grade_id)},
            {"gender", std::to_string(profile.gender)},
            {"age", std::to_string(profile.age)}};
}

std::string ProfileFile::lastSkillKey(int gradeId) {
    return fmt::format("last.learned.skill.{}", gradeId);
}

bool ProfileFile::save(const SavedProgress& contents, Merge merge) {
    const bool saved = _database.write([&] {
        for (const auto& [key, value] : contents.values) {
            _database.run("REPLACE INTO tbl_profile (key, value) VALUES (?, ?)", key, value);
        }
        SQLite::Statement statement = _database.prepare(merge == Merge::Overwrite ? overwriteLesson : raiseLesson);
        for (const auto& [lessonId, status] : contents.lessons) {
            int index = 0;
            db::bindNext(statement, index, lessonId, status.learned_step, status.learned_coin);
            statement.exec();
            // SQLite refuses new values for a statement that has run until it is reset, and this
            // one is prepared once for all the lessons.
            statement.reset();
        }
    });
    if (saved) _database.flushInBackground();
    return saved;
}

std::optional<std::string> ProfileFile::value(const std::string& key) const {
    return _database.first(db::firstText, "SELECT value FROM tbl_profile WHERE key = ?", key);
}

LessonStatus ProfileFile::status(int lessonId) const {
    const auto lesson = _database.first(readLesson, "SELECT * FROM tbl_lesson_learned WHERE lesson_id = ?", lessonId);
    // A failed query ends here too, so a default status does not prove that the lesson has no row.
    return lesson ? lesson->status : LessonStatus();
}

std::optional<SavedProgress> ProfileFile::progress() const {
    auto values = _database.tryAll(readValue, "SELECT * FROM tbl_profile");
    auto lessons = _database.tryAll(readLesson, "SELECT * FROM tbl_lesson_learned ORDER BY lesson_id");
    // tryAll() tells a failed query from an empty table: a new file gives an empty progress, not
    // nothing.
    if (!values || !lessons) return std::nullopt;
    // Only the keys of this default profile are used; its values are ignored.
    for (const auto& field : fieldsOf({})) {
        std::erase_if(*values, [&](const auto& value) { return value.first == field.first; });
    }
    return SavedProgress{std::move(*values), std::move(*lessons)};
}

}  // namespace kq
