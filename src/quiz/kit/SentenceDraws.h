// The numbers of the sentences that a child completes: terms drawn from ranges, a sum in a range, and rules for the
// digits of the first two terms. Every draw is made from the valid cases, so none can hang.
#pragma once

#include <string>
#include <vector>

#include "quiz/kit/Draws.h"

namespace kit {

/// The values of a term: multiples of the step, from minimum ÷ step to maximum ÷ step steps.
struct TermRange {
    int minimum = 1;
    int maximum = 1;
    int step = 1;

    Numbers values() const;
};

/// A rule on one place of the first two terms: 0 the ones, 1 the tens, 2 the hundreds.
struct DigitRule {
    enum class Kind { carry, noCarry, greater, smaller, any };
    int place = 0;
    Kind kind = Kind::any;

    bool operator==(const DigitRule&) const = default;
};

struct SentenceRules {
    /// Two or three terms.
    std::vector<TermRange> terms;
    /// Of the first two terms.
    Range result{1, 1};
    std::vector<DigitRule> digits;
    /// The highest sum of two digits above the ones that counts as no carry: 8 leaves room for a carry from below.
    int noCarryAbove = 8;
};

/// Whether every rule holds for the pair.
bool digitsHold(int first, int second, const SentenceRules& rules);

/// The "math" options: "numbers" (none gives two terms of the result's range, one gives two of it, three give three
/// terms), "result", "special_config", and "carry", which adds a rule for the ones unless one of its kind is given.
SentenceRules readSentenceRules(const Json& math, int noCarryAbove);

/// [first, second, sum] or [first, second, third, total]. Fails the set-up when no pair fits.
Numbers drawSentenceNumbers(const SentenceRules& rules);

/// The sentence that the numbers make, by pieces: numbers at even places and signs between. A subtraction shows the
/// total less the later terms, which leaves the first.
struct SentenceTerms {
    Numbers numbers;
    bool addition = true;

    /// The value at a piece of the sentence; the last piece is the result.
    int at(int piece) const { return numbers.at(piece / 2); }
    int pieceCount() const { return static_cast<int>(numbers.size()) * 2 - 1; }
    int resultPiece() const { return pieceCount() - 1; }
};
SentenceTerms sentenceOf(const Numbers& drawn, bool addition);

/// A place of a sentence that may be left blank; `skipped` for a word that names none.
enum class BlankPlace { first, second, third, result, skipped };
/// The list at `path` of "first", "second", "third" and "result"; any other word is skipped, and named in a warning.
std::vector<BlankPlace> readBlankPlaces(const Json& options, const math::JSON::Path& path);

/// The pieces that are left blank: of the places named, `count` at random; with too few named, the first term makes
/// up the rest. Each piece is blank once.
std::vector<int> blankPieces(const std::vector<BlankPlace>& places, int count, const SentenceTerms& sentence);

}  // namespace kit
