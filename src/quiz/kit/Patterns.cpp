#include "quiz/kit/Patterns.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"

namespace kit {

namespace {

/// A unit of one piece repeats as A A A, which is no pattern.
constexpr int shortestUnit = 2;
/// The places, and so the open ones, that a screen can take.
constexpr Range anyLength{1, 30};

/// Whether the places before `shown` agree with a unit of at most half the length that repeats, as a growing
/// pattern's first groups may (A B A A B A A reads as A B A, repeated).
bool readsAsRepeating(const std::vector<int>& pieces, int shown) {
    for (std::size_t unit = 1; 2 * unit <= pieces.size(); ++unit) {
        bool agrees = true;
        for (int place = static_cast<int>(unit); place < shown && agrees; ++place)
            agrees = pieces[place] == pieces[place - unit];
        if (agrees) return true;
    }
    return false;
}

struct Draw {
    int unitLength;
    int length;
    int openings;
};

/// Whether a draw must be one whose open places can be worked out from what is shown, or may be any that leaves a
/// place open and a place shown.
enum class Reading { workedOut, anyShown };

/// Every unit length, length and count of open places that the shape allows, read so.
std::vector<Draw> drawsOf(int pieces, const PatternShape& shape, Reading reading) {
    const bool workedOut = reading == Reading::workedOut;
    std::vector<Draw> draws;
    const Range units = shape.growing ? Range{0, 0} : shape.unitLengths;
    const int shortest = shape.growing ? 0 : workedOut ? shortestUnit : 1;
    for (int unit = std::max(units.minimum, shortest); unit <= units.maximum; ++unit) {
        for (int length = shape.lengths.minimum; length <= shape.lengths.maximum; ++length) {
            // The first row must show the pattern, as a row alone would; a unit as long as the row would read the
            // second row as a copy of the first. Read any way, a row shows at least one place.
            const int shown = workedOut ? Pattern::shownAtLeast(pieces, unit, shape.growing, length) : 1;
            // A second row is open whole, so the first may be shown whole.
            const int fewest =
                shape.where == Openings::none ? 0 : std::max(shape.openings.minimum, shape.secondRow ? 0 : 1);
            const int most = shape.where == Openings::none ? 0 : std::min(shape.openings.maximum, length - shown);
            for (int open = fewest; open <= most; ++open) draws.push_back({unit, length, open});
        }
    }
    return draws;
}

/// Places at random, each of which leaves a shown place in its class of places a unit apart, where the pattern allows
/// that, and otherwise any.
std::vector<int> openAnywhere(const Pattern& pattern, int count, int shown, bool growing) {
    std::vector<int> open;
    for (int i = 0; i < count; ++i) {
        std::vector<int> candidates;
        for (int place = growing ? shown : 0; place < pattern.length(); ++place) {
            if (std::ranges::count(open, place) > 0) continue;
            if (!growing) {
                int shownAlike = 0;
                for (int other = place % pattern.unitLength(); other < pattern.length(); other += pattern.unitLength())
                    shownAlike += std::ranges::count(open, other) == 0 ? 1 : 0;
                if (shownAlike < 2) continue;
            }
            candidates.push_back(place);
        }
        if (candidates.empty()) {
            for (int place = 0; place < pattern.length(); ++place)
                if (std::ranges::count(open, place) == 0) candidates.push_back(place);
        }
        open.push_back(engine::pickOne(candidates));
    }
    std::ranges::sort(open);
    return open;
}

}  // namespace

PatternShape PatternShape::read(const Json& options) {
    // Any other word makes a repeating pattern.
    const bool growing =
        readModeOr(options, false, {"pattern", "class"}, {{"growing", true}, {"normal", false}}, false);
    return {.unitLengths = growing ? Range{} : readRange(options, {0, 0}, {"pattern", "size"}, {0, anyLength.maximum}),
            .growing = growing,
            .lengths = readRange(options, {3, 3}, {"game", "number"}, anyLength)};
}

int Pattern::shownAtLeast(int pieces, int unitLength, bool growing, int length) {
    if (!growing) return 2 * unitLength;
    // The groups grow from two places (A B) or from three (A B C), each one place longer than the one before. Either
    // way of growing two pieces has the same places of each piece.
    PatternCreator creator(pieces, 0, "growing", false);
    creator.setGrowingType(PatternCreator::PatternGrowingType::FIRST_GROWS);
    creator.setPatternListSize(length);
    int shown = pieces == 2 ? 2 + 3 : 3 + 4;
    while (shown <= length && readsAsRepeating(creator.list(), shown)) ++shown;
    return shown;
}

Pattern Pattern::draw(int pieces, const PatternShape& shape) {
    math::requireSetup(pieces >= 2, "a pattern needs two pieces that look apart");
    math::requireSetup(!shape.secondRow || shape.where == Openings::atEnd,
                       "a second row goes on from the end of the first");
    // Of what the options allow, only what can be worked out is drawn; where nothing can, the options are played as
    // written, so long as a place is left open and a place is shown.
    std::vector<Draw> draws = drawsOf(pieces, shape, Reading::workedOut);
    if (draws.empty()) draws = drawsOf(pieces, shape, Reading::anyShown);
    math::requireSetup(!draws.empty(), shape.where == Openings::none
                                           ? "the options \"pattern.size\" and \"game.number\" allow no pattern"
                                           : "the options \"pattern.size\", \"game.number\" and the open places "
                                             "allow no pattern with a place open and a place shown");
    // Each unit length is as likely as another, and then each length, so that long rows do not crowd out short units.
    std::vector<int> units;
    for (const Draw& each : draws)
        if (std::ranges::count(units, each.unitLength) == 0) units.push_back(each.unitLength);
    const int unit = engine::pickOne(units);
    std::vector<int> lengths;
    for (const Draw& each : draws)
        if (each.unitLength == unit && std::ranges::count(lengths, each.length) == 0) lengths.push_back(each.length);
    const int length = engine::pickOne(lengths);
    std::vector<int> openings;
    for (const Draw& each : draws)
        if (each.unitLength == unit && each.length == length) openings.push_back(each.openings);
    const int firstRowOpen = engine::pickOne(openings);
    const int places = shape.secondRow ? 2 * length : length;
    const int openCount = shape.secondRow ? firstRowOpen + length : firstRowOpen;

    PatternCreator creator(pieces, unit, shape.growing ? "growing" : "icon", true);
    creator.setGrowingType(PatternCreator::PatternGrowingType::MIDDLE_GROWS);
    creator.setPatternListSize(places);

    Pattern pattern;
    pattern._pieces = creator.list();
    pattern._unitLength = unit;
    const int shown = shownAtLeast(pieces, unit, shape.growing, length);
    if (shape.where == Openings::atEnd) {
        for (int place = places - openCount; place < places; ++place) pattern._open.push_back(place);
    } else if (shape.where == Openings::anywhere) {
        pattern._open = openAnywhere(pattern, openCount, shown, shape.growing);
    }
    return pattern;
}

bool Pattern::isOpen(int place) const {
    return std::ranges::count(_open, place) > 0;
}

}  // namespace kit
