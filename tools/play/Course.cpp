/*
 * Builds the list of activities that the play tool runs, and puts their files in place. Reading
 * the course goes over the lessons twice: the first pass has each lesson's rows stored in the main
 * database, from the server or from a kept copy, and the second turns those rows into entries. The
 * order matters, because the second pass reads only what the first has stored. Entries can also be
 * made from an unpacked folder or from a generated configuration. Installing takes any of these
 * entries and fills the activity's game path from an archive or from its folder.
 */
#include "tools/play/Course.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "core/TWDefault.h"
#include "core/kqhelper/Zip.h"
#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "engine/Engine.h"
#include "games/factory/GameFactory.h"
#include "services/content/LessonDetails.h"

using namespace engine;
namespace fs = std::filesystem;

namespace play {
namespace {

// Shared by all entries made from a folder. It must not be zero, which stands for "no activity"
// where intros are looked up.
constexpr int folderActivityId = 1;

// Hands nothing back: callers read the lesson's rows through the curriculum afterwards. The owner
// has to live until the request is complete, so it is a local of this function.
void fetchLesson(Session& app, int lessonId) {
    const Owner owner;
    app.complete("fetch a lesson", [&](auto done) { kq::api::LessonDetails::call(owner, lessonId, done); });
}

// Sorts by part first and by order within the part, so part 1, order 9 comes before part 2, order
// 1. The lesson must have been stored already.
void addLesson(const kq::db::Skill& skill, int lessonId, std::vector<CourseEntry>& course) {
    auto rows = kq::Curriculum::getActivitiesOfLesson(lessonId);
    std::ranges::sort(rows, {}, [](const kq::db::Activity& row) { return std::pair(row.part, row.order_by); });
    for (const kq::db::Activity& row : rows) {
        const kq::db::RunActivity activity(row);
        if (kq::db::Activity intro = activity.getTutorial(); intro.activity_id != 0) {
            // The intro takes the id of the lesson in which it is met, so that it is listed there
            // with the activity it explains.
            intro.lesson_id = lessonId;
            intro.name = fmt::format("intro-{}", intro.activity_id);  // The server sends no name.
            course.push_back({kq::db::RunActivity(intro), skill.grade_id, skill.skill_id});
        }
        course.push_back({activity, skill.grade_id, skill.skill_id});
    }
}

// The curriculum lists skills only for its current grade, so this switches the grade as it goes.
// During a visit the current grade is the visited one, not the child's.
void forEachLesson(const std::function<void(const kq::db::Skill&, const kq::db::Lesson&)>& visit) {
    kq::Curriculum* curriculum = kq::Curriculum::getInstance();
    const int childsGrade = curriculum->getCurrentGradeId();
    for (const int grade : kq::offeredGradeIds) {
        curriculum->setCurrentGradeId(grade);
        for (const kq::db::Skill& skill : curriculum->getSkillsOfCurrentGrade()) {
            for (const kq::db::Lesson& lesson : curriculum->getLessonsOfSkill(skill.skill_id)) visit(skill, lesson);
        }
    }
    curriculum->setCurrentGradeId(childsGrade);
}

/// Asking the app's server for each of the course's lessons is most of what a short test spends. Where
/// ZUMBO_KEPT_COURSE names a folder, as the tests' runs do, the first reading of the catalogue keeps what its lessons
/// stored in the main database, and each later reading stores the same rows from there in one write. The file's name
/// holds the catalogue's size and time, so that another catalogue is read from the server again.
class KeptCourse {
public:
    // The file name stays empty when no folder is named, and then both restoring and keeping do
    // nothing. A catalogue of 1000 bytes with time 5 gives "course-1000-5.sqlite".
    KeptCourse() {
        const char* folder = std::getenv("ZUMBO_KEPT_COURSE");
        if (!folder || !*folder) return;
        const fs::path catalogue = files::programFolder() + "content/catalogue.json";
        std::error_code error;
        const auto size = fs::file_size(catalogue, error);
        const auto time = fs::last_write_time(catalogue, error);
        if (error) return;
        _file =
            fmt::format("{}/course-{}-{}.sqlite", fs::absolute(folder).string(), size, time.time_since_epoch().count());
    }

