// Numbers in a row, on a number line or written as a list, and the jumps along the line.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// How far the line runs above the tops of the numbers, or of their plates.
constexpr float lineAboveNumbers = 40;

/// A number line above a row of evenly spaced numbers, with a point over each. It is the quiz's scenery.
void drawNumberLine(Quiz& quiz, const Nodes& row, float above = lineAboveNumbers);
/// Jumps along a number line drawn by drawNumberLine: an arc from the number at place `from` of the row to the one at
/// place `to`, one for each `step` places, each labelled with its size and its way, such as +2 going right and -2
/// going left. On a row whose numbers are `tick` apart a jump's size is `step * tick`. They are the quiz's scenery,
/// and fade in after the delay.
void drawJumps(Quiz& quiz, const Nodes& row, int from, int to, int step, int tick = 1, float delay = 0.5f);
/// A comma after each number of the row but the last, as a list is written. They fade in.
void addCommasBetween(Quiz& quiz, const Nodes& row);

}  // namespace kit
