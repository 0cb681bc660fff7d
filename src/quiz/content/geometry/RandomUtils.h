#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace math::random {

/// Scatters equal items over a rectangle so that none covers another.
class RandomUtils {
public:
    /// Finds a place for each item, each in a cell of a loose grid, with a fifth of the item's size free round it. When
    /// they do not fit so, the items shrink: `getItemSize`.
    void setup(int count, engine::Size item, engine::Size area);
    /// Places one more item, as near to the point as may be, and pushes those that crowd it away.
    void add(engine::Vec2 point, const std::vector<engine::Vec2>& others, engine::Size item, engine::Size area);
    /// The items' centres, from the area's lower left corner; after add, as pushed, with the added one last.
    std::vector<engine::Vec2> getResult() const;
    /// The size at which the items that setup placed fit, which is no larger than they were asked for.
    engine::Size getItemSize() const;

private:
    engine::Size _item;
    std::vector<engine::Vec2> _points;
};

}  // namespace math::random
