#include "quiz/content/geometry/RandomUtils.h"

#include <algorithm>

#include "engine/Random.h"

namespace math::random {

using namespace engine;

namespace {

Rect boxAround(const std::vector<Vec2>& points) {
    Rect box{points.empty() ? Vec2{} : points.front(), {}};
    for (const Vec2 point : points) box = box.unitedWith({point, {}});
    return box;
}

/// Grows a cluster of points outwards from a seed, each at least a distance from all others.
class Cluster {
public:
    /// `room` is how far apart the outermost points may lie.
    Cluster(float distance, Size room) : _distance(distance), _room(room) {}

    /// Fewer points than asked for when there is no more room.
    std::vector<Vec2> growTo(int count) {
        bool fromAnywhere = false;
        while (std::ssize(_points) < count && !_growing.empty()) {
            // The cluster first fills up round the seed and its first neighbour, which keeps it compact.
            if (fromAnywhere) {
                shuffleList(_growing);
            } else if (_points.size() > 1) {
                fromAnywhere = freeSpotsAround(_points[1]).empty();
            }
            const std::vector<Vec2> spots = freeSpotsAround(_growing.front());
            if (spots.empty()) {
                _growing.erase(_growing.begin());
                continue;
            }
            _points.push_back(_points.size() == 1 ? spots.front() : pickOne(spots));
            _growing.push_back(_points.back());
        }
        return _points;
    }

private:
    std::vector<Vec2> freeSpotsAround(Vec2 center) const {
        constexpr int directions = 60;
        const float radius = _distance * randomInt(100, 130) / 100;
        const Rect box = boxAround(_points);

        std::vector<Vec2> spots;
        for (int i = 0; i < directions; ++i) {
            const Vec2 spot = center + Vec2::forAngle(2 * pi * i / directions) * radius;
            const Size extent = box.unitedWith({spot, {}}).size;
            const auto crowds = [&](Vec2 point) { return point.distanceTo(spot) < _distance; };
            if (extent.width > _room.width || extent.height > _room.height) continue;
            if (std::ranges::none_of(_points, crowds)) spots.push_back(spot);
        }
        return spots;
    }

    float _distance;
    Size _room;
    std::vector<Vec2> _points{Vec2{}};
    /// The points that may still have room round them.
    std::vector<Vec2> _growing{Vec2{}};
};

/// Moves a point that is too near to another straight away from it, or inwards when the two coincide.
bool pushAway(Vec2& point, Vec2 from, float distance, const Rect& bounds) {
    if (point.distanceTo(from) >= distance) return false;
    const Vec2 direction = point == from ? Vec2{1, 1} : point - from;
    const auto pushedAlong = [&](Vec2 along) {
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
    const Size room{std::max(area.width - item.width, 0.f), std::max(area.height - item.height, 0.f)};

    constexpr int distanceStep = 5;
    for (int distance = static_cast<int>(item.width); distance > 0; distance -= distanceStep) {
        _points = Cluster(distance, room).growTo(count);
        if (std::ssize(_points) >= count) return;
    }

    // The items are as large as the area. A row at least gives each a place of its own.
    _points.clear();
    for (int i = 0; i < std::max(count, 1); ++i) _points.emplace_back(i * std::max(item.width, 1.f), 0);
}

void RandomUtils::add(Vec2 point, const std::vector<Vec2>& others, Size item, Size area) {
    _item = item;
    _area = area;
    const Rect bounds = Rect{{}, area}.inset(item.width / 2);
    _points = others;
    _points.emplace_back(std::min(std::max(point.x, bounds.minX()), bounds.maxX()),
                         std::min(std::max(point.y, bounds.minY()), bounds.maxY()));

    // A push may crowd a third point, so it spreads; in an area that is too full it would never come to rest.
    constexpr int maxPushes = 1000;
    const std::size_t added = others.size();
    std::vector<std::size_t> pushers{added};
    for (std::size_t next = 0; next < pushers.size() && next < maxPushes; ++next) {
        const std::size_t pusher = pushers[next];
        if (pusher != added) pushAway(_points[pusher], _points[added], item.width, bounds);
        for (std::size_t i = 0; i < added; ++i) {
            if (i != pusher && pushAway(_points[i], _points[pusher], item.width, bounds)) pushers.push_back(i);
        }
    }
}

std::vector<Vec2> RandomUtils::getResult(bool fit) const {
    if (!fit) return _points;

    const Vec2 middle = boxAround(_points).center();
    const Size covered = getCurrentSize();
    std::vector<Vec2> spread;
    for (const Vec2 point : _points) {
        const Vec2 offset = point - middle;
        spread.push_back(
            _area.at(0.5f + offset.x / std::max(covered.width, 1.f), 0.5f + offset.y / std::max(covered.height, 1.f)));
    }
    return spread;
}

Size RandomUtils::getCurrentSize() const {
    return _points.empty() ? Size{} : boxAround(_points).size + _item;
}

}  // namespace math::random
