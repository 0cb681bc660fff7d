#pragma once

#include <optional>
#include <vector>

#include "engine/Geometry.h"

namespace math::random {

/// Scatters equal items over a rectangle so that no two centres come closer than a distance, in a straight line: the
/// item's width, or, in an area too small for that, 5 less at a time until they fit; the items then shrink to that
/// distance, so that none covers another.
class RandomUtils {
public:
    /// Grows the arrangement from one point outwards: a point with room round it gets a neighbour at a random one of
    /// the free spots on a circle a little wider than the distance. A count below 1 places one item.
    void setup(int count, engine::Size item, engine::Size area);
    /// Places one more item, as near to the point as may be, and pushes those that crowd it away.
    void add(engine::Vec2 point, const std::vector<engine::Vec2>& others, engine::Size item, engine::Size area);
    /// The items' centres, from the area's lower left corner. After setup the arrangement is stretched over the area
    /// and centred in it, half a stretched item from its edges; after add, as pushed, with the added one last.
    std::vector<engine::Vec2> getResult() const;
    /// The distance that the items of setup keep, in a straight line.
    int getMinimumDistance() const { return _distance; }
    /// The size at which the items of setup cover none of the others: smaller, in its shape, where the distance had to
    /// be lowered.
    engine::Size getItemSize() const;

private:
    struct Point {
        engine::Vec2 position;
        bool exhausted = false;
        std::vector<engine::Vec2> candidates;
    };

    void run(int count);
    engine::Size footprint(std::optional<engine::Vec2> extra = {}) const;
    bool findRoomAround(Point& point);

    engine::Size _item;
    engine::Size _area;
    int _distance = 0;
    bool _stretched = false;
    std::vector<Point> _placed;
    std::vector<engine::Vec2> _points;
};

}  // namespace math::random
