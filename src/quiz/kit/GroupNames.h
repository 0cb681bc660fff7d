// The names that groups carry, so that a question and its buttons can tell them apart.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// How a group is named: by one of the quiz's pictures, a colour or a person; or not at all.
enum class GroupName { none, picture, color, person };

/// "icon", "color", "people_name" or "none" at the path, or none when it is missing. Any other word names nothing too,
/// and is named in a warning.
GroupName readGroupName(const Json& options, const Path& path);
/// So many different names. Pictures are the first of those given. Fails the set-up when there are too few.
math::Images drawGroupNames(GroupName type, int count, const math::Images& pictures);
/// Writes the name on the group: a person with their face, anything else in words.
void nameGroup(Math_Group* group, GroupName type, const math::ImageRef& name);

}  // namespace kit
