// Numbers in a row, on a number line or written as a list, and the jumps along the line.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// How far the line runs above the tops of the numbers, or of their plates.
constexpr float lineAboveNumbers = 40;

/// A number line above a row of evenly spaced numbers, with a point over each. It is the quiz's scenery.
void drawNumberLine(Quiz& quiz, const Nodes& row, float above = lineAboveNumbers);
/// A comma after each number of the row but the last, as a list is written. They fade in.
void addCommasBetween(Quiz& quiz, const Nodes& row);

}  // namespace kit
