// Two lines of reasoning, one under the other, with "so" between them: what the child knows, and what follows.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The heights of the two lines and of the word between them, as shares of the screen's height.
struct SoLevels {
    float first;
    float second;

    float between() const { return (first + second) / 2; }
    /// Over answers that take the lowest three tenths of the screen.
    static SoLevels overAnswers() { return {0.71f, 0.41f}; }
    /// Over a bar of that share of the screen's height.
    static SoLevels overBar(float barRatio);
};

/// Adds the word "so" in the middle of the screen at that height, as scenery that fades in and leaves at the end.
void addSo(Quiz& quiz, float level, float delay = 0);

}  // namespace kit
