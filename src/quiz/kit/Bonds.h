// Number bonds as plain numbers: a whole and the two parts that make it, and what a quiz offers beside them.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "quiz/kit/Facts.h"

namespace kit {

struct Bond {
    int first = 0;
    int second = 0;
    int whole = 0;

    static Bond of(int first, int second) { return {first, second, first + second}; }
    bool isTrue() const { return first + second == whole; }
    /// first + second = whole, or whole - first = second.
    Fact sentence(bool addition) const;

    bool operator==(const Bond&) const = default;
};

/// Two parts of at least 1. Without a carry, a whole of 11 or more is split so that no digits carry. Fails the set-up
/// below 2.
Bond drawBond(int whole, bool carry);
/// The number that is wanted first, then three more near it: all different and above 0.
Numbers bondChoices(int wanted);
/// Sentences that do not tell the bond: false ones, and true ones of other parts. Shuffled.
std::vector<Fact> wrongBondSentences(const Bond& bond, bool addition);
/// The bond with one number off by one: 0 the first part, 1 the second, 2 the whole.
Bond wrongBond(const Bond& bond, int which);

/// Where so many pictures stand in a round, as shares of its size with y upwards.
std::vector<engine::Vec2> placesInRound(int count);
/// The side of a picture in a round of that side, small enough for the count.
float pictureSideInRound(int count, float roundSide);

/// h - n = r taken through ten: n splits into h - 10, which takes h down to ten, and 10 - r.
struct ThroughTen {
    int minuend = 0;
    int subtrahend = 0;
    int difference = 0;

    int toTen() const { return minuend - 10; }
    int pastTen() const { return 10 - difference; }
};

/// One of the subtractions with its numbers in the ranges whose parts are both at least 1. Fails the set-up when
/// there is none.
ThroughTen drawThroughTen(Range difference, Range minuend, Range subtrahend);

}  // namespace kit
