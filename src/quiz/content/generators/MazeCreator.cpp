/*
 * Finds a corridor through a grid by a depth-first search that backtracks. The constructor settles
 * the two ends and one or two lengths to try, then runs a `Search` for each until one succeeds; it
 * throws when none does. `Search` writes straight into the maze's `_path` and takes its cells back
 * on failure, so the next attempt starts from an empty path.
 */
#include "quiz/content/generators/MazeCreator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

/// A depth-first walk in random order. One that takes a bad early turn can wander for very long, so each walk gets a
/// budget of steps, and the next starts afresh.
class MazeCreator::Search {
public:
    Search(MazeCreator& maze, int endCell, int length)
        : _maze(maze), _end(endCell), _length(length), _onPath(maze._columns * maze._rows) {}

    bool findFrom(int startCell) {
        for (int walk = 0; walk < maxWalks; ++walk) {
            _stepsLeft = stepsPerWalk;
            if (enter(startCell)) return true;
            // Steps left over mean that the walk ended by itself, not for want of budget, so
            // another would fail as well.
            if (_stepsLeft > 0) return false;  // Every corridor has been tried.
        }
        return false;
    }

private:
    static constexpr int maxWalks = 100;
    static constexpr int stepsPerWalk = 5000;

    // On success the cell stays on the path; on failure `_path` and `_onPath` are as they were
    // before the call.
    bool enter(int cell) {
        std::vector<int> next = _maze.neighboursOf(cell);
        // Drops the way back as well. The cell just left is the one neighbour allowed on the path;
        // a second would mean that the corridor touches itself.
        const auto touched = std::erase_if(next, [this](int neighbour) { return _onPath[neighbour]; });
        // The cells that must still follow this one: with a length of 5 and 2 cells on the path, 2
        // are left. The end must be no more moves away than that.
        const int cellsLeft = _length - static_cast<int>(_maze._path.size()) - 1;
        if (touched > 1 || (_length > 0 && cellsLeft < _maze.minPathFrom(cell, _end))) return false;
        // Together with the check above, this lets the end in only as the last cell of the wanted
        // length.
        if (cell == _end && _length > 0 && cellsLeft > 0) return false;

        _maze._path.push_back(cell);
        if (cell == _end) return true;

        // Once beside the end, any other step would leave the corridor touching itself there.
        if (_maze.minPathFrom(cell, _end) == 1) next = {_end};
        engine::shuffleList(next);
        _onPath[cell] = true;
        for (const int neighbour : next) {
            // All levels of the recursion share the budget, so once it is spent every level
            // unwinds without trying further.
            if (--_stepsLeft > 0 && enter(neighbour)) return true;
        }
        _onPath[cell] = false;
        _maze._path.pop_back();
        return false;
    }

    MazeCreator& _maze;
    int _end;
    int _length;
    std::vector<bool> _onPath;
    int _stepsLeft = 0;
};

MazeCreator::MazeCreator(int columns, int rows, int startColumn, int endColumn, int length, bool keepLength)
    : _columns(columns), _rows(rows) {
    // `rows` is tested before it divides, and dividing avoids the overflow that columns times rows
    // could have. Two columns are the least that let the end move aside.
    if (columns < 2 || rows < 1 || columns > maxCells / rows) {
        throw math::SetupError(fmt::format("a maze cannot have {} columns and {} rows", columns, rows));
    }
    const int start = std::clamp(startColumn, 0, columns - 1);
    int end = std::clamp(endColumn, 0, columns - 1);

    // Counted in cells, not moves: from column 0 to column 3 over 4 rows takes 6 moves and so 7
    // cells.
    const int shortest = std::abs(start - end) + rows;
    std::vector<int> lengths{length == 0 ? 0 : std::max(length, shortest)};
    // A detour adds cells in pairs: where 7 is the shortest, 9 and 11 are possible but 8 is not.
    if (length > shortest && (length - shortest) % 2 != 0) {
        if (keepLength) {
            // One column aside turns odd into even. The new shortest is at most one more, which
            // `length` still reaches.
            end += end == columns - 1 ? -1 : 1;
        } else {
            // Both neighbours are possible lengths, and the second is tried if the first finds no
            // path.
            lengths = {length - 1, length + 1};
            engine::shuffleList(lengths);
        }
    }

    for (const int wanted : lengths) {
        // The start lies in the first row, so its column is its cell number; the end is moved down
        // to the last row.
        if (Search(*this, end + columns * (rows - 1), wanted).findFrom(start)) return;
    }
    throw math::SetupError(fmt::format("no path of {} cells was found in a maze of {} by {}", length, columns, rows));
}

// Neighbours off the path are left out, so a step's position in the result does not tell its side.
std::vector<int> MazeCreator::checkPoint(int cell) const {
    std::vector<int> steps;
    for (const int neighbour : neighboursOf(cell)) {
        const auto step = std::ranges::find(_path, neighbour);
        if (step != _path.end()) steps.push_back(static_cast<int>(step - _path.begin()) + 1);
    }
    return steps;
}

int MazeCreator::minPathFrom(int from, int to) const {
    return std::abs(from % _columns - to % _columns) + std::abs(from / _columns - to / _columns);
}

std::vector<int> MazeCreator::neighboursOf(int cell) const {
    std::vector<int> neighbours;
    if (cell % _columns > 0) neighbours.push_back(cell - 1);
    if (cell % _columns < _columns - 1) neighbours.push_back(cell + 1);
    if (cell >= _columns) neighbours.push_back(cell - _columns);
    if (cell < _columns * (_rows - 1)) neighbours.push_back(cell + _columns);
    return neighbours;
}
