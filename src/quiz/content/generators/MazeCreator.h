#pragma once

#include <vector>

/// A random corridor, one cell wide and never touching itself, from the first row of a grid to the last.
/// Cells are numbered row by row.
class MazeCreator {
public:
    static constexpr int maxCells = 100;

    /// A length of 0 means any. When no corridor between the two columns can have the length for being odd or even,
    /// `keepLength` moves the end column, and otherwise the length changes by one.
    /// Throws math::SetupError when the grid cannot hold the corridor.
    MazeCreator(int columns, int rows, int startColumn, int endColumn, int length, bool keepLength);

    int columns() const { return _columns; }
    int rows() const { return _rows; }
    /// The cells in walking order.
    const std::vector<int>& path() const { return _path; }
    /// The steps of the path, counted from 1, that lie left of, right of, above and below the cell.
    std::vector<int> checkPoint(int cell) const;
    /// The moves between two cells, walls aside.
    int minPathFrom(int from, int to) const;

private:
    class Search;

    std::vector<int> neighboursOf(int cell) const;

    int _columns;
    int _rows;
    std::vector<int> _path;
};
