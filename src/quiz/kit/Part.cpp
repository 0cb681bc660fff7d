/*
 * Keeps a part enlisted for its lifetime, which its quiz must outlast.
 */
#include "quiz/kit/Part.h"

#include "quiz/kit/Quiz.h"

namespace kit {

Part::Part(Quiz& quiz) : _quiz(quiz) {
    quiz.enlist(*this);
}

Part::~Part() {
    _quiz.dismiss(*this);
}

}  // namespace kit
