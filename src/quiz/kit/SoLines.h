// Two lines of reasoning, one under the other, with "so" between them: what the child knows, and what follows.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The heights of the two lines and of the word between them, as shares of the screen's height.
struct SoLevels {
    float first;
    float second;

    float between() const { return (first + second) / 2; }
    /// Over answers that take the lowest three tenths of the screen, for lines so high: the first is lowered as far
    /// as keeps it clear of the question bar.
    static SoLevels overAnswers(float lineHeight);
    /// Over a bar of that share of the screen's height.
    static SoLevels overBar(float barRatio);
};

/// Adds the word "so" in the middle of the screen at that height, as scenery that fades in and leaves at the end.
void addSo(Quiz& quiz, float level, float delay = 0);

}  // namespace kit
