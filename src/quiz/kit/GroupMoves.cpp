#include "quiz/kit/GroupMoves.h"

namespace kit {

bool beginDrag(Math_Object*& dragged, Math_Object* object) {
    if (dragged && dragged != object) {
        object->setAllowMove(false);
        object->backToLast();
        return false;
    }
    dragged = object;
    object->onDragObject();
    return true;
}

void answerDone(Quiz& quiz, Math_Answer* button, bool right, const Quiz::Objects& objects) {
    if (quiz.getState() != Quiz::State::playing) return;
    button->onAnimationClick(right);
    if (!right) return quiz.onExplanation(false);
    for (Math_Object* object : objects) object->setTouch(Quiz::TouchPermission::none);
    quiz.solve(0);
}

}  // namespace kit
