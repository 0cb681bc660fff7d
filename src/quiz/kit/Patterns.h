// Repeating and growing patterns, drawn where they can so that what is left open can be worked out from what is shown.
#pragma once

#include <memory>
#include <vector>

#include "quiz/content/Options.h"
#include "quiz/content/generators/PatternCreator.h"

namespace kit {

/// Which places of a pattern are left for the child.
enum class Openings {
    /// None: the child copies the pattern.
    none,
    /// The last places: what comes next.
    atEnd,
    /// Places anywhere: what is missing.
    anywhere,
};

/// How a pattern is made: AB, ABB, ABC and longer units that repeat, or a group that grows (AB, AAB, AAAB; ABC, ABBC).
struct PatternShape {
    /// The length of the unit that repeats; a growing pattern has none.
    Range unitLengths;
    bool growing = false;
    /// The places of the row.
    Range lengths;
    /// How many places are left open: in the first row, when there is a second.
    Range openings;
    Openings where = Openings::none;
    /// A second row, as long as the first, goes on with the pattern and is open whole; the places of both rows are
    /// the pattern's. Only with open places at the end.
    bool secondRow = false;

    /// "pattern.size" (the unit), "pattern.class" ("growing", or any other word for a repeating pattern) and
    /// "game.number" (the places). The openings are the type's own.
    static PatternShape read(const Json& options);
};

/// A pattern of piece numbers, one a place, with the places that are left open. Of what the options allow, only what
/// can be worked out from what is shown is drawn: a repeating pattern with open places shows at least two units' worth
/// of places, and every open place has a shown place a whole number of units away; a growing one shows its first two
/// groups whole before its first open place, and enough that they cannot be read as a unit of at most half the row
/// that repeats. Where the options allow nothing of that, they are played as written (a unit of one, a unit shown
/// once, a growth that also reads as a repeat, open places that no shown place gives away), so long as a place is
/// left open and one is shown; with none the set-up fails, naming the option.
class Pattern {
public:
    /// The places that must be shown before the first open place of a row of that length, with so many pieces and
    /// that unit.
    static int shownAtLeast(int pieces, int unitLength, bool growing, int length);

    /// A unit length, a length and the open places that the shape and the piece count allow, at random.
    static Pattern draw(int pieces, const PatternShape& shape);

    /// Of both rows, when there are two.
    int length() const { return static_cast<int>(_pieces.size()); }
    int pieceAt(int place) const { return _pieces.at(place); }
    const std::vector<int>& pieces() const { return _pieces; }
    /// In the order of the places.
    const std::vector<int>& openPlaces() const { return _open; }
    bool isOpen(int place) const;
    int unitLength() const { return _unitLength; }

private:
    std::vector<int> _pieces;
    std::vector<int> _open;
    int _unitLength = 0;
};

}  // namespace kit