    /// Stores what reading every lesson would store, when it was kept. False when the lessons are to be fetched.
    bool restore() const {
        if (_file.empty() || !files::exists(_file)) return false;
        SQLite::Database database(kq::paths::mainDatabase(), SQLite::OPEN_READWRITE);
        SQLite::Statement attach(database, "ATTACH DATABASE ? AS kept");
        attach.bind(1, _file);
        attach.exec();
        // The three writes take effect together: if one throws, the transaction is rolled back
        // when it goes out of scope.
        SQLite::Transaction transaction(database);
        // Copying with an asterisk relies on both tables having the same columns in the same
        // order. Rows with the same key are replaced.
        database.exec("INSERT OR REPLACE INTO tbl_activity SELECT * FROM kept.tbl_activity");
        database.exec("INSERT OR REPLACE INTO tbl_file_size SELECT * FROM kept.tbl_file_size");
        // Changes one column and leaves the rest of each lesson alone. Without the last condition,
        // a lesson that the kept file lacks would have its value set to null.
        database.exec(
            "UPDATE tbl_lesson SET random_info = (SELECT random_info FROM kept.tbl_lesson AS k "
            "WHERE k.lesson_id = tbl_lesson.lesson_id) "
            "WHERE lesson_id IN (SELECT lesson_id FROM kept.tbl_lesson)");
        transaction.commit();
        // The settings hold the order of each lesson's parts too.
        SQLite::Statement lessons(database, "SELECT lesson_id, random_info FROM tbl_lesson");
        while (lessons.executeStep()) {
            TWDefault::getInstance()->setIntegerForKey(kq::Curriculum::randomInfoKey(lessons.getColumn(0).getInt()),
                                                       lessons.getColumn(1).getInt());
        }
        kq::Curriculum::getInstance()->init();
        return true;
    }

