#include "quiz/content/geometry/RandomUtils.h"

#include <algorithm>

#include "engine/Random.h"

namespace math::random {

using namespace engine;

namespace {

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
    area = {std::max(area.width, 0.f), std::max(area.height, 0.f)};
    _item = item;
    _points.clear();
    if (count <= 0) return;
    const Size wanted{std::max(item.width, 1.f), std::max(item.height, 1.f)};

    // A loose grid: the shape of columns and rows whose cells give the items the most room, with each item in a
    // cell of its own, anywhere in it. Items in different cells cannot touch, and all lie inside the area.
    const auto roomIn = [&](int columns) {
        const int rows = (count + columns - 1) / columns;
        return std::min(area.width / static_cast<float>(columns) / wanted.width,
                        area.height / static_cast<float>(rows) / wanted.height);
    };
    int columns = 1;
    for (int tried = 2; tried <= count; ++tried) {
        if (roomIn(tried) > roomIn(columns)) columns = tried;
    }
    const int rows = (count + columns - 1) / columns;
    const Size cell{area.width / static_cast<float>(columns), area.height / static_cast<float>(rows)};

    // An item keeps a fifth of its size free round it, as in a row of pictures; where the cells are too small for
    // that, the items shrink until they are.
    constexpr float spacing = 1.2f;
    _item = item * std::min(1.f, std::max(roomIn(columns), 0.f) / spacing);
    // An item moves about in what its cell leaves over when it has its room.
    const Size place{std::min(cell.width, wanted.width * spacing), std::min(cell.height, wanted.height * spacing)};

    std::vector<int> cells(static_cast<std::size_t>(columns * rows));
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
    shuffleList(cells);
    cells.resize(static_cast<std::size_t>(count));
    for (const int index : cells) {
        const Vec2 corner{cell.width * static_cast<float>(index % columns),
                          cell.height * static_cast<float>(index / columns)};
        const float x = randomFloat(0, std::max(cell.width - place.width, 0.f));
        const float y = randomFloat(0, std::max(cell.height - place.height, 0.f));
        _points.push_back(corner + Vec2{x + place.width / 2, y + place.height / 2});
    }
}

void RandomUtils::add(Vec2 point, const std::vector<Vec2>& others, Size item, Size area) {
    _item = item;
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

std::vector<Vec2> RandomUtils::getResult() const {
    return _points;
}

Size RandomUtils::getItemSize() const {
    return _item;
}

}  // namespace math::random
