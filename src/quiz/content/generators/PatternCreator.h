#pragma once

#include <string_view>
#include <vector>

#include "quiz/content/model/Comparison.h"
#include "quiz/content/model/ImageRef.h"

/// The sequence behind a pattern quiz: a unit that repeats (A A B, A A B) or a group that grows (A B, A A B).
/// Its elements, numbered from 0, stand for pictures, sizes or positions. Throws math::SetupError when a pattern has no
/// elements, or an element is read that was given nothing to stand for.
class PatternCreator {
public:
    enum class Kind { Icon, Size, Position, Growing, Other };
    enum class PatternGrowingType {
        /// A B, A A B, A A A B
        FIRST_GROWS = 0,
        /// B A, B B A, B B B A
        SECOND_GROWS = 1,
        /// A B C, A B B C
        MIDDLE_GROWS = 2
    };

    /// The kind is "icon", "size", "position" or "growing".
    PatternCreator(int pieces, int unitLength, std::string_view kind, bool shuffle);

    /// What the next element stands for; ignored once every element has one.
    void addPatternImage(math::ImageRef image);
    /// The size level and the position of the next element; both ignored once every element has one.
    void addPatternSize(int level);
    void addPatternPosition(int position);
    /// Only a pattern of two pieces has a choice; for it, MIDDLE_GROWS means either of the others.
    void setGrowingType(PatternGrowingType type);
    /// Appends so many positions to the sequence.
    void setPatternListSize(int count);

    Kind kind() const { return _kind; }
    int pieces() const { return _pieces; }
    const std::vector<int>& unit() const { return _unit; }
    /// The element at each position of the sequence.
    const std::vector<int>& list() const { return _list; }
    const math::Images& pictures() const { return _pictures; }

    int getIndexMatchGrowing(int position) const;
    math::ImageRef getImageAt(int position) const;
    int getSizeLevelAt(int position) const;
    int getPositionAt(int position) const;
    /// Takes the comparison records of the child's objects, and gives the positions at which one is missing or wrong.
    std::vector<int> checkPattern(const std::vector<math::comparison::Value>& placed) const;

private:
    bool fits(const math::comparison::Value& object, int position) const;

    Kind _kind;
    int _pieces;
    PatternGrowingType _growingType = PatternGrowingType::FIRST_GROWS;
    std::vector<int> _unit;
    std::vector<int> _list;
    math::Images _pictures;
    std::vector<int> _sizes;
    std::vector<int> _positions;
};
