/*
 * Records the path of a touch and walks it in small steps, with the geometry of a segment beside
 * it. A stroke starts with begin, since the later calls read the path's first or last point.
 */
#include "quiz/kit/Stroke.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace kit {

void Stroke::begin(Vec2 point) {
    _path = {point};
    _down = true;
    _draws = false;
}

bool Stroke::follow(const Touch& touch) {
    _path.push_back(touch.location);
    // Measured straight from the start; once set, it stays set even if the touch returns there.
    if (touch.location.distanceTo(_path.front()) > shortestStroke) _draws = true;
    return _draws;
}

bool Stroke::walkLastMove(const std::function<bool(Vec2)>& visit) const {
    if (_path.size() < 2) return visit(_path.back());
    return walkSegment(_path[_path.size() - 2], _path.back(), step, visit);
}

bool walkSegment(Vec2 from, Vec2 to, float step, const std::function<bool(Vec2)>& visit) {
    // A length of 25 with a step of 10 gives 3 equal steps. The start is not visited, the end is,
    // even at length zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(from.distanceTo(to) / step)));
    for (int i = 1; i <= steps; ++i) {
        if (!visit(from.lerp(to, static_cast<float>(i) / static_cast<float>(steps)))) return false;
    }
    return true;
}

float Segment::along(Vec2 point) const {
    const float length = this->length();
    return length > 0 ? (point - from).dot(to - from) / length : 0;
}

Vec2 Segment::nearest(Vec2 point) const {
    const float length = this->length();
    if (length <= 0) return from;
    return from.lerp(to, std::clamp(along(point) / length, 0.f, 1.f));
}

}  // namespace kit
