/*
 * Stores typed records in the main SQLite file and reads them back. Lists go through replaceRows,
 * which writes them in batches and has to run inside a Database write; the caller opens that
 * write, so several lists can succeed or fail together, as in updateCatalogue. Reads turn rows
 * into records and fall back to an empty list or a default record. The user table is not just
 * replaced row by row: recreateUser drops it and makes it again, both when an identity is saved
 * and when a column is lacking. Archives on disk and the lessons in Curriculum change only after
 * the write has succeeded.
 */
#include "data/Connector.h"

#include <fmt/ranges.h>

#include "core/TWDefault.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "data/LeadingInt.h"
#include "data/store/Tables.h"
#include "data/store/TokenSeal.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"

using namespace engine;

namespace kq::db {
namespace {

// SQLite limits how many parameters one statement may bind, so long lists are split: 120 records
// go out as statements of 50, 50 and 20 rows.
constexpr size_t rowsPerStatement = 50;
constexpr int notificationsShown = 20;

void bindValues(SQLite::Statement& statement, int& index, const std::pair<std::string, int>& fileSize) {
    bindNext(statement, index, fileSize.first, fileSize.second);
}

/// Belongs inside a write.
template <class Record>
void replaceRows(Database& database, const std::vector<Record>& records, const char* table = tableName<Record>,
                 Columns columns = Record::columns()) {
    // An empty list never enters the loop, so no statement with an empty VALUES list is built.
    for (size_t start = 0; start < records.size(); start += rowsPerStatement) {
        const auto batch = std::span(records).subspan(start, std::min(rowsPerStatement, records.size() - start));
        SQLite::Statement statement = database.prepare(Connector::buildReplaceQuery(table, columns, batch.size()));
        int index = 0;
        for (const Record& record : batch) {
            bindValues(statement, index, record);
        }
        // The statement runs here, as an argument of the log call: taking out the line would take
        // out the write.
        logDebug("modified {}, affected {} row(s)", table, statement.exec());
    }
}

template <class Record>
bool storeRows(Database& database, const std::vector<Record>& records) {
    return database.write([&] { replaceRows(database, records); });
}

/// Belongs inside a write.
void recreateUser(Database& database, const std::string& userId, const std::string& storedToken) {
    // Dropping the table, rather than emptying it, gives it the present columns of User and leaves
    // exactly one row.
    database.run("DROP TABLE IF EXISTS tbl_user");
    database.run(createStatement<User>());
    database.run("REPLACE INTO tbl_user(user_id,access_token) VALUES (?, ?)", userId, storedToken);
}

std::string storedToken(const Database& database) {
    if (!database.hasTable("tbl_user")) return {};
    return database.first(firstText, "SELECT access_token FROM tbl_user").value_or("");
}

}  // namespace

Connector* Connector::getInstance() {
    return &shared<Connector>();
}

// Columns a and b and two rows for a table t give REPLACE INTO t(a,b) VALUES (?,?),(?,?). Names go
// into the text as they are, because SQL takes parameters only for values, so they have to come
// from the code.
std::string Connector::buildReplaceQuery(const std::string& table, Columns columns, size_t rows) {
    const std::string group = fmt::format("({})", fmt::join(std::vector(columns.size(), '?'), ","));
    return fmt::format("REPLACE INTO {}({}) VALUES {}", table, fmt::join(columns, ","),
                       fmt::join(std::vector(rows, std::string_view(group)), ","));
}

Connector::Connector() {
    open();
}

// Defined here because the header only declares Database, and unique_ptr needs the whole type to
// delete it.
Connector::~Connector() = default;

void Connector::open() {
    _database = std::make_unique<Database>(paths::mainDatabase(), mainSchema().c_str());
    // A database made before the profiles had a gender and an age gains the columns; a new one is made with them.
    _database->write([&] {
        for (const char* column : {"gender", "age"}) {
            // SQLite refuses to add a column that is already there, and this runs at each opening,
            // so each column is checked by itself.
            if (_database->hasColumn("tbl_profile", column)) continue;
            _database->run(fmt::format("ALTER TABLE tbl_profile ADD COLUMN {}", column));
        }
    });
}

void Connector::deleteDatabase() {
    // The connection has to be closed before its file is deleted. _database is null from here
    // until open has made the new one.
    _database.reset();
    Database::remove(paths::mainDatabase());
    open();
}

void Connector::addGrades(const std::vector<Grade>& grades) {
    storeRows(*_database, grades);
}

void Connector::addSkills(const std::vector<Skill>& skills) {
    storeRows(*_database, skills);
}

void Connector::addLessons(const std::vector<Lesson>& lessons) {
    storeRows(*_database, lessons);
}

void Connector::addGames(const std::vector<Game>& games) {
    updateCatalogue({.games = games});
}

void Connector::addActivities(const std::vector<Activity>& activities) {
    storeRows(*_database, activities);
}

void Connector::removeActivitiesOfLesson(int lessonId) {
    _database->write([&] { _database->run("DELETE FROM tbl_activity WHERE lesson_id = ?", lessonId); });
}

// The flags live in three places: the setting, which Curriculum::getRandomInfoOfLesson reads, the
// lesson's row, and the lesson in Curriculum's list. The list follows only when the row was
// written.
void Connector::updateLessonRandomInfo(int lessonId, const std::vector<bool>& flags) {
    const unsigned bits = packShuffleFlags(flags);
    TWDefault::getInstance()->setIntegerForKey(Curriculum::randomInfoKey(lessonId), static_cast<int>(bits));
    const bool stored = _database->write(
        [&] { _database->run("UPDATE tbl_lesson SET random_info = ? WHERE lesson_id = ?", bits, lessonId); });
    // A course's lessons are stored one after another: reading every list again after each would take as long as the
    // square of their number.
    if (stored) Curriculum::getInstance()->setRandomInfo(lessonId, unpackShuffleFlags(bits));
}

void Connector::removeLessons(const std::vector<int>& lessonIds) {
    updateCatalogue({.removedLessons = lessonIds});
}

bool Connector::updateCatalogue(const Catalogue& catalogue) {
    // A set, because activities may share an archive. Paths are gathered during the write but
    // deleted after it, since a deleted file cannot be rolled back.
    std::set<std::string> archives;
    if (!catalogue.keepGameArchives) {
        for (const Game& game : catalogue.games) archives.insert(paths::gameArchive(game.game_id));
    }
    const bool stored = _database->write([&] {
        replaceRows(*_database, catalogue.grades);
        replaceRows(*_database, catalogue.skills);
        replaceRows(*_database, catalogue.games);
        for (const int lessonId : catalogue.removedLessons) {
            // Lesson 0 is no lesson: it holds the intros, which every lesson shares.
            if (lessonId == 0) continue;
            // The rows have to be read before they are deleted, because their addresses are what
            // names the archives.
            for (const Activity& activity : getActivitiesOfLesson(lessonId)) {
                archives.insert(paths::activityArchive(activity.url));
            }
            _database->run("DELETE FROM tbl_activity WHERE lesson_id = ?", lessonId);
            _database->run("DELETE FROM tbl_lesson WHERE lesson_id = ?", lessonId);
        }
        // Comes after the removals, so a lesson that is in both lists ends up stored.
        replaceRows(*_database, catalogue.lessons);
    });
    if (!stored) return false;
    for (const std::string& archive : archives) {
        if (files::exists(archive)) files::remove(archive);
    }
    return true;
}

std::vector<Grade> Connector::getGrades() const {
    auto grades = _database->all(readRow<Grade>, "SELECT * FROM tbl_grade");
    std::erase_if(grades, [](const Grade& grade) { return std::ranges::count(offeredGradeIds, grade.grade_id) == 0; });
    return grades;
}

std::vector<Skill> Connector::getSkills() const {
    return _database->all(readRow<Skill>, "SELECT * FROM tbl_skill ORDER BY weight");
}

std::vector<Lesson> Connector::getLessons() const {
    return _database->all(readRow<Lesson>, "SELECT * FROM tbl_lesson");
}

std::vector<Game> Connector::getGames() const {
    return _database->all(readRow<Game>, "SELECT * FROM tbl_game");
}

std::vector<Activity> Connector::getActivitiesOfLesson(int lessonId) const {
    return _database->all(readRow<Activity>, "SELECT * FROM tbl_activity WHERE lesson_id = ?", lessonId);
}

Activity Connector::getActivityById(int activityId) const {
    return _database
        ->first(readRow<Activity>, "SELECT * FROM tbl_activity WHERE lesson_id = 0 AND activity_id = ?", activityId)
        .value_or(Activity());
}

// tutorial_id is looked up among the activities of lesson 0. Without such a row the result is a
// default Activity, not an error.
Activity Connector::getIntroOfActivity(const Activity& activity) const {
    return getActivityById(activity.tutorial_id);
}

void Connector::saveIndentity(const std::string& userId, const std::string& accessToken) {
    // Sealed before the table is touched, so when sealing fails the user stored earlier stays.
    const auto sealed = sealToken(accessToken);
    if (!sealed) return logError("Cannot keep the sign-in: its key cannot be written");
    _database->write([&] { recreateUser(*_database, userId, *sealed); });
}

std::string Connector::getAccessToken() const {
    return unsealToken(storedToken(*_database));
}

void Connector::updateUser(const User& user) {
    const std::string userId = std::to_string(user.user_id);
    // The ids are compared before the write, because a rebuild puts the given id beside the stored
    // token; another user's id would then own it.
    if (!_database->hasTable("tbl_user") || user.user_id != getUser().user_id) return;
    _database->write([&] {
        // Has to precede the UPDATE, which would fail on a missing column. A rebuild leaves a row
        // with this id for the UPDATE to fill.
        resetDatabaseIfColumnsChanged(userId);
        _database->run(
            "UPDATE tbl_user SET name = ?, email = ?, phone = ?, address = ?, config_item = ?, user_name = ?"
            " WHERE user_id = ?",
            user.name, user.email, user.phone, user.address, user.config_item, user.user_name, userId);
    });
}

void Connector::updateUser(const std::string& userId, const std::string& name, const std::string& email,
                           const std::string& phone, const std::string& address, const std::string& configItem,
                           const std::string& userName) {
    // An id that is not written as the stored one is ("7x", " 7") is no user's.
    const std::optional<int> id = leadingInt(userId);
    if (!id || std::to_string(*id) != userId) return;
    updateUser(User{.user_id = *id,
                    .name = name,
                    .email = email,
                    .phone = phone,
                    .address = address,
                    .config_item = configItem,
                    .user_name = userName});
}

void Connector::resetDatabaseIfColumnsChanged(const std::string& userId) {
    const auto isThere = [&](const char* column) { return _database->hasColumn(tableName<User>, column); };
    if (std::ranges::all_of(columnsOf<User>(), isThere)) return;
    // The token is read as an argument, thus before recreateUser drops the table that holds it. It
    // is passed on still sealed.
    recreateUser(*_database, userId, storedToken(*_database));
}

User Connector::getUser() const {
    if (!_database->hasTable("tbl_user")) return {};
    return _database->first(readRow<User>, "SELECT * FROM tbl_user").value_or(User());
}

void Connector::removeUser() {
    _database->write([&] {
        for (const char* table : {"tbl_user", "tbl_profile", "tbl_notification", "tbl_notification_read"}) {
            // A statement on a missing table would fail and undo the whole write, so such a table
            // is passed over.
            if (_database->hasTable(table)) _database->run(fmt::format("DELETE FROM {}", table));
        }
    });
}

bool Connector::addProfiles(const std::vector<Profile>& profiles) {
    return storeRows(*_database, profiles);
}

std::vector<Profile> Connector::getProfiles() const {
    return _database->all(readRow<Profile>, "SELECT * FROM tbl_profile WHERE profile_id > 0 ORDER BY profile_id");
}

Profile Connector::getProfileById(int profileId) const {
    return _database->first(readRow<Profile>, "SELECT * FROM tbl_profile WHERE profile_id = ?", profileId)
        .value_or(Profile());
}

void Connector::removeProfile(int profileId) {
    _database->write([&] { _database->run("DELETE FROM tbl_profile WHERE profile_id = ?", profileId); });
}

void Connector::addNotifications(const std::vector<Notification>& notifications) {
    _database->write([&] {
        // Deleting and storing share one write, so a failure keeps the old list. An empty list
        // just clears the table.
        _database->run("DELETE FROM tbl_notification");
        replaceRows(*_database, notifications);
    });
}

std::vector<Notification> Connector::getNotifications() const {
    auto notifications = _database->all(
        readRow<Notification>, "SELECT * FROM tbl_notification ORDER BY date DESC LIMIT ?", notificationsShown);
    const std::vector<int> read = getNotificationsRead();
    // The mark comes from a table of its own: with ids 4 and 9 marked, notification 9 is read and
    // 5 is not. Marks without a notification have no effect.
    for (Notification& each : notifications) each.read = std::ranges::count(read, each.notification_id) > 0;
    return notifications;
}

std::vector<int> Connector::getNotificationsRead() const {
    return _database->all(firstInt, "SELECT * FROM tbl_notification_read");
}

void Connector::setNotificationRead(int notificationId) {
    _database->write(
        [&] { _database->run("REPLACE INTO tbl_notification_read(notification_id) VALUES (?)", notificationId); });
}

void Connector::addFileSize(const std::vector<std::pair<std::string, int>>& sizes) {
    // A pair has no table name or columns of its own, so both are given here, the columns in the
    // order in which bindValues binds.
    static constexpr std::array columns{"url", "file_size"};
    _database->write([&] { replaceRows(*_database, sizes, "tbl_file_size", columns); });
}

float Connector::getFileSize(const std::string& url) const {
    // The cast comes before the division to keep the fraction: 1250 gives 1.25, where whole
    // numbers would give 1.
    return static_cast<float>(getFileKilobytes(url)) / 1000;
}

int Connector::getFileKilobytes(const std::string& url) const {
    return _database->first(firstInt, "SELECT file_size FROM tbl_file_size WHERE url = ?", url).value_or(0);
}

}  // namespace kq::db
