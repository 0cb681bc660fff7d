// The rules of the lesson map that need no screen.
#pragma once

#include <span>
#include <vector>

#include "data/Records.h"
#include "engine/Geometry.h"

namespace shell {

constexpr int partsOfLesson = 3;
/// With so many parts done, the next lesson opens.
constexpr int partsToPass = 2;
/// A curve needs this many points.
constexpr size_t shortestPath = 4;
/// The room between the last stop and the right end of the map.
constexpr float pathEndMargin = 250;

/// The skill's lessons, numbered from 1 in `weight`, with the current child's progress and their states.
std::vector<kq::db::Lesson> lessonsWithProgress(int skillId);

/// The lesson after the last passed one is current; those before it are learned, and those after it locked.
void assignStates(std::span<kq::db::Lesson> lessons);

/// Where the stops lie: the trail's points from `anchor` on, and at least `shortestPath` of them, of which those
/// beyond the lessons only shape the curve. Lessons whose last one lies left of `pathEndMargin` from the right are
/// spread over the width. A trail that ends too soon, or turns back, is continued as a zigzag.
std::vector<engine::Vec2> placeStops(std::span<const engine::Vec2> trail, size_t anchor, size_t lessons, float width);

}  // namespace shell
