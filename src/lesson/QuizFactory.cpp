/*
 * Builds the quiz for an activity by looking its class name up in a fixed table of functions. Each
 * line of the table pairs a name with an instance of the quiz template, and createQuizForActivity
 * calls the one it finds, passing the activity on. quizTypeNames lists the same keys, so the names
 * reported and the names that can be built cannot drift apart. The table is constant once it is
 * built and holds no quizzes, so one lookup leaves nothing behind for the next. A new type needs
 * its header among the includes and a line in the table.
 */
#include "lesson/QuizFactory.h"

#include <map>
#include <string_view>

#include "lesson/intro/IntroQuiz.h"
#include "quiz/framework/Math_Quiz.h"
#include "quiz/types/addition/CompleteSentenceWithTable.h"
#include "quiz/types/addition/Dova_AdditionAndAnswer.h"
#include "quiz/types/addition/Dova_NumberBond.h"
#include "quiz/types/addition/Dova_NumberInSubtraction.h"
#include "quiz/types/addition/NumberBondQuiz.h"
#include "quiz/types/addition/QD_SumAndSubQuiz.h"
#include "quiz/types/addition/Tarn_AdditionThenComparison.h"
#include "quiz/types/addition/Tarn_SetTheCaculation.h"
#include "quiz/types/addition/Vesk_AdditionMachineQuiz.h"
#include "quiz/types/addition/Vesk_ChooseRelatedFact.h"
#include "quiz/types/addition/Vesk_FactFamilies.h"
#include "quiz/types/addition/Vesk_TouchToAddOrRemove.h"
#include "quiz/types/addition/Vesk_WayToMakeANumber.h"
#include "quiz/types/colouring/ColorPictureMathQuiz.h"
#include "quiz/types/colouring/ColorPictureQuiz.h"
#include "quiz/types/colouring/ColorUseKeysQuiz.h"
#include "quiz/types/colouring/PatternColorQuiz.h"
#include "quiz/types/comparing/ChoosePerfectObjectsQuiz.h"
#include "quiz/types/comparing/CompareGroupSizeQuiz.h"
#include "quiz/types/comparing/CompareNumberOfObjectsQuiz.h"
#include "quiz/types/comparing/CompareTwoObjectsQuiz.h"
#include "quiz/types/comparing/CompareWeightTwoObjectsQuiz.h"
#include "quiz/types/comparing/MoveCorrectObjectToBoxQuiz.h"
#include "quiz/types/comparing/SortObjectInOrderQuiz.h"
#include "quiz/types/comparing/WhatObjectIsThisQuiz.h"
#include "quiz/types/comparing/between/DragBetweenTwoGroupsQuiz.h"
#include "quiz/types/comparing/choosegroup/ChooseCorrectGroupQuiz.h"
#include "quiz/types/comparing/chooseobjects/ChooseCorrectObjectsQuiz.h"
#include "quiz/types/comparing/enough/MakeEnoughQuiz.h"
#include "quiz/types/comparing/sorted/SortedToGroupQuiz.h"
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
#include "quiz/types/data/CountObjectValueQuiz.h"
#include "quiz/types/data/Dova_VennDiagram.h"
#include "quiz/types/drawing/EscapeMazeQuiz.h"
#include "quiz/types/drawing/MatchingDrawLineQuiz.h"
#include "quiz/types/drawing/MoveObjectMakePictureQuiz.h"
#include "quiz/types/drawing/TracingQuiz.h"
#include "quiz/types/graphs/MakeBarGraphQuiz.h"
#include "quiz/types/graphs/QD_ChooseCorrectGraphQuiz.h"
#include "quiz/types/graphs/QD_HowManyKindQuiz.h"
#include "quiz/types/graphs/QD_OrganizeDataTableQuiz.h"
#include "quiz/types/graphs/QD_PictoGraphQuiz.h"
#include "quiz/types/graphs/QD_ReadDataGraphQuiz.h"
#include "quiz/types/measurement/ActivityDurationQuiz.h"
#include "quiz/types/measurement/ChooseCorrectClockQuiz.h"
#include "quiz/types/measurement/CompareWithLineSegment.h"
#include "quiz/types/measurement/CompleteSentenceWithLength.h"
#include "quiz/types/measurement/FindLengthObjectQuiz.h"
#include "quiz/types/measurement/KiloGame.h"
#include "quiz/types/measurement/Kiro_MeasurementWithMediator.h"
#include "quiz/types/measurement/Kiro_ReadClockAndWriteTime.h"
#include "quiz/types/measurement/LitterGame.h"
#include "quiz/types/measurement/MatchingTimeQuiz.h"
#include "quiz/types/measurement/MissingInClockFaceQuiz.h"
#include "quiz/types/measurement/Tarn_Calendar.h"
#include "quiz/types/measurement/Tarn_FillTimeShowAtClockQuiz.h"
#include "quiz/types/measurement/TimeComeNextQuiz.h"
#include "quiz/types/measurement/Vesk_DragObjectToMeasure.h"
#include "quiz/types/patterns/PatternComeNextQuiz.h"
#include "quiz/types/patterns/PatternCopyQuiz.h"
#include "quiz/types/placevalue/Bexo_AnswerNumberLine.h"
#include "quiz/types/placevalue/Bexo_ReadingNumber.h"
#include "quiz/types/placevalue/CompareWithChart.h"
#include "quiz/types/placevalue/Dova_NumberLine.h"
#include "quiz/types/placevalue/Kiro_ChartHundered.h"
#include "quiz/types/placevalue/QD_CountBlockQuiz.h"
#include "quiz/types/placevalue/QD_TableValueQuiz.h"
#include "quiz/types/placevalue/Vesk_FindNumberQuiz.h"
#include "quiz/types/position/AnswerPositionOfObjectQuiz.h"
#include "quiz/types/position/ChooseObjectAtPositionQuiz.h"
#include "quiz/types/position/Kiro_LocationInGrid.h"
#include "quiz/types/position/MoveObjectToRightPlaceQuiz.h"
#include "quiz/types/position/PictureDescribesQuiz.h"
#include "quiz/types/position/WhoStandRightPlaceQuiz.h"
#include "quiz/types/sentences/AddThreeWordProblemsQuiz.h"
#include "quiz/types/sentences/AdditionThreeNumbersQuiz.h"
#include "quiz/types/sentences/AdditionWithMakeTenQuiz.h"
#include "quiz/types/sentences/ChooseVerticalSentence.h"
#include "quiz/types/sentences/CompleteMoreSentencesQuiz.h"
#include "quiz/types/sentences/CompleteMultipleSentenceQuiz.h"
#include "quiz/types/sentences/CompleteSentenceQuiz.h"
#include "quiz/types/sentences/CompleteSentenceWithBlockQuiz.h"
#include "quiz/types/sentences/CompleteVerticalSentence.h"
#include "quiz/types/sentences/DoubleToSubtraction.h"
#include "quiz/types/sentences/Dova_MathSentenceTerm.h"
#include "quiz/types/sentences/Dova_MathWithExplain.h"
#include "quiz/types/sentences/Kiro_WhichPictureShowSentence.h"
#include "quiz/types/sentences/MakeInequalityCorrectQuiz.h"
#include "quiz/types/sentences/PropertiesOfAddition.h"
#include "quiz/types/sentences/QuickWordProblemsQuiz.h"
#include "quiz/types/sentences/Vesk_WhichSentenceIsTrue.h"
#include "quiz/types/shapes/ConnectThreeDotsQuiz.h"
#include "quiz/types/shapes/Tarn_IdentifySideAndCornerQuiz.h"

