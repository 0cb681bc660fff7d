#include "quiz/kit/Maze.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {

namespace {

/// The most cells that the first walk may visit, so that a search for a length that barely fits ends.
constexpr int searchBudget = 200000;
/// A walk that takes a bad early turn can wander for very long without reaching the end, so when the first runs out
/// of cells, so many shorter ones start afresh: as many cells again in all.
constexpr int freshWalks = 40;
constexpr int freshWalkBudget = searchBudget / freshWalks;
constexpr int mostCells = 100;

}  // namespace

Maze::Maze(Wanted wanted) : _columns(wanted.columns), _rows(wanted.rows) {
    math::requireSetup(
        _columns >= 1 && _rows >= 1 && cellCount() <= mostCells,
        fmt::format("a maze of {} by {} cells has no room, or more than {} cells", _columns, _rows, mostCells));
    const int start = std::clamp(wanted.startColumn, 0, _columns - 1);
    int end = std::clamp(wanted.endColumn, 0, _columns - 1);
    const int shortest = _rows + std::abs(start - end);
    int length = wanted.length > 0 ? std::max(wanted.length, shortest) : 0;
    // A path from one cell to another has as many cells, or an even number more, as the shortest between them.
    if (length > 0 && (length - shortest) % 2 != 0) {
        if (wanted.keepLength && _columns > 1) {
            end = end == _columns - 1 ? _columns - 2 : end + 1;
        } else {
            length += length + 1 <= cellCount() && engine::randomBool() ? 1 : -1;
        }
    }
    _places.assign(cellCount(), -1);
    const int first = start;
    const int last = (_rows - 1) * _columns + end;
    math::requireSetup(length <= cellCount() && draw(first, last, length, wanted.accepts),
                       fmt::format("no path of {} cells{} fits a maze of {} by {} cells", length,
                                   wanted.accepts ? " that its pictures can show" : "", _columns, _rows));
}

std::vector<int> Maze::neighbours(int cell) const {
    std::vector<int> found;
    const int column = cell % _columns;
    const int row = cell / _columns;
    if (column > 0) found.push_back(cell - 1);
    if (column < _columns - 1) found.push_back(cell + 1);
    if (row > 0) found.push_back(cell - _columns);
    if (row < _rows - 1) found.push_back(cell + _columns);
    return found;
}

int Maze::placeOf(int cell) const {
    return _places[cell];
}

std::vector<int> Maze::pathBeside(int cell) const {
    std::vector<int> places;
    for (const int each : neighbours(cell)) {
        if (_places[each] >= 0) places.push_back(_places[each]);
    }
    return places;
}

// Random walks that step back where they cannot go on, each cut off when it has tried too much.
bool Maze::draw(int from, int end, int length, const std::function<bool(const Maze&)>& accepts) {
    const auto distance = [this](int a, int b) {
        return std::abs(a % _columns - b % _columns) + std::abs(a / _columns - b / _columns);
    };
    std::vector<std::vector<int>> choices;
    const auto enter = [&](int cell) {
        _places[cell] = static_cast<int>(_path.size());
        _path.push_back(cell);
        std::vector<int> next;
        for (const int each : neighbours(cell)) {
            if (_places[each] >= 0) continue;
            // Beside no cell of the path but the one that it comes from.
            const std::vector<int> around = neighbours(each);
            if (std::ranges::count_if(around, [&](int other) { return _places[other] >= 0; }) > 1) continue;
            next.push_back(each);
        }
        engine::shuffleList(next);
        choices.push_back(std::move(next));
    };
    const auto leave = [&] {
        _places[_path.back()] = -1;
        _path.pop_back();
        choices.pop_back();
    };
    for (int walk = 0, budget = searchBudget; walk <= freshWalks; ++walk, budget = freshWalkBudget) {
        enter(from);
        while (!_path.empty() && --budget > 0) {
            const int cell = _path.back();
            const int cells = static_cast<int>(_path.size());
            if (cell == end) {
                if ((length == 0 || cells == length) && (!accepts || accepts(*this))) return true;
                leave();
                continue;
            }
            // Too far to reach the end in the cells that are left.
            if (length > 0 && cells + distance(cell, end) > length) {
                leave();
                continue;
            }
            if (choices.back().empty()) {
                leave();
                continue;
            }
            const int next = choices.back().back();
            choices.back().pop_back();
            enter(next);
        }
        // A walk that stepped back to the start has tried every path.
        const bool triedEveryPath = _path.empty();
        while (!_path.empty()) leave();
        if (triedEveryPath) break;
    }
    return false;
}

}  // namespace kit
