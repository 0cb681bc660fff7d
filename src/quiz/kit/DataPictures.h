// The pictures whose kinds a graph counts, arranged in one group.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// How the pictures stand: in rows of a queue, one to a cell of a table under a name each, or freely.
enum class Arrangement { queue, table, free };

struct DataPictures {
    Arrangement arrangement = Arrangement::queue;
    /// The columns of the queue or the table.
    int columns = 5;
    /// The table's title; none when empty.
    std::string title;
    engine::Size size{80, 80};

    /// "object.display" and "object.size". Every other word than those of the arrangements places them freely;
    /// without `tables` a table is one of those.
    static DataPictures read(const Json& options, bool tables);

    /// The objects for the pictures, not to be tapped; in a table each shows the name of its "group_name" under it.
    Quiz::Objects make(const math::Images& pictures) const;
    /// A group of the objects, with so many rows for a table. A free group is 800 by 270.
    Math_Group* group(const Quiz::Objects& objects, int tableRows) const;
    /// Places the group in the middle of the area, as large as it fits. A table, whose names stand where they were
    /// laid out, only shrinks.
    void fit(Math_Group* group, engine::Rect area) const;
};

}  // namespace kit