namespace {

using Maker = Math_Quiz* (*)(const kq::db::RunActivity&);

// Gives every quiz type a plain function of the same signature, so that types with nothing else in
// common can sit in one table of Maker pointers. Naming quiz<Type> in the table is what
// instantiates it, so a type that createQuiz cannot build, or whose result does not convert to
// Math_Quiz*, stops the build and not the lesson. A type that needs other arguments than the
// activity does not fit the signature, and would need a function of its own with the same shape.
template <class Type>
Math_Quiz* quiz(const kq::db::RunActivity& activity) {
    // Type has to be written out, because the argument is the same for every quiz and says nothing
    // of the type wanted. The result is handed back as it comes, with no check and no setting up
    // here.
    return Math_Quiz::createQuiz<Type>(activity);
}

/// One line a type, by the name that the catalogue gives it:
/// {"CountAndAnswerQuiz", quiz<CountAndAnswerQuiz>}.
const std::map<std::string_view, Maker> quizTypes = {
    // Intros
    {"IntroQuiz", quiz<IntroQuiz>},
    {"IntroQuizSpine", quiz<IntroQuizSpine>},

    // Counting
    {"CountAndAnswerQuiz", quiz<CountAndAnswerQuiz>},
    {"ConnectDotsQuiz", quiz<ConnectDotsQuiz>},
    {"CountAndDragQuiz", quiz<CountAndDragQuiz>},
    {"CountRowAndDragQuiz", quiz<CountRowAndDragQuiz>},
    {"CompleteSentenceQuiz", quiz<CompleteSentenceQuiz>},
    {"CompleteSentenceWithBlockQuiz", quiz<CompleteSentenceWithBlockQuiz>},
    {"CompleteVerticalSentence", quiz<CompleteVerticalSentence>},
    {"ChooseVerticalSentence", quiz<ChooseVerticalSentence>},
    {"Dova_CountingNumber", quiz<Dova_CountingNumber>},
    {"Dova_MathSentenceTerm", quiz<Dova_MathSentenceTerm>},
    {"Dova_MathWithExplain", quiz<Dova_MathWithExplain>},
    {"Dova_DragInOrder", quiz<Dova_DragInOrder>},
    {"Dova_GrowingPattern", quiz<Dova_GrowingPattern>},
    {"Dova_MissingNumber", quiz<Dova_MissingNumber>},
    {"Dova_OneMoreOneLessWithCount", quiz<Dova_OneMoreOneLessWithCount>},
    {"MultipleSentenceQuiz", quiz<CompleteMultipleSentenceQuiz>},
    {"QD_GroupInGroupQuiz", quiz<QD_GroupInGroupQuiz>},

    // Number sense
    {"AnswerPlaceValuesQuiz", quiz<AnswerPlaceValuesQuiz>},
    {"MoveNumberObjectToGroupQuiz", quiz<MoveNumberObjectToGroupQuiz>},
    {"QD_MoreOrLessDragQuiz", quiz<QD_MoreOrLessDragQuiz>},
    {"QD_TouchObjectInPictureQuiz", quiz<QD_TouchObjectInPicture>},
    {"SplitNumberQuiz", quiz<SplitNumberQuiz>},
    {"Kiro_WhichPictureShowSentence", quiz<Kiro_WhichPictureShowSentence>},
    {"Tarn_EstimationQuantity", quiz<Tarn_EstimationQuantity>},
    {"Vesk_WhichSentenceIsTrue", quiz<Vesk_WhichSentenceIsTrue>},
    {"Vesk_ColorObject", quiz<Vesk_ColorObject>},
    {"Vesk_CompareObjectVsGroup", quiz<Vesk_CompareObjectVsGroup>},
    {"Vesk_IspyWithSortInLineQuiz", quiz<Vesk_IspyWithSortInLineQuiz>},
    {"WhichNumberTensOnesMore", quiz<WhichNumberTensOnesMore>},

    // Adding and subtracting
    {"CompleteSentenceWithTableQuiz", quiz<CompleteSentenceWithTable>},
    {"Dova_AdditionAndAnswer", quiz<Dova_AdditionAndAnswer>},
    {"Dova_NumberBond", quiz<Dova_NumberBond>},
    {"Dova_NumberInSubtraction", quiz<Dova_NumberInSubtraction>},
    {"NumberBondQuiz", quiz<NumberBondQuiz>},
    {"QD_SumAndSubQuiz", quiz<QD_SumAndSubQuiz>},
    {"Tarn_AdditionThenComparison", quiz<Tarn_AdditionThenComparison>},
    {"Tarn_SetTheCalculation", quiz<Tarn_SetTheCaculation>},
    {"Vesk_AdditionMachineQuiz", quiz<Vesk_AdditionMachineQuiz>},
    {"Vesk_ChooseRelatedFact", quiz<Vesk_ChooseRelatedFact>},
    {"Vesk_FactFamilies", quiz<Vesk_FactFamilies>},
    {"Vesk_TouchToAddOrRemove", quiz<Vesk_TouchToAddOrRemove>},
    {"Vesk_WayToMakeANumber", quiz<Vesk_WayToMakeANumber>},
    // Comparing, ordering and sorting
    {"ChooseCorrectGroupQuiz", quiz<ChooseCorrectGroupQuiz>},
    {"ChooseCorrectObjectsQuiz", quiz<ChooseCorrectObjectsQuiz>},
    {"ChoosePerfectObjectsQuiz", quiz<ChoosePerfectObjectsQuiz>},
    {"MakeEnoughQuiz", quiz<MakeEnoughQuiz>},
    {"CompareGroupSizeQuiz", quiz<CompareGroupSizeQuiz>},
    {"CompareNumberOfObjectsQuiz", quiz<CompareNumberOfObjectsQuiz>},
    {"CompareTwoObjectsQuiz", quiz<CompareTwoObjectsQuiz>},
    {"CompareWeightTwoObjectsQuiz", quiz<CompareWeightTwoObjectsQuiz>},
    {"DragBetweenTwoGroupsQuiz", quiz<DragBetweenTwoGroupsQuiz>},
    {"MoveCorrectObjectToBoxQuiz", quiz<MoveCorrectObjectToBoxQuiz>},
    {"SortObjectInOrderQuiz", quiz<SortObjectInOrderQuiz>},
    {"SortedToGroupQuiz", quiz<SortedToGroupQuiz>},
    {"WhatObjectIsThisQuiz", quiz<WhatObjectIsThisQuiz>},

    // Place value and the number line
    {"Bexo_AnswerNumberLine", quiz<Bexo_AnswerNumberLine>},
    {"Bexo_ReadingNumber", quiz<Bexo_ReadingNumber>},
    {"CompareWithChartQuiz", quiz<CompareWithChart>},
    {"Dova_NumberLine", quiz<Dova_NumberLine>},
    {"Kiro_ChartHundered", quiz<Kiro_ChartHundered>},
    {"QD_CountBlockQuiz", quiz<QD_CountBlockQuiz>},
    {"QD_TableValueQuiz", quiz<QD_TableValueQuiz>},
    {"FindNumberQuiz", quiz<Vesk_FindNumberQuiz>},
    // Adding strategies and word problems
    {"AdditionThreeNumbersQuiz", quiz<AdditionThreeNumbersQuiz>},
    {"AdditionWithMakeTenQuiz", quiz<AdditionWithMakeTenQuiz>},
    {"QuickWordProblemsQuiz", quiz<QuickWordProblemsQuiz>},
    {"SumaryWordProblemsQuiz", quiz<AddThreeWordProblemsQuiz>},
    {"CompleteMoreSentencesQuiz", quiz<CompleteMoreSentencesQuiz>},
    {"DoubleToSubtraction", quiz<DoubleToSubtraction>},
    {"MakeInequalityCorrectQuiz", quiz<MakeInequalityCorrectQuiz>},
    {"PropertiesOfAddition", quiz<PropertiesOfAddition>},
    // Measures, time and the calendar
    {"ActivityDurationQuiz", quiz<ActivityDurationQuiz>},
    {"ChooseCorrectClockQuiz", quiz<ChooseCorrectClockQuiz>},
    {"Kiro_ReadClockAndWriteTime", quiz<Kiro_ReadClockAndWriteTime>},
    {"MissingInClockFaceQuiz", quiz<MissingInClockFaceQuiz>},
    {"Tarn_Calendar", quiz<Tarn_Calendar>},
    {"TimeComeNextQuiz", quiz<TimeComeNextQuiz>},
    {"FillTimeShowAtClockQuiz", quiz<Tarn_FillTimeShowAtClockQuiz>},
    {"MatchingTimeQuiz", quiz<MatchingTimeQuiz>},
    // Colouring
    {"ColorPictureQuiz", quiz<ColorPictureQuiz>},
    {"ColorUseKeysQuiz", quiz<ColorUseKeysQuiz>},
    {"ColorPictureMathQuiz", quiz<ColorPictureMathQuiz>},
    {"PatternColorQuiz", quiz<PatternColorQuiz>},
    // Kilograms and litres
    {"KiloGame", quiz<KiloGame>},
    {"LitterGame", quiz<LitterGame>},
    {"CompareWithLineSegment", quiz<CompareWithLineSegment>},
    // Lengths
    {"FindLengthObjectQuiz", quiz<FindLengthObjectQuiz>},
    {"Kiro_MeasurementWithMediator", quiz<Kiro_MeasurementWithMediator>},
    {"CompleteSentenceWithLengthQuiz", quiz<CompleteSentenceWithLength>},
    {"Vesk_DragObjectToMeasure", quiz<Vesk_DragObjectToMeasure>},
    // Patterns
    {"PatternComeNextQuiz", quiz<PatternComeNextQuiz>},
    {"PatternCopyQuiz", quiz<PatternCopyQuiz>},
    // Graphs and data
    {"QD_ReadDataGraphQuiz", quiz<QD_ReadDataGraphQuiz>},
    {"MakeBarGraphQuiz", quiz<MakeBarGraphQuiz>},
    {"QD_PictoGraphQuiz", quiz<QD_PictoGraphQuiz>},
    {"QD_ChooseCorrectGraphQuiz", quiz<QD_ChooseCorrectGraphQuiz>},
    {"QD_HowManyKindQuiz", quiz<QD_HowManyKindQuiz>},
    {"QD_OrganizeDataTableQuiz", quiz<QD_OrganizeDataTableQuiz>},
    // Tracing, drawing lines, mazes and pictures from pieces
    {"TracingQuiz", quiz<TracingQuiz>},
    {"MatchingDrawLineQuiz", quiz<MatchingDrawLineQuiz>},
    {"EscapeMazeQuiz", quiz<EscapeMazeQuiz>},
    {"MoveObjectMakePictureQuiz", quiz<MoveObjectMakePictureQuiz>},
    // Data: what pictures are worth
    {"CountObjectValueQuiz", quiz<CountObjectValueQuiz>},
    {"Dova_VennDiagram", quiz<Dova_VennDiagram>},
    // Positions
    {"AnswerPositionOfObjectQuiz", quiz<AnswerPositionOfObjectQuiz>},
    {"MoveObjectToRightPlaceQuiz", quiz<MoveObjectToRightPlaceQuiz>},
    {"PictureDescribesQuiz", quiz<PictureDescribesQuiz>},
    {"WhoStandRightPlaceQuiz", quiz<WhoStandRightPlaceQuiz>},
    {"ChooseObjectAtPositionQuiz", quiz<ChooseObjectAtPositionQuiz>},
    {"Kiro_LocationInGrid", quiz<Kiro_LocationInGrid>},
    // Shapes
    {"Tarn_IdentifySideAndCornerQuiz", quiz<Tarn_IdentifySideAndCornerQuiz>},
    {"ConnectThreeDotsQuiz", quiz<ConnectThreeDotsQuiz>},
};

}  // namespace

