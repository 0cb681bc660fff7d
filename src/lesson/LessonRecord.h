// What is kept, and what is reported, of a child's run through a lesson.
#pragma once

#include <cstdint>

#include "analytics/AnalyticsPlugin.h"
#include "data/Records.h"

namespace lesson {

/// Two settings that tell the lesson's report what the child made use of.
constexpr const char* skippedIntroKey = "skip_video_guide";
constexpr const char* usedBoardKey = "touch_board";

/// The shuffle seed of the current child's unfinished run through the lesson; 0 when none is under way.
std::uint32_t seedOfRun(int lessonId);
/// Draws and stores the seed of a new run.
std::uint32_t beginRun(int lessonId);
/// Saves where the run stands. Parts that an earlier run has won stay won. False when it is not stored yet: the
/// profile keeps it, to be tried again.
bool saveRun(const kq::db::Lesson& lesson, int step, int partsDone);

/// Logs an event with the lesson's id and name, and then any further parameters.
void logEvent(const char* name, const kq::db::Lesson& lesson, const kq::EventParams& more = {});

}  // namespace lesson
