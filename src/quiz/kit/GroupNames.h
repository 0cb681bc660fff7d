// The names that groups carry, so that a question and its buttons can tell them apart.
#pragma once

#include <string_view>

#include "quiz/kit/Quiz.h"

namespace kit {

/// How a group is named: by one of the quiz's pictures, a colour or a person; or not at all.
enum class GroupName { none, picture, color, person };

/// "icon", "color" or "people_name"; "none", and anything else, names nothing: an unknown word of the option at
/// `path` is named in a warning.
GroupName groupNameNamed(std::string_view type, const math::JSON::Path& path = {"group", "gr_name"});
/// So many different names. Pictures are the first of those given. Fails the set-up when there are too few.
math::Images drawGroupNames(GroupName type, int count, const math::Images& pictures);
/// Writes the name on the group: a person with their face, anything else in words.
void nameGroup(Math_Group* group, GroupName type, const math::ImageRef& name);

}  // namespace kit
