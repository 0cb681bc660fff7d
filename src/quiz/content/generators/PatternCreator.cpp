/*
 * Deals the elements of a pattern into a repeating unit or computes them from a growing group,
 * then judges a child's objects against the result. The constructor fixes the unit, the add
 * methods give each element its meaning in call order, and setPatternListSize lays out the list
 * that most lookups read. For a growing pattern the type has to be set before the list is laid
 * out, because the list keeps the elements computed at that moment.
 */
#include "quiz/content/generators/PatternCreator.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "engine/Random.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/model/Image.h"

namespace {

// An unknown name is no error: it becomes Other, for which fits accepts whatever is placed.
PatternCreator::Kind kindNamed(std::string_view name) {
    using enum PatternCreator::Kind;
    return name == "icon"       ? Icon
           : name == "size"     ? Size
           : name == "position" ? Position
           : name == "growing"  ? Growing
                                : Other;
}

template <class T>
const T& entryOf(const std::vector<T>& entries, int index, std::string_view what) {
    if (index < 0 || index >= std::ssize(entries))
        throw math::SetupError(fmt::format("a pattern lacks {} {}", what, index));
    return entries[index];
}

}  // namespace

PatternCreator::PatternCreator(int pieces, int unitLength, std::string_view kind, bool shuffle)
    : _kind(kindNamed(kind)), _pieces(pieces) {
    // A growing pattern never reads the unit, so its unit length may be 0.
    if (pieces < 1 || (unitLength < 1 && _kind != Kind::Growing)) {
        throw math::SetupError(fmt::format("a pattern cannot have {} pieces in a unit of {}", pieces, unitLength));
    }
    std::vector<int> round(pieces);
    std::iota(round.begin(), round.end(), 0);
    for (int i = 0; i < unitLength; ++i) {
        // Reshuffling only at the start of each round deals every element once before one comes
        // again: 3 pieces in a unit of 5 give all three, then two different ones. A unit at least
        // as long as the pieces therefore lacks none.
        if (shuffle && i % pieces == 0) engine::shuffleList(round);
        _unit.push_back(round[i % pieces]);
    }
    if (shuffle) engine::shuffleList(_unit);

    // A B A, repeated, reads as A B A A B A: hard for a child to hear as a unit of three.
    if (pieces == 2 && unitLength == 3) {
        // Sorting brings the equal pair together: 0 1 0 becomes 0 0 1, or 1 0 0 when reversed.
        // This happens without shuffle too.
        std::ranges::sort(_unit);
        if (engine::randomBool()) std::ranges::reverse(_unit);
    }
}

void PatternCreator::addPatternImage(math::ImageRef image) {
    if (std::ssize(_pictures) < _pieces) _pictures.push_back(std::move(image));
}

void PatternCreator::addPatternSize(int level) {
    if (std::ssize(_sizes) < _pieces) _sizes.push_back(level);
}

void PatternCreator::addPatternPosition(int position) {
    if (std::ssize(_positions) < _pieces) _positions.push_back(position);
}

void PatternCreator::setGrowingType(PatternGrowingType type) {
    using enum PatternGrowingType;
    // With any number of pieces but two, the requested type is ignored.
    if (_pieces != 2) {
        _growingType = MIDDLE_GROWS;
    } else if (type == MIDDLE_GROWS) {
        _growingType = engine::randomBool() ? SECOND_GROWS : FIRST_GROWS;
    } else {
        _growingType = type;
    }
}

void PatternCreator::setPatternListSize(int count) {
    for (int i = 0; i < count; ++i) {
        // The index starts at 0 in each call, so a second call begins the unit afresh.
        _list.push_back(_kind == Kind::Growing ? getIndexMatchGrowing(i) : _unit[i % _unit.size()]);
    }
}

int PatternCreator::getIndexMatchGrowing(int position) const {
    // Whole groups are taken off, each one longer than the last, until the position lies within
    // its group. With FIRST_GROWS, position 4 loses the group of 2 and becomes 2 in a group of 3:
    // the last place, so element 1.
    int groupSize = _growingType == PatternGrowingType::MIDDLE_GROWS ? 3 : 2;
    while (position >= groupSize) position -= groupSize++;

    const bool isLast = position == groupSize - 1;
    switch (_growingType) {
        case PatternGrowingType::FIRST_GROWS: return isLast ? 1 : 0;
        case PatternGrowingType::SECOND_GROWS: return isLast ? 0 : 1;
        default: return position == 0 ? 0 : isLast ? 2 : 1;
    }
}

math::ImageRef PatternCreator::getImageAt(int position) const {
    // A growing pattern computes the element, so positions past the end of the list have a picture
    // too.
    const int element = _kind == Kind::Growing ? getIndexMatchGrowing(position) : entryOf(_list, position, "place");
    return entryOf(_pictures, element, "picture");
}

int PatternCreator::getSizeLevelAt(int position) const {
    return entryOf(_sizes, entryOf(_list, position, "place"), "size");
}

int PatternCreator::getPositionAt(int position) const {
    return entryOf(_positions, entryOf(_list, position, "place"), "position");
}

std::vector<int> PatternCreator::checkPattern(const std::vector<math::comparison::Value>& placed) const {
    std::vector<int> broken;
    for (int i = 0; i < std::ssize(_list); ++i) {
        // Objects beyond the end of the list are not looked at.
        if (i >= std::ssize(placed) || !fits(placed[i], i)) broken.push_back(i);
    }
    return broken;
}

bool PatternCreator::fits(const math::comparison::Value& object, int position) const {
    switch (_kind) {
        case Kind::Icon:
        case Kind::Growing: return object.id == getImageAt(position)->id;
        case Kind::Size: return object.size == getSizeLevelAt(position);
        case Kind::Position: return object.position == std::to_string(getPositionAt(position));
        default: return true;
    }
}
