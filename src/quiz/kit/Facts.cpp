/*
 * Makes the sentences of a number family and near misses of them. The order of familyOf is the one
 * that wrongFamilyFacts reads its index by: two additions, then two subtractions, the odd places
 * swapped. A near miss may be true of other numbers, such as 4 + 4 = 8 for 3 and 4, so isInFamily
 * tells it apart where isTrue cannot.
 */
#include "quiz/kit/Facts.h"

#include <fmt/format.h>

#include "engine/Random.h"

namespace kit {

Numbers Fact::reading() const {
    return addition ? Numbers{first, second, sum} : Numbers{sum, second, first};
}

std::string Fact::text(std::string_view separator) const {
    const Numbers numbers = reading();
    return fmt::format("{1}{0}{2}{0}{3}{0}={0}{4}", separator, numbers[0], addition ? "+" : "-", numbers[1],
                       numbers[2]);
}

std::vector<Fact> familyOf(int a, int b) {
    return {Fact::of(a, b), Fact::of(b, a), Fact::of(a, b, false), Fact::of(b, a, false)};
}

// Truth is asked besides the numbers: for 3 and 4, a fact of 3, 3 and 7 has only family numbers
// but does not add up.
bool isInFamily(const Fact& fact, int a, int b) {
    return fact.isTrue() && fact.sum == a + b && (fact.first == a || fact.first == b) &&
           (fact.second == a || fact.second == b);
}

std::vector<Fact> wrongRelatedFacts(int a, int b, bool addition) {
    const int c = a + b;
    // When a equals b, both orders are the same and the list holds equal facts.
    std::vector<Fact> facts{{b, a, c + 1, addition}, {b, a, c - 1, addition},     {a, b, c + 1, addition},
                            {a, b, c - 1, addition}, {b + 1, a, c + 1, addition}, {b, a + 1, c + 1, addition}};
    if (a >= 2) facts.insert(facts.end(), {{b - 1, a, c - 1, addition}, {b - 1, a, c, addition}});
    if (b >= 2) facts.insert(facts.end(), {{b, a - 1, c - 1, addition}, {b, a - 1, c, addition}});
    engine::shuffleList(facts);
    return facts;
}

std::vector<Fact> wrongFamilyFacts(int a, int b, int index) {
    // For 3 and 4, index 3 stands for 7 - 3 = 4: x is 4, y is 3, and the kind is a subtraction.
    const bool turned = index % 2 == 1;
    const int x = turned ? b : a;
    const int y = turned ? a : b;
    const int s = x + y;
    const bool addition = index < 2;
    std::vector<Fact> facts{{x, y, s + 1, addition},     {x, y, s - 1, addition}, {x + 1, y, s + 1, addition},
                            {x, y + 1, s + 1, addition}, {x + 1, y, s, addition}, {x, y + 1, s, addition}};
    // A number is lowered only from 2 up, so it stays at least 1.
    if (x >= 2) facts.insert(facts.end(), {{x - 1, y, s, addition}, {x - 1, y, s - 1, addition}});
    if (y >= 2) facts.insert(facts.end(), {{x, y - 1, s, addition}, {x, y - 1, s - 1, addition}});
    engine::shuffleList(facts);
    return facts;
}

}  // namespace kit
