#include "lesson/QuizFactory.h"

#include <map>
#include <string_view>

#include "lesson/intro/IntroQuiz.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/types/counting/CountAndAnswerQuiz.h"

namespace {

using Maker = Math_Quiz* (*)(const kq::db::RunActivity&);

template <class Type>
Math_Quiz* quiz(const kq::db::RunActivity& activity) {
    return Math_Quiz::createQuiz<Type>(activity);
}

/// One line a type, by the name that the catalogue gives it: {"CountAndAnswerQuiz", quiz<CountAndAnswerQuiz>}.
const std::map<std::string_view, Maker> quizTypes = {
    // Intros
    {"IntroQuiz", quiz<IntroQuiz>},
    {"IntroQuizSpine", quiz<IntroQuizSpine>},

    // Counting
    {"CountAndAnswerQuiz", quiz<CountAndAnswerQuiz>},

    // Number sense
};

}  // namespace

Math_Quiz* createQuizForActivity(const kq::db::RunActivity& activity) {
    const auto type = quizTypes.find(activity.getClassName());
    return type == quizTypes.end() ? nullptr : type->second(activity);
}
