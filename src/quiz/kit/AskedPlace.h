// The place of a row or a column that a question asks about, as the option "fix_ask_pos" fixes it or has it drawn.
#pragma once

#include <functional>
#include <optional>

#include "quiz/content/Options.h"

namespace kit {

/// A place of a line of two or three things, numbered as the content numbers it: the first (left, top, above), the
/// last (right, bottom, below) and the middle.
enum class Place { first = 0, last = 1, middle = 2 };

/// How a quiz settles "fix_ask_pos". A value below `fixedBelow` is the place itself; from there on the place is drawn
/// from the two ends, and from `anyFrom` on from every place of the line. The quizzes differ in these bounds and in
/// the default.
struct AskedPlace {
    int fixedBelow = 2;
    std::optional<int> anyFrom;

    /// The option, which names no place when negative.
    static int read(const Json& game, int fallback);
    /// The place, in a line of `count`. `draw` gives a number of a range, from one of the quiz's pools, so that the
    /// plays of an activity go round the places. A middle that a line of two lacks fails the set-up.
    Place settle(int value, int count, const std::function<int(Range)>& draw) const;
};

/// The index of the place in a line of `count`, from the first.
int indexOf(Place place, int count);

}  // namespace kit
