/*
 * Turns the option's number into a place of the line, fixed or drawn, and a place into an index.
 */
#include "quiz/kit/AskedPlace.h"

namespace kit {

int AskedPlace::read(const Json& game, int fallback) {
    return readInt(game, fallback, "fix_ask_pos", {0, anyNumber.maximum});
}

Place AskedPlace::settle(int value, int count, const std::function<int(Range)>& draw) const {
    if (value < fixedBelow) {
        math::requireSetup(value < count, "fix_ask_pos asks for the middle of a line of two");
        return static_cast<Place>(value);
    }
    // The draw gives a place's number, not its index: in a line of three, 1 is the last, at index
    // 2.
    if (anyFrom && value >= *anyFrom) return static_cast<Place>(draw({0, count - 1}));
    return static_cast<Place>(draw({0, 1}));
}

int indexOf(Place place, int count) {
    switch (place) {
        case Place::first: return 0;
        case Place::last: return count - 1;
        case Place::middle: break;
    }
    return count / 2;
}

}  // namespace kit
