#pragma once

#include <functional>

#include "quiz/kit/Quiz.h"

namespace kit {

/// How the options arrange a quiz's groups: in rows, in ten-frames, or freely on a plate of a given size.
struct GroupLook {
    using GroupType = math::group::GroupType;

    GroupType type = GroupType::queue;
    int columns = 5;
    int rows = 2;
    /// Of a free group.
    engine::Size size;
    /// How round the plate's corners are, as a share of its picture; a share above a half is drawn as 0.45. Frames
    /// have no plate unless it is asked for.
    float corners = 0.3f;
    bool plateUnderFrames = false;

    /// From the block with "type", "frame" and "size". A word that it does not know gives the `other` look, and is
    /// named in a warning.
    static GroupLook read(const Json& group, std::string_view usualType = "queue", GroupType other = GroupType::custom);

    /// How many objects a group holds. A free one holds as many as the quiz says.
    int capacity(int whenFree) const { return type == GroupType::custom ? whenFree : columns * rows; }
    /// Fails the set-up when the objects do not fit.
    Math_Group* create(int id, const Quiz::Objects& objects, engine::Size objectSize, int capacityWhenFree) const;
};

/// Lays a queue of `capacity` cells out in the columns, up to `mostColumns`, that let its pictures be largest in the
/// room with `margin` round them: groups side by side are bound by the width, and one more row gives them height.
/// With `allows`, only the numbers of columns that it allows, and `mostColumns`.
void reshapeToRoom(Math_Group* group, int capacity, int mostColumns, engine::Size room, float margin,
                   const std::function<bool(int columns)>& allows = {});
/// Shrinks a group that is wider, and its objects with it.
void narrow(Math_Group* group, float width);
/// Grows or shrinks a group and its objects until it fills the room, with objects no larger than `largest` a side,
/// so that what a child counts is drawn as large as the screen allows.
void fitInto(Math_Group* group, engine::Size room, float largest = 120);

}  // namespace kit
