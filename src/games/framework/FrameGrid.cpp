/*
 * Works out centred rows of frame positions, and the gap that spreads frames over a width, by
 * plain arithmetic without state.
 */
#include "games/framework/FrameGrid.h"

#include <algorithm>

using namespace engine;

namespace commongames {

std::vector<Vec2> frameLocations(int count, int columns, Vec2 centre, Size frame, Vec2 spacing) {
    std::vector<Vec2> locations;
    if (count <= 0 || columns <= 0) return locations;
    // Rounds up, so 7 frames in 3 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    const Vec2 step{frame.width + spacing.x, frame.height + spacing.y};
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        // With 7 frames in 3 columns the last row holds min(3, 7 - 6) = 1, and its frame lands on
        // centre.x.
        const int inRow = std::min(columns, count - row * columns);
        const int column = i % columns;
        // Row 0 gets the largest y: three rows lie at +1, 0 and -1 steps.
        locations.push_back({centre.x + step.x * (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2),
                             centre.y + step.y * (static_cast<float>(rows - 1) / 2 - static_cast<float>(row))});
    }
    return locations;
}

float rowSpacing(int count, float frameWidth, float width, float most) {
    const float used = static_cast<float>(count) * frameWidth;
    if (count <= 0 || used >= width) return 0;
    // Four frames of 100 across 700 leave 300, and 300 / 6 gives 50.
    return std::min(most, (width - used) / static_cast<float>(count + 2));
}

}  // namespace commongames
