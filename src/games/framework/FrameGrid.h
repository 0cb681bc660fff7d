// Where frames stand when a game lays them out in rows.
#pragma once

#include <vector>

#include "engine/Geometry.h"

namespace commongames {

/// The middles of `count` frames laid out `columns` to a row around the centre, the first row on top and each row
/// filled from the left; the last row, when it is short, is centred too. A single row is `columns` = `count`.
std::vector<engine::Vec2> frameLocations(int count, int columns, engine::Vec2 centre, engine::Size frame,
                                         engine::Vec2 spacing);

/// The space between `count` frames of the width in a row across `width`: an even share of what is left over, with
/// room for one more on either side, and at most `most`; none when they do not fit.
float rowSpacing(int count, float frameWidth, float width, float most = 100);

}  // namespace commongames
