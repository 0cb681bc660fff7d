/*
 * Reads how a group is arranged, creates it, and fits groups to the room they are given. A look
 * comes from read and is turned into a group by create; the free functions then work on a finished
 * group, changing its grid or its scale. Scaling goes in passes, because a group's real size is
 * known only after it has been fitted again.
 */
#include "quiz/kit/GroupLook.h"

#include <algorithm>

namespace kit {

GroupLook GroupLook::read(const Json& group, std::string_view usualType, GroupType other) {
    const ModeWords<GroupType> types{{"queue", GroupType::queue},
                                     {"frame", GroupType::frame},
                                     {"custom", GroupType::custom},
                                     {"free", GroupType::custom}};
    const GroupType type = readModeOr(group, modeNamed<GroupType>(usualType, types, "type"), "type", types, other);
    // The grid is read for each type, but only a custom group reads a size; the others keep an
    // empty one.
    return {.type = type,
            .columns = readInt(group, 5, {"frame", "column"}, oneOrMore),
            .rows = readInt(group, 2, {"frame", "row"}, oneOrMore),
            .size = type == GroupType::custom ? readSize(group, "size") : engine::Size{}};
}

Math_Group* GroupLook::create(int id, const Quiz::Objects& objects, engine::Size objectSize,
                              int capacityWhenFree) const {
    math::requireSetup(std::ssize(objects) <= capacity(capacityWhenFree), "a group has too few places for its objects");
    Math_Group* group = Quiz::createGroup(id, objects, capacity(capacityWhenFree), objectSize);
    switch (type) {
        case GroupType::frame:
            group->setGroupFrames(columns, rows, Quiz::frameBG());
            // Frames leave here without a plate; with plateUnderFrames they go on to get the same
            // background as the other types.
            if (!plateUnderFrames) return group;
            break;
        case GroupType::queue: group->setGroupQueue(columns, rows); break;
        case GroupType::custom: group->setGroupSize(size); break;
    }
    group->setBackground(Quiz::groupBG(), corners);
    return group;
}

void reshapeToRoom(Math_Group* group, int capacity, int mostColumns, engine::Size room, float margin,
                   const std::function<bool(int columns)>& allows) {
    // The side of a picture at that many columns, with the rows rounded up. For 10 cells in a room
    // of 600 by 400 without margin, 5 columns give 100, 4 give about 111 and 3 give about 83, so 4
    // columns win.
    const auto side = [&](int columns) {
        const auto rows = static_cast<float>((capacity + columns - 1) / columns);
        // A cell is a fifth larger than its picture.
        return std::min((room.width - 2 * margin) / static_cast<float>(columns), (room.height - 2 * margin) / rows) /
               1.2f;
    };
    int best = mostColumns;
    for (int columns = mostColumns - 1; columns >= 2; --columns) {
        // Only a strictly larger picture wins, so a tie keeps more columns. A single column is
        // never tried unless mostColumns is 1.
        if ((!allows || allows(columns)) && side(columns) > side(best)) best = columns;
    }
    group->setGridMargin(margin);
    group->setGroupQueue(best, (capacity + best - 1) / best);
}

void narrow(Math_Group* group, float width) {
    // A group's margins do not shrink, so the first pass leaves it a little too wide.
    for (int pass = 0; pass < 3 && group->getWidth() > width; ++pass) {
        // The factor applies to both sides, so the height shrinks along with the width.
        group->setContentSize(group->getContentSize() * (width / group->getWidth()));
        group->fitGroupSize();
    }
}

void fitInto(Math_Group* group, engine::Size room, float largest) {
    const engine::Size object = group->getObjectSize();
    const float side = std::max(object.width, object.height);
    // The tightest of three limits: a group of 400 by 250 with objects of 50, in a room of 800 by
    // 400 with a largest side of 120, may grow by 2, 1.6 or 2.4, and so grows by 1.6.
    const float factor = std::min({room.width / group->getWidth(), room.height / group->getHeight(), largest / side});
    if (factor > 1) {
        group->setContentSize(group->getContentSize() * factor);
        group->fitGroupSize(true);
    }
    // Margins do not grow or shrink with the objects, so what is still too large shrinks again, a little further
    // each time, until it fits.
    for (int pass = 0; pass < 10 && (group->getWidth() > room.width || group->getHeight() > room.height); ++pass) {
        // A group 500 wide in a room of 400 is scaled by 0.784 rather than 0.8; the extra two
        // percent makes up for margins that stay the same.
        const float shrink = 0.98f * std::min(room.width / group->getWidth(), room.height / group->getHeight());
        group->setContentSize(group->getContentSize() * shrink);
        group->fitGroupSize();
    }
}

}  // namespace kit