    /// Keeps what the lessons stored, for the next reading. Another process may be keeping it at the same time.
    void keep() const {
        if (_file.empty()) return;
        // The process id gives each writer a file of its own, such as "course-1000-5.sqlite.4711".
        // Renaming it only when it is complete means that a reader never finds a half-written copy
        // under the final name.
        const std::string part = fmt::format("{}.{}", _file, ::getpid());
        files::createFolders(fs::path(_file).parent_path().string());
        SQLite::Database database(kq::paths::mainDatabase(), SQLite::OPEN_READONLY);
        // Copies the whole main database, though restoring reads just three of its tables.
        SQLite::Statement copy(database, "VACUUM INTO ?");
        copy.bind(1, part);
        copy.exec();
        fs::rename(part, _file);
    }

private:
    std::string _file;
};

/// The activities that no lesson plays, after the course: the packer lists them as a lesson lists its own.
void addActivitiesWithoutLessons(std::vector<CourseEntry>& course) {
    const std::string listed = files::programFolder() + "content/without-lessons.json";
    const std::optional<std::string> text = files::read(listed);
    const std::optional<Value> list = text ? Value::fromJson(*text) : std::nullopt;
    if (!list) throw std::runtime_error(fmt::format("{} cannot be read", listed));
    for (const Value& item : list->asVector()) {
        const ValueMap& activity = item.asMap();
        // Grade and skill stay 0, since no lesson holds these activities.
        course.push_back({kq::db::RunActivity({.activity_id = activity.at("id").asInt(),
                                               .name = activity.at("name").asString(),
                                               .game_id = activity.at("game_id").asInt(),
                                               .url = activity.at("archive").asString()})});
    }
}

/// The archive that the server would send for this address.
std::string packedArchive(const std::string& address) {
    // Only the last part of the address counts: "a/b/c.zip" is looked up as "c.zip".
    return files::programFolder() + "content/archives/" + fs::path(address).filename().string();
}

}  // namespace

bool CourseEntry::isGame() const {
    return commongames::isGame(activity);
}

// A game with id 12 gives "12". Solvers are chosen and selections matched by this text.
std::string CourseEntry::type() const {
    return isGame() ? std::to_string(activity.getActivity().game_id) : activity.getClassName();
}

std::vector<CourseEntry> readCourse(Session& app) {
    // Each lesson that is stored changes a setting; the settings then reach the disk once, not once a lesson.
    struct HeldSaves {
        // Lives for the whole reading, so it also covers the settings written while restoring, and
        // its destructor saves them even when a fetch throws.
        HeldSaves() { TWDefault::getInstance()->holdSaves(); }
        ~HeldSaves() { TWDefault::getInstance()->saveHeld(); }
    } held;
    const KeptCourse kept;
    if (!kept.restore()) {
        forEachLesson([&](const kq::db::Skill&, const kq::db::Lesson& lesson) { fetchLesson(app, lesson.lesson_id); });
        // Reached only after all lessons were fetched, so a reading that broke off with an
        // exception is not kept.
        kept.keep();
    }
    std::vector<CourseEntry> course;
    forEachLesson(
        [&](const kq::db::Skill& skill, const kq::db::Lesson& lesson) { addLesson(skill, lesson.lesson_id, course); });
    addActivitiesWithoutLessons(course);
    return course;
}

std::vector<kq::db::Lesson> courseLessons() {
    std::vector<kq::db::Lesson> lessons;
    forEachLesson([&](const kq::db::Skill&, const kq::db::Lesson& lesson) { lessons.push_back(lesson); });
    return lessons;
}

// Depends on the current grade, so it must not be called from within a visit of the lessons.
kq::db::Lesson firstLessonOfGrade() {
    kq::Curriculum* curriculum = kq::Curriculum::getInstance();
    return curriculum->getLessonsOfSkill(curriculum->getSkillsOfCurrentGrade().at(0).skill_id).at(0);
}

// The type may be a game's name or its id as text.
CourseEntry entryInFolder(const std::string& folder, const std::string& type) {
    for (const kq::db::Game& game : kq::db::Connector::getInstance()->getGames()) {
        if (game.name != type && std::to_string(game.game_id) != type) continue;
        // Made canonical first because a path that ends in a slash has an empty file name:
        // "own_activity_12/" becomes "own_activity_12".
        const std::string name = fs::weakly_canonical(folder).filename();
        return {
            .activity = kq::db::RunActivity({.activity_id = folderActivityId, .name = name, .game_id = game.game_id}),
            .folder = folder};
    }
    throw std::invalid_argument(fmt::format("there is no type \"{}\"", type));
}

std::optional<CourseEntry> installedEntry(Session& app, std::string_view name) {
    const std::vector<CourseEntry> course = readCourse(app);
    // When several entries share the name, the first in course order is taken.
    const auto entry = std::ranges::find(course, name, &CourseEntry::name);
    if (entry == course.end()) return std::nullopt;
    installFiles(*entry);
    return *entry;
}

void installFiles(const CourseEntry& entry) {
    const kq::db::Activity& row = entry.activity.getActivity();
    const std::string target = entry.activity.getGamePath();
    // Clears what an earlier installation left, so that no old file mixes with the new ones. An
    // entry's own folder must therefore not be its game path, or it would be deleted before it is
    // copied.
    files::remove(target);
    files::createFolders(target);
    if (entry.folder.empty()) {
        kqhelper::utils::unzip(packedArchive(row.url), target);
    } else {
        fs::copy(entry.folder, target, fs::copy_options::recursive);
    }

    // The lesson's menu offers the intro.
    if (const kq::db::Activity intro = entry.activity.getTutorial(); intro.activity_id != 0)
        installFiles({kq::db::RunActivity(intro), entry.grade, entry.skill, {}});

    const std::string gameArchive = packedArchive(kq::Curriculum::getInstance()->getGameOfActivity(row).resource);
    if (entry.isGame() && files::exists(gameArchive)) {
        // An archive that is already there is kept, but the game is unpacked each time.
        fs::copy_file(gameArchive, kq::paths::gameArchive(row.game_id), fs::copy_options::skip_existing);
        commongames::unpackGame(row.game_id);
    }
}

CourseEntry installOwnActivity(int gameId, const std::string& config) {
    const std::string folder = fmt::format("{}own_activity_{}/", kq::paths::extracted(), gameId);
    // A second call for the same game starts from an empty folder; otherwise copying the pictures
    // would fail on the existing files.
    files::remove(folder);
    files::createFolders(folder + "images");
    ValueVector icons;
    for (const char* name : {"a", "b"}) {
        // The path is relative to the activity's folder, so it still holds once the files are
        // copied to the game path.
        const std::string picture = fmt::format("images/{}.png", name);
        fs::copy_file(files::resolve("games/common/speaker.png"), folder + picture);
        icons.emplace_back(ValueMap{
            {"icon_id", name}, {"path", picture}, {"props", ValueVector{ValueMap{{"key", "name_1"}, {"text", name}}}}});
    }
    const Value list(ValueVector{ValueMap{{"language", "en"}, {"icons", std::move(icons)}}});
    files::write(folder + "icons.json", list.toJson());
    files::write(folder + "config.json", config);
    // The entry keeps pointing at this folder, so it has to remain for the entry to be installed
    // again, as happens when it is played.
    CourseEntry entry = entryInFolder(folder, std::to_string(gameId));
    installFiles(entry);
    return entry;
}

}  // namespace play
