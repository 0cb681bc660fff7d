// What the quizzes do in which the child drags things into groups and between them.
#pragma once

#include "quiz/kit/Quiz.h"

namespace kit {

/// Begins the drag of the object, unless another is being dragged: objects that overlap all hear the same touch, and
/// the others go back and wait for the touch to end. Returns whether the object is dragged.
bool beginDrag(Math_Object*& dragged, Math_Object* object);

/// The done button's answer: it shows right or wrong; a right one leaves nothing to move and goes on, and a wrong one
/// goes to the quiz's onExplanation. It is not taken once the question is answered.
void answerDone(Quiz& quiz, Math_Answer* button, bool right, const Quiz::Objects& objects);

}  // namespace kit
