#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Records.h"
#include "data/RunActivity.h"
#include "tools/play/Session.h"

namespace play {

/// An activity at one place in a lesson.
struct CourseEntry {
    kq::db::RunActivity activity;
    int grade = 0;
    int skill = 0;
    /// Where its files lie unpacked; empty for an activity of the course.
    std::string folder;

    const std::string& name() const { return activity.getActivity().name; }
    bool isGame() const;
    /// A quiz's type name, or a game's id as text.
    std::string type() const;
};

/// The whole course as the app gets it from its server, with each intro before the activity that it explains, and then
/// the activities of the types that no lesson plays.
std::vector<CourseEntry> readCourse(Session& app);
/// Every lesson of the course, grade by grade and skill by skill.
std::vector<kq::db::Lesson> courseLessons();
/// The first lesson of the first skill of the child's grade.
kq::db::Lesson firstLessonOfGrade();
/// An activity that lies unpacked in a folder. Throws std::invalid_argument for a type that does not exist.
CourseEntry entryInFolder(const std::string& folder, const std::string& type);
/// Puts the activity's files where the lesson player looks for them.
void installFiles(const CourseEntry& entry);
/// The course's activity of that name with its files installed; nothing when the course has none.
std::optional<CourseEntry> installedEntry(Session& app, std::string_view name);
/// Installs an activity of a game that no lesson plays, with the configuration and two items, "a" and "b", each with
/// a picture and its name.
CourseEntry installOwnActivity(int gameId, const std::string& config);

}  // namespace play
