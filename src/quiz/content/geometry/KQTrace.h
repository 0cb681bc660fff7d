#pragma once

#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace math {

/// A numbered point on a picture, in thousandths of it from its lower left corner.
struct KQPoint {
    int order = 0;
    int horizontal_axis = 0;
    int vertical_axis = 0;
};

/// One stroke: the orders of its points, in drawing order.
struct KQPart {
    int path_number = 0;
    std::vector<int> points;
};

/// The points and strokes that a child traces or connects on a picture, each list in rising order of number.
struct KQTrace {
    std::vector<KQPoint> points;
    std::vector<KQPart> paths;

    /// Reads an item's `tracing`. A broken text gives an empty trace; what is no number in a path is skipped.
    static KQTrace create(std::string_view text);

    /// The zero point when none has that order.
    KQPoint getPoint(int order) const;
    /// Where the point lies on a picture of that size around that centre.
    engine::Vec2 getLocation(int order, engine::Vec2 center, engine::Size area) const;
    static engine::Vec2 getLocation(KQPoint point, engine::Vec2 center, engine::Size area);
};

}  // namespace math
