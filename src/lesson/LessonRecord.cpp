/*
 * Keeps the shuffle seed of a child's run in the profile under a key for each lesson, and saves
 * the run's progress there. beginRun stores a seed, seedOfRun reads it back so that the play list
 * can be rebuilt in the same order, and saveRun clears it when the last part is done.
 */
#include "lesson/LessonRecord.h"

#include <algorithm>

#include "analytics/EventLogger.h"
#include "data/Profile.h"
#include "engine/Random.h"
#include "lesson/PlayList.h"

namespace lesson {
namespace {

constexpr int largestSeed = 1'000'000;

std::string seedKey(int lessonId) {
    return "lesson_run_" + std::to_string(lessonId);
}

}  // namespace

// A lesson with no stored seed reads as 0, the same as one whose run has ended.
std::uint32_t seedOfRun(int lessonId) {
    return kq::Profile::getInstance()->getIntegerForKey(seedKey(lessonId), 0);
}

std::uint32_t beginRun(int lessonId) {
    // The range starts at 1, because 0 stands for no run.
    const int seed = engine::randomInt(1, largestSeed);
    kq::Profile::getInstance()->setValueForKey(seedKey(lessonId), seed);
    return seed;
}

bool saveRun(const kq::db::Lesson& lesson, int step, int partsDone) {
    const kq::Profile* profile = kq::Profile::getInstance();
    // The larger count wins: a child who has 2 coins and replays the first part is saved with 2,
    // while the step is that of the new run.
    const int best = std::max(partsDone, profile->getStatusOfLesson(lesson.lesson_id).learned_coin);
    // The run ends with the progress that it made, or not at all.
    kq::SavedProgress::Values ended;
    // The test looks at this run's parts and not at the best, so replaying a finished lesson keeps
    // its seed until the replay is finished too. The cleared seed goes in with the progress, in
    // one call.
    if (partsDone == partCount) ended.emplace_back(seedKey(lesson.lesson_id), "0");
    return profile->updateLearnedLesson(lesson, step, best, ended);
}

void logEvent(const char* name, const kq::db::Lesson& lesson, const kq::EventParams& more) {
    kq::EventParams params{{"lesson_id", lesson.lesson_id}, {"lesson_name", lesson.name}};
    // Further parameters are appended as they are; one that repeats a lesson key does not replace
    // the first.
    params.insert(params.end(), more.begin(), more.end());
    kq::logEvent(name, params);
}

}  // namespace lesson
