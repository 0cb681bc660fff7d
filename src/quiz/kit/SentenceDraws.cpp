/*
 * Draws the numbers of addition and subtraction sentences within a result range and digit rules,
 * and picks which of their pieces are left blank. readSentenceRules builds the rules from the
 * options, and drawSentenceNumbers returns the terms with their sum last. sentenceOf relies on
 * that order to turn the sum into the number subtracted from. blankPieces works on the finished
 * sentence, where numbers and signs take turns, so the numbers have even indices.
 */
#include "quiz/kit/SentenceDraws.h"

#include <algorithm>

#include "engine/Random.h"
#include "quiz/content/Options.h"
#include "quiz/content/SetupError.h"

namespace kit {
namespace {

// Place 0 is the ones. Places beyond the number give 0, so 7 has the tens digit 0.
int digitAt(int number, int place) {
    for (int i = 0; i < place; ++i) number /= 10;
    return number % 10;
}

// Looks at the two digits of one place alone, without a carry from the place below: for 47 + 38
// the ones give 7 + 8 = 15, the tens 4 + 3 = 7.
bool holds(const DigitRule& rule, int first, int second, int noCarryAbove) {
    const int a = digitAt(first, rule.place);
    const int b = digitAt(second, rule.place);
    switch (rule.kind) {
        case DigitRule::Kind::carry: return a + b >= 10;
        // The ones receive no carry, so they may reach 9. Higher places have their own limit; with
        // 8, a carried one still fits.
        case DigitRule::Kind::noCarry: return a + b <= (rule.place == 0 ? 9 : noCarryAbove);
        // Equal digits satisfy both this rule and the smaller one.
        case DigitRule::Kind::greater: return a >= b;
        case DigitRule::Kind::smaller: return a <= b;
        case DigitRule::Kind::any: return true;
    }
    return true;
}

TermRange readTerm(const Json& entry) {
    const TermRange term{.minimum = readInt(entry, 1, "minimum"),
                         .maximum = readInt(entry, 1, "maximum"),
                         .step = readInt(entry, 1, "multiple_of")};
    math::requireSetup(term.minimum <= term.maximum, "math.numbers: each term needs a range in order");
    return term;
}

/// The seconds that make a valid pair with the first, in rising order.
template <class Visit>
void forEachSecond(int first, const Numbers& seconds, const SentenceRules& rules, Visit visit) {
    // The binary searches need `seconds` in rising order. For a result range of 10 to 20 and a
    // first of 8, they cut out the seconds from 2 to 12, and the digit rules then sift these.
    const auto low = std::ranges::lower_bound(seconds, rules.result.minimum - first);
    const auto high = std::ranges::upper_bound(seconds, rules.result.maximum - first);
    for (auto second = low; second < high; ++second) {
        if (digitsHold(first, *second, rules)) visit(*second);
    }
}

}  // namespace

Numbers TermRange::values() const {
    // A step of 0 stands for the single value 0, and must be caught before the divisions by the
    // step.
    if (step == 0) return {0};
    Numbers values;
    for (int k = minimum / step; k <= maximum / step; ++k) values.push_back(step * k);
    return values;
}

bool digitsHold(int first, int second, const SentenceRules& rules) {
    // With no digit rules, every pair holds.
    return std::ranges::all_of(rules.digits,
                               [&](const DigitRule& rule) { return holds(rule, first, second, rules.noCarryAbove); });
}

SentenceRules readSentenceRules(const Json& math, int noCarryAbove) {
    SentenceRules rules{.noCarryAbove = noCarryAbove};
    rules.result = readRange(math, {1, 1}, "result", {0, 2 * anyNumber.maximum});
    for (const Json& entry : math.getArray("numbers")) rules.terms.push_back(readTerm(entry));
    const TermRange ofResult{rules.result.minimum, rules.result.maximum, 1};
    if (rules.terms.size() < 2) rules.terms.assign(2, rules.terms.empty() ? ofResult : rules.terms.front());
    // Three terms stay as they are; from four on, only the first two are kept.
    if (rules.terms.size() > 3) rules.terms.resize(2);

    for (const Json& entry : math.getArray("special_config")) {
        // A place that is not named drops its rule; a rule that is not named always holds.
        const int place = readModeOr(entry, 0, "index", {{"one", 0}, {"ten", 1}, {"hundred", 2}}, -1);
        const auto kind = readModeOr(entry, DigitRule::Kind::any, "mode",
                                     {{"none", DigitRule::Kind::any},
                                      {"carry", DigitRule::Kind::carry},
                                      {"no_carry", DigitRule::Kind::noCarry},
                                      {"greater", DigitRule::Kind::greater},
                                      {"smaller", DigitRule::Kind::smaller}},
                                     DigitRule::Kind::any);
        if (place >= 0) rules.digits.push_back({place, kind});
    }
    // Unless a rule says otherwise, the ones carry only where the activity asks for it.
    const auto carry = readFlag(math, false, "carry") ? DigitRule::Kind::carry : DigitRule::Kind::noCarry;
    if (std::ranges::none_of(rules.digits, [carry](const DigitRule& rule) { return rule.kind == carry; }))
        rules.digits.push_back({0, carry});
    return rules;
}

Numbers drawSentenceNumbers(const SentenceRules& rules) {
    math::requireSetup(rules.terms.size() >= 2, "a sentence needs two terms");
    const Numbers firsts = rules.terms[0].values();
    const Numbers seconds = rules.terms[1].values();
    // Every valid pair is as likely as any other: a first by the number of its seconds, and then one of those.
    std::vector<long> counts;
    long total = 0;
    for (const int first : firsts) {
        // This pass only counts. `counts` holds running totals: firsts with 3, 0 and 2 valid
        // seconds give 3, 3 and 5.
        forEachSecond(first, seconds, rules, [&](int) { ++total; });
        counts.push_back(total);
    }
    // The draw below needs at least one pair, or its upper bound would be -1.
    math::requireSetup(total > 0, "no two terms of its ranges make a sum in its result range by its digit rules");
    // The cap keeps the total within an int for the cast.
    const long pick = engine::randomInt(0, static_cast<int>(std::min<long>(total, 1L << 30)) - 1);
    // Finds the first running total above the pick. With totals 3, 3 and 5, a pick of 3 gives
    // index 2 and rank 3 - 3 = 0, the first of that term's seconds. A first without seconds
    // repeats the total before it, so it is never chosen.
    const auto index = std::ranges::upper_bound(counts, pick) - counts.begin();
    const int first = firsts[index];
    long rank = pick - (index == 0 ? 0 : counts[index - 1]);
    int second = 0;
    forEachSecond(first, seconds, rules, [&](int each) {
        // Visits the seconds in the same order as the counting pass. The rank goes below 0 after
        // its hit, so exactly one second is taken.
        if (rank-- == 0) second = each;
    });

    if (rules.terms.size() == 2) return {first, second, first + second};
    const Numbers thirds = rules.terms[2].values();
    math::requireSetup(!thirds.empty(), "math.numbers: the third term's range has no value");
    // The third term comes from its own range alone; the result range and the digit rules bind the
    // first two.
    const int third = engine::pickOne(thirds);
    return {first, second, third, first + second + third};
}

SentenceTerms sentenceOf(const Numbers& drawn, bool addition) {
    if (addition) return {drawn, true};
    // s - y (- z) = x
    Numbers numbers{drawn.back()};
    // The middle terms keep their order while the first and the sum change places: 3, 4, 2, 9
    // becomes 9, 4, 2, 3, for 9 - 4 - 2 = 3. The drawn list needs at least two numbers.
    numbers.insert(numbers.end(), drawn.begin() + 1, drawn.end() - 1);
    numbers.push_back(drawn.front());
    return {numbers, false};
}

std::vector<BlankPlace> readBlankPlaces(const Json& options, const Path& path) {
    // The fallback value is `skipped`, which blankPieces passes over.
    return readModesOr(options, path,
                       {{"first", BlankPlace::first},
                        {"second", BlankPlace::second},
                        {"third", BlankPlace::third},
                        {"result", BlankPlace::result}},
                       BlankPlace::skipped, mayBeEmpty);
}

std::vector<int> blankPieces(const std::vector<BlankPlace>& places, int count, const SentenceTerms& sentence) {
    const int result = sentence.resultPiece();
    std::vector<int> named;
    for (const BlankPlace place : places) {
        switch (place) {
            case BlankPlace::first: named.push_back(0); break;
            case BlankPlace::second: named.push_back(2); break;
            // With two terms, the third place is the result's.
            case BlankPlace::third: named.push_back(std::min(4, result)); break;
            case BlankPlace::result: named.push_back(result); break;
            case BlankPlace::skipped: break;
        }
    }
    // Shuffled before the cut, so that chance decides which places stay when more are named than
    // `count` allows.
    engine::shuffleList(named);
    std::vector<int> blanks;
    for (const int piece : named) {
        // Two names can mean one piece, as "third" and "result" do with two terms; it is blanked
        // once.
        if (std::ssize(blanks) < count && std::ranges::count(blanks, piece) == 0) blanks.push_back(piece);
    }
    // The first number fills in once when too few places are named. A count of 3 with only
    // "second" gives pieces 2 and 0, so the list can be shorter than `count`.
    if (std::ssize(blanks) < count && std::ranges::count(blanks, 0) == 0) blanks.push_back(0);
    return blanks;
}

}  // namespace kit
