/*
 * Turns an activity's naming option into a type, draws a list of names for that type, and writes
 * one name on a group at a time. The same type has to go to the drawing and to the writing, since
 * it also decides how a name is shown.
 */
#include "quiz/kit/GroupNames.h"

#include "engine/Random.h"
#include "quiz/content/Options.h"

namespace kit {

GroupName readGroupName(const Json& options, const Path& path) {
    return readModeOr(options, GroupName::none, path,
                      {{"icon", GroupName::picture},
                       {"color", GroupName::color},
                       {"people_name", GroupName::person},
                       {"none", GroupName::none}},
                      GroupName::none);
}

math::Images drawGroupNames(GroupName type, int count, const math::Images& pictures) {
    math::Images names;
    switch (type) {
        // Leaves before the count check, which an empty list would fail for any count above 0.
        case GroupName::none: return {};
        case GroupName::picture: names = pictures; break;
        case GroupName::color:
            names = Quiz::getColors(true);
            // Shuffled before the cut to `count`, so that the colours kept vary and not only their
            // order.
            engine::shuffleList(names);
            break;
        case GroupName::person: names = Quiz::getPeopleNames(count); break;
    }
    math::requireSetup(std::ssize(names) >= count, "it has more groups than names for them");
    names.resize(count);
    return names;
}

void nameGroup(Math_Group* group, GroupName type, const math::ImageRef& name) {
    if (type == GroupName::person) return group->setGroupName(name);
    group->setGroupName(name->getText("name_1"), type == GroupName::color ? math::colorOf(name) : "");
}

}  // namespace kit