// The name must match a key to the letter, capitals included, and the key is not always the name
// of the class. "MultipleSentenceQuiz" builds a CompleteMultipleSentenceQuiz,
// "SumaryWordProblemsQuiz" an AddThreeWordProblemsQuiz and "FindNumberQuiz" a Vesk_FindNumberQuiz,
// while "Vesk_FindNumberQuiz" itself finds nothing. The keys are the catalogue's spelling, so odd
// ones such as "Kiro_ChartHundered" must stay as they are even if the class is renamed: tidying a
// key here would leave the activities that use it without a quiz.
Math_Quiz* createQuizForActivity(const kq::db::RunActivity& activity) {
    // find leaves the table alone when the name is missing, where the index operator would want to
    // add an entry and does not compile on a constant map. The key is only read during the search,
    // and the iterator points into the table, so nothing here depends on how long the activity's
    // name lives. If a name were entered in the table twice, the map would keep just one of the
    // two lines without a word, so a new name has to be checked against those already there.
    const auto type = quizTypes.find(activity.getClassName());
    // An unknown name gives null and not an error, so a catalogue that is newer than the app can
    // name types that it lacks, and the caller has to test the result before using it. The end of
    // the table must be ruled out first, as it has no function to call. Each call runs the maker
    // again; no quiz is kept here for a second activity of the same type.
    return type == quizTypes.end() ? nullptr : type->second(activity);
}

// The names come in the map's order, by character code, and not in the order or under the headings
// of the table: "ActivityDurationQuiz" is first, "WhoStandRightPlaceQuiz" last, and "IntroQuiz"
// comes before "IntroQuizSpine". They are the catalogue's names, which may differ from those of
// the classes. The table is built while the program starts, so neither this nor
// createQuizForActivity may be called from the initialiser of a global in another source file,
// which could run before it.
std::vector<std::string_view> quizTypeNames() {
    std::vector<std::string_view> names;
    // Only views are copied. They point at the string literals of the table, which last as long as
    // the program, so the caller may keep them after the vector is gone. Keys in a map are unique,
    // so no name comes twice.
    for (const auto& entry : quizTypes) names.push_back(entry.first);
    return names;
}
