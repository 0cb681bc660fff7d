#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace math::random {

/// Scatters equal items over a rectangle so that they keep their distance.
class RandomUtils {
public:
    /// Finds a place for each item. When they do not fit an item's width apart, they move closer.
    void setup(int count, engine::Size item, engine::Size area);
    /// Places one more item, as near to the point as may be, and pushes those that crowd it away.
    void add(engine::Vec2 point, const std::vector<engine::Vec2>& others, engine::Size item, engine::Size area);
    /// The items' centres, from the area's lower left corner. With `fit` (after setup) they are spread over the whole
    /// area; without (after add) they are as pushed, with the added one last.
    std::vector<engine::Vec2> getResult(bool fit) const;
    /// The size that the items cover before they are spread.
    engine::Size getCurrentSize() const;

private:
    engine::Size _item;
    engine::Size _area;
    std::vector<engine::Vec2> _points;
};

}  // namespace math::random
