// One finger on the screen, seen as a tap or as a drawn stroke, and the path that it really took.
#pragma once

#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Input.h"

namespace kit {

/// From the touch that puts a finger down to the one that lifts it. It rests until the finger has gone further than
/// `shortestStroke` from where it came down; from then on it draws. Every move is judged on the path between the
/// two touches that the engine reports, walked in short steps, so that a quick finger skips nothing that it crossed.
class Stroke {
public:
    /// A finger that goes no further than this from where it came down taps.
    static constexpr float shortestStroke = 10;
    /// The longest step of the walk along a move.
    static constexpr float step = 5;

    void begin(engine::Vec2 point);
    /// Follows a move. Returns true when the finger draws, from this move or an earlier one.
    bool follow(const engine::Touch& touch);
    void end() { _down = false; }

    bool isDown() const { return _down; }
    bool draws() const { return _draws; }
    engine::Vec2 start() const { return _path.front(); }
    engine::Vec2 last() const { return _path.back(); }
    /// Every point at which the engine saw the finger, from where it came down.
    const std::vector<engine::Vec2>& path() const { return _path; }

    /// Calls `visit` at points along the last move, each at most `step` from the one before, ending where the
    /// finger is, until it returns false. Returns false when it was stopped.
    bool walkLastMove(const std::function<bool(engine::Vec2)>& visit) const;

private:
    std::vector<engine::Vec2> _path{{}};
    bool _down = false;
    bool _draws = false;
};

/// Calls `visit` at points from `from` to `to`, each at most `step` from the one before, leaving out `from` and
/// ending at `to`, until it returns false. Returns false when it was stopped.
bool walkSegment(engine::Vec2 from, engine::Vec2 to, float step, const std::function<bool(engine::Vec2)>& visit);

/// A straight piece of a path to trace, and where a finger stands to it.
struct Segment {
    engine::Vec2 from;
    engine::Vec2 to;

    /// The point of the segment nearest to the point.
    engine::Vec2 nearest(engine::Vec2 point) const;
    /// Along the line from `from`: 0 at `from`, the length at `to`; below 0 or beyond the length off the ends.
    float along(engine::Vec2 point) const;
    float length() const { return from.distanceTo(to); }
    /// From the point to the segment.
    float distance(engine::Vec2 point) const { return point.distanceTo(nearest(point)); }
};

}  // namespace kit
