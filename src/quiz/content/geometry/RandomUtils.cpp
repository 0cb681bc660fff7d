/*
 * Finds centres for equal items in an area, either by growing a whole arrangement or by squeezing
 * one more item into a given one. setup grows points around a free origin, where only the extent
 * of the group matters, and getResult later stretches and centres them. add works in the area's
 * own coordinates, so its points are returned as they are. Each of the two replaces the points of
 * the call before.
 */
#include "quiz/content/geometry/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"

namespace math::random {

using namespace engine;

namespace {

/// Moves a point that is too near to another straight away from it, or inwards when the two coincide.
bool pushAway(Vec2& point, Vec2 from, float distance, const Rect& bounds) {
    // True tells add that the point was too near and has been pushed, so it must in turn push its
    // own neighbours.
    if (point.distanceTo(from) >= distance) return false;
    const Vec2 direction = point == from ? Vec2{1, 1} : point - from;
    const auto pushedAlong = [&](Vec2 along) {
        // Aims 1 to 20 percent beyond the distance: for 50, between 50.5 and 60 away.
        const Vec2 goal = from + along.normalized() * (distance * randomInt(101, 120) / 100);
        return Vec2{std::min(std::max(goal.x, bounds.minX()), bounds.maxX()),
                    std::min(std::max(goal.y, bounds.minY()), bounds.maxY())};
    };
    point = pushedAlong(direction);
    // Cornered: it can only get away towards the middle.
    if (point.distanceTo(from) < distance) point = pushedAlong(bounds.center() - from + direction.perpendicular());
    return true;
}

}  // namespace

void RandomUtils::setup(int count, Size item, Size area) {
    _item = item;
    _area = area;
    // The fraction is cut off, which getItemSize allows for when it compares.
    _distance = static_cast<int>(item.width);
    _stretched = true;
    run(std::max(count, 1));
}

void RandomUtils::run(int count) {
    // An item larger than the area leaves no room for a second at any distance: the lowering stops at nothing apart.
    for (;; _distance -= 5) {
        // Each lower distance starts over from a single point, as the old spots were chosen for
        // the wider one.
        _placed.assign(1, Point{});
        bool shuffling = false;
        while (std::ssize(_placed) < count) {
            if (shuffling) {
                shuffleList(_placed);
            } else if (_placed.size() >= 2 && !findRoomAround(_placed[1])) {
                // Until the second point runs out of room, the earliest point that has some gets
                // the neighbour; from then on the order is shuffled before each search, so growth
                // goes on from random places.
                shuffling = true;
            }
            const auto grower = std::ranges::find_if(_placed, [this](Point& point) { return findRoomAround(point); });
            if (grower == _placed.end()) break;
            const std::vector<Vec2>& room = grower->candidates;
            // Copied before the push_back below, which may move the points and the candidates that
            // room refers to. The first neighbour takes the first direction that fits, starting
            // straight to the right.
            const Vec2 spot =
                _placed.size() == 1 ? room.front() : room[randomInt(0, static_cast<int>(room.size()) - 1)];
            _placed.push_back({.position = spot});
        }
        if (std::ssize(_placed) >= count || _distance <= 0) break;
    }
    _points.clear();
    for (const Point& point : _placed) _points.push_back(point.position);
    // Those that found no room at all share the middle.
    _points.resize(static_cast<std::size_t>(count), _points.front());
}

Size RandomUtils::footprint(std::optional<Vec2> extra) const {
    Rect box = Rect::around(_placed.front().position, {});
    for (const Point& point : _placed) box = box.unitedWith(Rect::around(point.position, {}));
    if (extra) box = box.unitedWith(Rect::around(*extra, {}));
    // The box spans only the centres, so half an item is added on each side: centres 100 apart
    // with items 50 wide need 150.
    return box.size + _item;
}

bool RandomUtils::findRoomAround(Point& point) {
    // Within one run points are only added and the extent only grows, so a point found without
    // room is not tried again.
    if (point.exhausted) return false;
    point.candidates.clear();
    const float radius = static_cast<float>(_distance * randomInt(100, 130)) * 0.01f;
    constexpr int directions = 60;
    for (int i = 0; i < directions; ++i) {
        const float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / directions;
        const Vec2 spot = point.position + Vec2{std::cos(angle), std::sin(angle)} * radius;
        const Size size = footprint(spot);
        if (size.width > _area.width || size.height > _area.height) continue;
        const bool apart = std::ranges::all_of(_placed, [&](const Point& other) {
            return other.position.distanceTo(spot) >= static_cast<float>(_distance);
        });
        if (apart) point.candidates.push_back(spot);
    }
    point.exhausted = point.candidates.empty();
    return !point.exhausted;
}

void RandomUtils::add(Vec2 point, const std::vector<Vec2>& others, Size item, Size area) {
    _item = item;
    _stretched = false;
    const Rect bounds = Rect{{}, area}.inset(item.width / 2);
    _points = others;
    // Unlike std::clamp, this order of min and max is also defined when the lower bound exceeds
    // the upper one.
    _points.emplace_back(std::min(std::max(point.x, bounds.minX()), bounds.maxX()),
                         std::min(std::max(point.y, bounds.minY()), bounds.maxY()));

    // A push may crowd a third point, so it spreads; in an area that is too full it would never come to rest.
    constexpr int maxPushes = 1000;
    const std::size_t added = others.size();
    // A queue of points whose neighbours need checking, led by the added one. The inner loop stops
    // before the added point, so that one never moves.
    std::vector<std::size_t> pushers{added};
    for (std::size_t next = 0; next < pushers.size() && next < maxPushes; ++next) {
        const std::size_t pusher = pushers[next];
        // Since it was queued, another push may have driven this point back towards the added one.
        if (pusher != added) pushAway(_points[pusher], _points[added], item.width, bounds);
        for (std::size_t i = 0; i < added; ++i) {
            if (i != pusher && pushAway(_points[i], _points[pusher], item.width, bounds)) pushers.push_back(i);
        }
    }
}

Size RandomUtils::getItemSize() const {
    // An item 50 by 40 whose distance was lowered to 45 becomes 45 by 36. The distance can end at
    // 0 or below, hence the 1 as the least width.
    if (_item.width <= 0 || _distance >= static_cast<int>(_item.width)) return _item;
    return _item * (static_cast<float>(std::max(_distance, 1)) / _item.width);
}

std::vector<Vec2> RandomUtils::getResult() const {
    if (!_stretched || _points.empty()) return _points;
    const Size size = footprint();
    // Each axis has its own factor. With an area 300 wide and an extent of 150, centres 100 apart
    // become 200 apart and lie at 50 and 250. Neighbours were accepted only within the area, so
    // stretching does not bring them closer.
    const Vec2 scale{size.width > 0 ? _area.width / size.width : 1, size.height > 0 ? _area.height / size.height : 1};
    const auto stretched = [scale](Vec2 point) { return Vec2{point.x * scale.x, point.y * scale.y}; };
    Rect box = Rect::around(stretched(_points.front()), {});
    for (const Vec2 point : _points) box = box.unitedWith(Rect::around(stretched(point), {}));
    std::vector<Vec2> result;
    for (const Vec2 point : _points) result.push_back(stretched(point) - box.center() + _area.center());
    return result;
}

}  // namespace math::random
