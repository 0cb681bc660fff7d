#pragma once

/// The named events by which the main screen, the lesson map and its stops talk without holding one another.
namespace shell {

/// A stop has opened the lesson popup.
inline constexpr const char* prepareToLearnEvent = "event.prepare.to.learn";
inline constexpr const char* lessonLockedEvent = "event.lesson.locked";
/// The last missing part of a skill was done.
inline constexpr const char* finishSkillEvent = "event.finish.skill";

}  // namespace shell
