// Sentences of three addends, each made by a strategy from a number drawn.
#pragma once

#include "quiz/kit/Draws.h"

namespace kit {

/// How the addends come from the number drawn.
enum class AddendKind {
    /// Two that make ten, and the rest of a sum of 11 or more.
    makeTens,
    /// The hundreds, tens and ones of a number of 10 or more; without hundreds, its tens and ones.
    tensOnes,
    /// Half of it twice, and 0.
    doubleZero,
    /// Half of it twice, and 1.
    doublePlusOne,
    /// A double, and a small number of the same parity as the sum.
    doublePlusSmall,
    /// Any three, split as the carry asks.
    any,
};

/// Whether an addition of these two numbers has the carry that is asked for: for sums of 11 or more, true asks for
/// ones that carry and false for no carrying at all.
bool hasCarryAsAsked(int first, int second, bool carry);

/// The numbers of the range that the kind can make a sentence of, in rising order: for the doubles the halves of
/// the range. Fails the set-up when there are none.
Numbers drawsFor(AddendKind kind, Range range, bool carry);

/// The addends made of a number that drawsFor gave, in the order of the sentence. With `tenFirst`, the two that
/// make ten come first; otherwise they are mixed with the third.
Numbers addendsOf(AddendKind kind, int drawn, bool carry, bool tenFirst = false);

/// Sums like those of the kind over the range, for wrong answers: even ones for a double and 0, odd ones for a double
/// and 1 or a small odd number, and every number of the range for the others.
Numbers sumsLike(AddendKind kind, Range range);

}  // namespace kit
