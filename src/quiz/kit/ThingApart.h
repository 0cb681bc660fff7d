// A thing that stands apart above the others, such as the one that they are to be like.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Puts the thing, of that height, at the top of the area with a margin above it, adds it and lets it enter after the
/// delay. Gives what is left of the area below it, a little way under it.
engine::Rect standApart(Quiz& quiz, Math_Object* thing, engine::Rect area, float height, float above, float delay = 0);

}  // namespace kit
