#include "tools/play/Course.h"

#include <algorithm>
#include <filesystem>
#include <functional>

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

constexpr int folderActivityId = 1;

void addLesson(Session& app, const kq::db::Skill& skill, int lessonId, std::vector<CourseEntry>& course) {
    const Owner owner;
    app.complete("fetch a lesson", [&](auto done) { kq::api::LessonDetails::call(owner, lessonId, done); });
    auto rows = kq::Curriculum::getActivitiesOfLesson(lessonId);
    std::ranges::sort(rows, {}, [](const kq::db::Activity& row) { return std::pair(row.part, row.order_by); });
    for (const kq::db::Activity& row : rows) {
        const kq::db::RunActivity activity(row);
        if (kq::db::Activity intro = activity.getTutorial(); intro.activity_id != 0) {
            intro.lesson_id = lessonId;
            intro.name = fmt::format("intro-{}", intro.activity_id);  // The server sends no name.
            course.push_back({kq::db::RunActivity(intro), skill.grade_id, skill.skill_id});
        }
        course.push_back({activity, skill.grade_id, skill.skill_id});
    }
}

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

/// The activities that no lesson plays, after the course: the packer lists them as a lesson lists its own.
void addActivitiesWithoutLessons(std::vector<CourseEntry>& course) {
    const std::string listed = files::programFolder() + "content/without-lessons.json";
    const std::optional<std::string> text = files::read(listed);
    const std::optional<Value> list = text ? Value::fromJson(*text) : std::nullopt;
    if (!list) throw std::runtime_error(fmt::format("{} cannot be read", listed));
    for (const Value& item : list->asVector()) {
        const ValueMap& activity = item.asMap();
        course.push_back({kq::db::RunActivity({.activity_id = activity.at("id").asInt(),
                                               .name = activity.at("name").asString(),
                                               .game_id = activity.at("game_id").asInt(),
                                               .url = activity.at("archive").asString()})});
    }
}

/// The archive that the server would send for this address.
std::string packedArchive(const std::string& address) {
    return files::programFolder() + "content/archives/" + fs::path(address).filename().string();
}

}  // namespace

bool CourseEntry::isGame() const {
    return commongames::isGame(activity);
}

std::string CourseEntry::type() const {
    return isGame() ? std::to_string(activity.getActivity().game_id) : activity.getClassName();
}

std::vector<CourseEntry> readCourse(Session& app) {
    // Each lesson that is stored changes a setting; the settings then reach the disk once, not once a lesson.
    struct HeldSaves {
        HeldSaves() { TWDefault::getInstance()->holdSaves(); }
        ~HeldSaves() { TWDefault::getInstance()->saveHeld(); }
    } held;
    std::vector<CourseEntry> course;
    forEachLesson([&](const kq::db::Skill& skill, const kq::db::Lesson& lesson) {
        addLesson(app, skill, lesson.lesson_id, course);
    });
    addActivitiesWithoutLessons(course);
    return course;
}

std::vector<kq::db::Lesson> courseLessons() {
    std::vector<kq::db::Lesson> lessons;
    forEachLesson([&](const kq::db::Skill&, const kq::db::Lesson& lesson) { lessons.push_back(lesson); });
    return lessons;
}

kq::db::Lesson firstLessonOfGrade() {
    kq::Curriculum* curriculum = kq::Curriculum::getInstance();
    return curriculum->getLessonsOfSkill(curriculum->getSkillsOfCurrentGrade().at(0).skill_id).at(0);
}

CourseEntry entryInFolder(const std::string& folder, const std::string& type) {
    for (const kq::db::Game& game : kq::db::Connector::getInstance()->getGames()) {
        if (game.name != type && std::to_string(game.game_id) != type) continue;
        const std::string name = fs::weakly_canonical(folder).filename();
        return {
            .activity = kq::db::RunActivity({.activity_id = folderActivityId, .name = name, .game_id = game.game_id}),
            .folder = folder};
    }
    throw std::invalid_argument(fmt::format("there is no type \"{}\"", type));
}

void installFiles(const CourseEntry& entry) {
    const kq::db::Activity& row = entry.activity.getActivity();
    const std::string target = entry.activity.getGamePath();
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
        fs::copy_file(gameArchive, kq::paths::gameArchive(row.game_id), fs::copy_options::skip_existing);
        commongames::unpackGame(row.game_id);
    }
}

CourseEntry installOwnActivity(int gameId, const std::string& config) {
    const std::string folder = fmt::format("{}own_activity_{}/", kq::paths::extracted(), gameId);
    files::remove(folder);
    files::createFolders(folder + "images");
    ValueVector icons;
    for (const char* name : {"a", "b"}) {
        const std::string picture = fmt::format("images/{}.png", name);
        fs::copy_file(files::resolve("games/common/speaker.png"), folder + picture);
        icons.emplace_back(ValueMap{
            {"icon_id", name}, {"path", picture}, {"props", ValueVector{ValueMap{{"key", "name_1"}, {"text", name}}}}});
    }
    const Value list(ValueVector{ValueMap{{"language", "en"}, {"icons", std::move(icons)}}});
    files::write(folder + "icons.json", list.toJson());
    files::write(folder + "config.json", config);
    CourseEntry entry = entryInFolder(folder, std::to_string(gameId));
    installFiles(entry);
    return entry;
}

}  // namespace play
