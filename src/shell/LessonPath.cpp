/*
 * Works out the state of each lesson of a skill and the points where the lessons stand on the map.
 * Progress is merged into a list of lessons first, since their states are derived from it; the
 * stops are pure geometry, built from a trail, shifted into place and stretched when they are too
 * short for the window.
 */
#include "shell/LessonPath.h"

#include "data/Curriculum.h"
#include "data/Profile.h"

using namespace engine;
using kq::db::Lesson;

namespace shell {
namespace {

constexpr float firstStopX = 200;
constexpr float lowestStopY = 100;
constexpr Vec2 zigzag{230, 140};

// A trail point is used only if it lies to the right of the one before; otherwise the path takes a
// zigzag step. With an empty trail the points are (230, -140), (460, 0), (690, -140) and so on,
// which placeStops() shifts to (200, 100), (430, 240), (660, 100).
std::vector<Vec2> follow(std::span<const Vec2> trail, size_t anchor, size_t count) {
    std::vector<Vec2> points;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 last = points.empty() ? Vec2{} : points.back();
        const bool leadsOn = anchor + i < trail.size() && (points.empty() || trail[anchor + i].x > last.x);
        points.push_back(leadsOn ? trail[anchor + i] : last + Vec2{zigzag.x, i % 2 ? zigzag.y : -zigzag.y});
    }
    return points;
}

// Stops from the last lesson on keep their distances and move together, while those between the
// first and the last are evenly spaced. Heights stay as they were.
void spread(std::vector<Vec2>& stops, size_t last, float lastX) {
    const float shift = lastX - stops[last].x;
    for (size_t i = last; i < stops.size(); ++i) stops[i].x += shift;
    for (size_t i = 1; i < last; ++i) stops[i].x = firstStopX + i * (lastX - firstStopX) / last;
}

}  // namespace

std::vector<Lesson> lessonsWithProgress(int skillId) {
    std::vector<Lesson> lessons = kq::Curriculum::getInstance()->getLessonsOfSkill(skillId);
    int number = 0;
    for (Lesson& lesson : lessons) {
        const kq::LessonStatus status = kq::Profile::getInstance()->getStatusOfLesson(lesson.lesson_id);
        lesson.weight = ++number;
        lesson.learned_step = status.learned_step;
        lesson.learned_coin = status.learned_coin;
    }
    assignStates(lessons);
    return lessons;
}

// The search runs from the end, so an unpassed lesson before a passed one still counts as learned:
// coins of 3, 0, 2, 0 give three learned lessons and a current one. When all are passed, none is
// current.
void assignStates(std::span<Lesson> lessons) {
    size_t current = lessons.size();
    while (current > 0 && lessons[current - 1].learned_coin < partsToPass) --current;
    for (size_t i = 0; i < lessons.size(); ++i) {
        using enum Lesson::State;
        lessons[i].state = i < current ? Learned : i == current ? Current : Locked;
    }
}

std::vector<Vec2> placeStops(std::span<const Vec2> trail, size_t anchor, size_t lessons, float width) {
    // With at least four stops even for a skill without lessons, front() and min() below have
    // something to read.
    std::vector<Vec2> stops = follow(trail, anchor, std::max(lessons, shortestPath));
    const Vec2 shift{firstStopX - stops.front().x, lowestStopY - std::ranges::min(stops, {}, &Vec2::y).y};
    for (Vec2& stop : stops) stop += shift;
    const float lastX = width - pathEndMargin;
    // Lessons whose path ends short of the window's right side are spread over it; a longer path scrolls.
    if (lessons > 0 && stops[lessons - 1].x < lastX) spread(stops, lessons - 1, lastX);
    return stops;
}

}  // namespace shell
