/*
 * Keeps the curriculum's lists in memory and answers lookups from them. init fills the lists from
 * db::Connector, then filters and sorts them, and the lookup of a skill's lessons depends on that
 * order. The current grade is a copy kept beside the lists, set from the child's Profile or by
 * setCurrentGradeId. Activities are not kept: each request for them goes on to the Connector.
 * Lookups return copies, so changing a result does not change the curriculum.
 */
#include "data/Curriculum.h"

#include "core/TWDefault.h"
#include "core/kqhelper/String.h"
#include "data/Connector.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "engine/Files.h"
#include "engine/Shared.h"

using namespace engine;

namespace kq {
namespace {

constexpr std::array betaLessonIds{262, 267, 269, 273, 275, 330, 333, 334, 335, 337, 339, 349, 371, 372, 373};

/// Where a grade stands, by its name; one that is not known comes first.
int rankOf(const db::Grade& grade) {
    // Names have to be written as the clean-up below leaves them, in lower case and without
    // accents, or they never match.
    constexpr std::pair<std::string_view, int> ranks[] = {{"prek", 0},   {"k", 1},      {"kindergarten", 1},
                                                          {"grade1", 2}, {"grade2", 3}, {"grade3", 4},
                                                          {"grade4", 5}, {"grade5", 6}};
    using namespace kqhelper::string;
    const std::string plainName = removeNoise(toLower(toNoAccents(grade.name)));
    for (const auto& [name, rank] : ranks) {
        if (name == plainName) return rank;
    }
    return -1;
}

std::vector<int> readVerbalLessonIds() {
    std::vector<int> ids;
    for (const auto& piece :
         kqhelper::string::split(files::readIfPresent("sounds/tutors/verbal.txt").value_or(""), ',')) {
        if (const auto id = leadingInt(piece)) ids.push_back(*id);
    }
    return ids;
}

template <class Record>
Record findById(const std::vector<Record>& records, int Record::*idField, int id, const Record& fallback = {}) {
    const auto found = std::ranges::find(records, id, idField);
    return found == records.end() ? fallback : *found;
}

}  // namespace

Curriculum* Curriculum::getInstance() {
    return &shared<Curriculum>();
}

// Loads the lists only; the current grade is a default one until initProfile or setCurrentGradeId
// runs.
Curriculum::Curriculum() {
    init();
}

void Curriculum::init() {
    const db::Connector* database = db::Connector::getInstance();
    grades = database->getGrades();
    std::erase_if(grades, [](const db::Grade& grade) { return grade.name == "Storage" || grade.name == "Test"; });
    // Sorts by rank, not by id. The stable sort keeps grades of equal rank, such as "k" and
    // "kindergarten", in the order read.
    std::ranges::stable_sort(grades, {}, rankOf);

    _skills = database->getSkills();
    _lessons = database->getLessons();
    // getLessonsOfSkill searches by halves and needs the lessons sorted by skill first. The id
    // settles equal weights, so the order does not depend on how the rows were read.
    std::ranges::sort(_lessons, {}, [](const db::Lesson& lesson) {
        return std::tie(lesson.skill_id, lesson.weight, lesson.lesson_id);
    });
    _games = database->getGames();
    _verbalLessonIds = readVerbalLessonIds();
}

void Curriculum::setRandomInfo(int lessonId, const std::vector<bool>& shuffled) {
    const auto lesson = std::ranges::find(_lessons, lessonId, &db::Lesson::lesson_id);
    if (lesson == _lessons.end()) return init();
    // random_info is no part of the sort key, so the list stays in order.
    lesson->random_info = shuffled;
}

void Curriculum::initProfile() {
    _currentGrade = gradeById(Profile::getInstance()->getProfileGradeId());
}

void Curriculum::setCurrentGradeId(int gradeId) {
    Profile::getInstance()->setProfileGradeId(gradeId);
    _currentGrade = gradeById(gradeId);
}

std::string Curriculum::getGradeNameById(int gradeId) const {
    return gradeById(gradeId).name;
}

db::Grade Curriculum::gradeById(int gradeId) const {
    return findById(grades, &db::Grade::grade_id, gradeId);
}

std::vector<db::Skill> Curriculum::getSkillsOfCurrentGrade() const {
    std::vector<db::Skill> skills;
    std::ranges::copy_if(_skills, std::back_inserter(skills),
                         [&](const db::Skill& skill) { return skill.grade_id == _currentGrade.grade_id; });
    return skills;
}

std::vector<db::Lesson> Curriculum::getLessonsOfSkill(int skillId) const {
    // With skill ids 3, 5, 5, 8, skill 5 gives the two in the middle, and skill 6, which is
    // missing, gives an empty list.
    const auto first = std::ranges::lower_bound(_lessons, skillId, {}, &db::Lesson::skill_id);
    return {first, std::ranges::upper_bound(first, _lessons.end(), skillId, {}, &db::Lesson::skill_id)};
}

db::Lesson Curriculum::getNextLesson(const db::Lesson& lesson) const {
    const auto lessons = getLessonsOfSkill(lesson.skill_id);
    const auto place = std::ranges::find(lessons, lesson.lesson_id, &db::Lesson::lesson_id);
    // The distance to the end is 0 when the lesson was not found and 1 when it is the last, so
    // only above 1 is there a next one.
    return lessons.end() - place > 1 ? *std::next(place) : db::Lesson{.lesson_id = -1};
}

db::Skill Curriculum::getSkillById(int skillId) const {
    return findById(_skills, &db::Skill::skill_id, skillId);
}

db::Lesson Curriculum::getLessonById(int lessonId) const {
    return findById(_lessons, &db::Lesson::lesson_id, lessonId);
}

db::Game Curriculum::getGameOfActivity(const db::Activity& activity) const {
    return findById(_games, &db::Game::game_id, activity.game_id, {.game_id = -1});
}

std::vector<db::Activity> Curriculum::getActivitiesOfLesson(int lessonId) {
    return db::Connector::getInstance()->getActivitiesOfLesson(lessonId);
}

db::Activity Curriculum::getIntroOfActivity(const db::Activity& activity) {
    return db::Connector::getInstance()->getIntroOfActivity(activity);
}

db::Activity Curriculum::getActivityById(int activityId) {
    return db::Connector::getInstance()->getActivityById(activityId);
}

std::vector<bool> Curriculum::getRandomInfoOfLesson(int lessonId) {
    // Reads the setting, not the lesson's random_info. A lesson without a setting counts as 0.
    return db::unpackShuffleFlags(TWDefault::getInstance()->getIntegerForKey(randomInfoKey(lessonId), 0));
}

std::string Curriculum::randomInfoKey(int lessonId) {
    // Connector writes under this key and getRandomInfoOfLesson reads it, so another format would
    // lose the flags already stored. Lesson 12 has "random.info.lesson.12".
    return fmt::format("random.info.lesson.{}", lessonId);
}

bool Curriculum::isBetaLesson(int lessonId) {
    return std::ranges::count(betaLessonIds, lessonId) > 0;
}

bool Curriculum::isVerbalLesson(int lessonId) const {
    return std::ranges::count(_verbalLessonIds, lessonId) > 0;
}

}  // namespace kq
