#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Records.h"

namespace kq {

/// The ids of the grades that the app offers, as the servers give them.
namespace gradeIds {
inline constexpr int preK = 295, kindergarten = 92, gradeOne = 220, gradeTwo = 482;
}

/// The grades that the app offers, in the order in which a child passes through them.
inline constexpr std::array offeredGradeIds{gradeIds::preK, gradeIds::kindergarten, gradeIds::gradeOne,
                                            gradeIds::gradeTwo};

/// The curriculum in memory, and the current child's grade. For the UI thread only.
/// Lessons come without the child's progress, which kq::Profile has.
class Curriculum {
public:
    /// Loads it on first use.
    static Curriculum* getInstance();
    Curriculum();

    /// Reads the lists from the main database again. The current grade stays.
    void init();
    /// Which parts of a lesson that has just been stored are played in a random order. Only that lesson changes, where
    /// the lists hold it; otherwise they are read again, as `init` reads them.
    void setRandomInfo(int lessonId, const std::vector<bool>& shuffled);
    /// Makes the current child's grade the current grade.
    void initProfile();

    /// 0 when the child's grade is not among `grades`.
    int getCurrentGradeId() const { return _currentGrade.grade_id; }
    std::string getCurrentGradeName() const { return _currentGrade.name; }
    /// Also saves it as the current child's grade.
    void setCurrentGradeId(int gradeId);
    std::string getGradeNameById(int gradeId) const;

    std::vector<db::Skill> getSkillsOfCurrentGrade() const;
    /// In play order.
    std::vector<db::Lesson> getLessonsOfSkill(int skillId) const;
    /// The one after it in the same skill; its id is -1 when there is none.
    db::Lesson getNextLesson(const db::Lesson& lesson) const;
    /// Its id is 0 when there is none.
    db::Skill getSkillById(int skillId) const;
    /// Its id is 0 when there is none.
    db::Lesson getLessonById(int lessonId) const;
    /// Its id is -1 when there is none.
    db::Game getGameOfActivity(const db::Activity& activity) const;

    /// In no particular order; empty until the lesson's details have been fetched.
    static std::vector<db::Activity> getActivitiesOfLesson(int lessonId);
    /// Its id is 0 when there is none.
    static db::Activity getIntroOfActivity(const db::Activity& activity);
    /// Finds only activities of lesson 0. Its id is 0 when there is none.
    static db::Activity getActivityById(int activityId);
    /// For each of the three parts, whether its activities are shuffled.
    static std::vector<bool> getRandomInfoOfLesson(int lessonId);
    /// The setting that holds those flags.
    static std::string randomInfoKey(int lessonId);

    static bool isBetaLesson(int lessonId);
    /// Whether the lesson is one of those that "sounds/tutors/verbal.txt" lists.
    bool isVerbalLesson(int lessonId) const;

    /// Youngest first.
    std::vector<db::Grade> grades;

private:
    db::Grade gradeById(int gradeId) const;

    std::vector<db::Skill> _skills;
    /// By skill, and in play order within a skill.
    std::vector<db::Lesson> _lessons;
    std::vector<db::Game> _games;
    std::vector<int> _verbalLessonIds;
    db::Grade _currentGrade;
};

}  // namespace kq
