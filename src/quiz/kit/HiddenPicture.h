#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// The ending of a picture that dots and lines have hidden: the dots fade away, and a second later the lines go, the
/// picture's name is said with an ending sound, and the picture fades in, grows, rocks and settles.
void revealHiddenPicture(Quiz& quiz, const Quiz::Objects& dots, Math_Object* picture, engine::Callback clearLines);

}  // namespace kit
