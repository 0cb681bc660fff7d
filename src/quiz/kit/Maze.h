// A hidden path through a grid of cells, for a maze that a child traces cell by cell.
#pragma once

#include <functional>
#include <vector>

namespace kit {

/// A path from the top row to the bottom row of a grid, cell to orthogonal neighbour, that never comes back beside
/// itself: besides the cells before and after it, no cell of the path lies next to another of the path, so a cell
/// beside the path can never be mistaken for its next step. Cells are numbered row by row from the top left.
class Maze {
public:
    /// How long the path is to be.
    struct Wanted {
        int columns;
        int rows;
        int startColumn;
        int endColumn;
        /// Cells on the path; 0 takes any length, and one below the shortest the shortest.
        int length;
        /// Where the length has the wrong parity for the ends, moves the end one column over rather than the length
        /// by one.
        bool keepLength;
        /// Whether a path will do, as what the cells are to show may need; the search goes on past one that will not.
        std::function<bool(const Maze&)> accepts = {};
    };

    /// Draws one of the paths that fit. Fails the set-up, with the reason, when no path fits the grid.
    explicit Maze(Wanted wanted);

    int columns() const { return _columns; }
    int rows() const { return _rows; }
    int cellCount() const { return _columns * _rows; }
    /// The cells of the path, in order.
    const std::vector<int>& path() const { return _path; }
    /// The place on the path of the cell, or -1.
    int placeOf(int cell) const;
    /// For the path's cells beside the cell (left, right, above, below), their places on the path.
    std::vector<int> pathBeside(int cell) const;
    std::vector<int> neighbours(int cell) const;
    /// Whether the other is a maze of the same grid with the same path; none is no maze.
    bool isSame(const Maze* other) const {
        return other && other->_columns == _columns && other->_rows == _rows && other->_path == _path;
    }

private:
    bool draw(int from, int end, int length, const std::function<bool(const Maze&)>& accepts);

    int _columns;
    int _rows;
    std::vector<int> _path;
    std::vector<int> _places;
};

}  // namespace kit
