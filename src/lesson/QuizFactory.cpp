#include "lesson/QuizFactory.h"

#include <map>
#include <string_view>

#include "lesson/intro/IntroQuiz.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/types/counting/AnswerPlaceValuesQuiz.h"
#include "quiz/types/counting/ConnectDotsQuiz.h"
#include "quiz/types/counting/CountAndAnswerQuiz.h"
#include "quiz/types/counting/CountAndDragQuiz.h"
#include "quiz/types/counting/CountRowAndDragQuiz.h"
#include "quiz/types/counting/Dova_CountingNumber.h"
#include "quiz/types/counting/Dova_DragInOrder.h"
#include "quiz/types/counting/Dova_GrowingPattern.h"
#include "quiz/types/counting/Dova_MissingNumber.h"
#include "quiz/types/counting/Dova_OneMoreOneLessWithCount.h"
#include "quiz/types/counting/MoveNumberObjectToGroupQuiz.h"
#include "quiz/types/counting/QD_GroupInGroupQuiz.h"
#include "quiz/types/counting/QD_MoreOrLessDragQuiz.h"
#include "quiz/types/counting/QD_TouchObjectInPicture.h"
#include "quiz/types/counting/Tarn_EstimationQuantity.h"
#include "quiz/types/counting/Vesk_ColorObject.h"
#include "quiz/types/counting/Vesk_CompareObjectVsGroup.h"
#include "quiz/types/counting/Vesk_IspyWithSortInLineQuiz.h"
#include "quiz/types/counting/WhichNumberTensOnesMore.h"
#include "quiz/types/counting/split/SplitNumberQuiz.h"
#include "quiz/types/sentences/AdditionThreeNumbersQuiz.h"
#include "quiz/types/sentences/CompleteMoreSentencesQuiz.h"
#include "quiz/types/sentences/DoubleToSubtraction.h"
#include "quiz/types/sentences/MakeInequalityCorrectQuiz.h"
#include "quiz/types/sentences/PropertiesOfAddition.h"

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
    {"ConnectDotsQuiz", quiz<ConnectDotsQuiz>},
    {"CountAndDragQuiz", quiz<CountAndDragQuiz>},
    {"CountRowAndDragQuiz", quiz<CountRowAndDragQuiz>},
    {"Dova_CountingNumber", quiz<Dova_CountingNumber>},
    {"Dova_DragInOrder", quiz<Dova_DragInOrder>},
    {"Dova_GrowingPattern", quiz<Dova_GrowingPattern>},
    {"Dova_MissingNumber", quiz<Dova_MissingNumber>},
    {"Dova_OneMoreOneLessWithCount", quiz<Dova_OneMoreOneLessWithCount>},
    {"QD_GroupInGroupQuiz", quiz<QD_GroupInGroupQuiz>},

    // Number sense
    {"AnswerPlaceValuesQuiz", quiz<AnswerPlaceValuesQuiz>},
    {"MoveNumberObjectToGroupQuiz", quiz<MoveNumberObjectToGroupQuiz>},
    {"QD_MoreOrLessDragQuiz", quiz<QD_MoreOrLessDragQuiz>},
    {"QD_TouchObjectInPictureQuiz", quiz<QD_TouchObjectInPicture>},
    {"SplitNumberQuiz", quiz<SplitNumberQuiz>},
    {"Tarn_EstimationQuantity", quiz<Tarn_EstimationQuantity>},
    {"Vesk_ColorObject", quiz<Vesk_ColorObject>},
    {"Vesk_CompareObjectVsGroup", quiz<Vesk_CompareObjectVsGroup>},
    {"Vesk_IspyWithSortInLineQuiz", quiz<Vesk_IspyWithSortInLineQuiz>},
    {"WhichNumberTensOnesMore", quiz<WhichNumberTensOnesMore>},

    // Adding strategies and word problems
    {"AdditionThreeNumbersQuiz", quiz<AdditionThreeNumbersQuiz>},
    {"CompleteMoreSentencesQuiz", quiz<CompleteMoreSentencesQuiz>},
    {"DoubleToSubtraction", quiz<DoubleToSubtraction>},
    {"MakeInequalityCorrectQuiz", quiz<MakeInequalityCorrectQuiz>},
    {"PropertiesOfAddition", quiz<PropertiesOfAddition>},
};

}  // namespace

Math_Quiz* createQuizForActivity(const kq::db::RunActivity& activity) {
    const auto type = quizTypes.find(activity.getClassName());
    return type == quizTypes.end() ? nullptr : type->second(activity);
}
