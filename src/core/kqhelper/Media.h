#pragma once

#include <string>

// The packaged media of the curriculum, by id.

namespace kqhelper::ui {

/// The lesson's spoken name. For a lesson that has none it is the bare folder, which plays nothing.
std::string getLessonAudio(int lessonId);
/// The skill's spoken name; empty for an unknown skill.
std::string getSkillAudio(int skillId);
/// The skill's picture; empty for an unknown skill.
std::string getSkillThumb(int skillId);

}  // namespace kqhelper::ui
