// Number sentences of two numbers and their sum, as plain numbers: what a quiz shows, and what it judges.
#pragma once

#include <string>
#include <vector>

#include "quiz/kit/Draws.h"

namespace kit {

/// a + b = c, or c - b = a, read from the same three numbers. Whether it is true is another matter.
struct Fact {
    int first = 0;
    int second = 0;
    int sum = 0;
    bool addition = true;

    static Fact of(int first, int second, bool addition = true) { return {first, second, first + second, addition}; }

    bool isTrue() const { return first + second == sum; }
    /// The numbers in the order that they are read: a, b, c for an addition, and c, b, a for a subtraction.
    Numbers reading() const;
    /// "3 + 4 = 7" or "7 - 4 = 3", with the separator between the words.
    std::string text(std::string_view separator = " ") const;
    /// The related fact: the same numbers with a and b swapped.
    Fact turned() const { return {second, first, sum, addition}; }

    bool operator==(const Fact&) const = default;
};

/// a + b = c, b + a = c, c - b = a and c - a = b, in that order.
std::vector<Fact> familyOf(int a, int b);
/// Whether the fact is true and made of the family's three numbers.
bool isInFamily(const Fact& fact, int a, int b);

/// Facts that a child might take for the related fact of a and b: the same kind, none of them related. Shuffled.
std::vector<Fact> wrongRelatedFacts(int a, int b, bool addition);
/// Facts of the form of the family's fact at the index, each with a number that the family lacks. Shuffled.
std::vector<Fact> wrongFamilyFacts(int a, int b, int index);

}  // namespace kit
