/*
 * Reads the game's options, makes the one mode they name and passes the quiz's start and its
 * second question on to it. The arithmetic behind the modes is here too: a number is drawn from
 * pool() and turned into an addition whose step makes ten or completes a double. Making a mode
 * already draws its numbers and sets the question, so the count of questions is checked only
 * afterwards.
 */
#include "quiz/types/counting/split/SplitNumberQuiz.h"

#include "engine/Random.h"

namespace split {

// A double and one more add up to 2n + 1, so sums from 11 to 17 come from doubling 5 to 8.
kit::Range Options::pool() const {
    return throughTen ? range : kit::Range{range.minimum / 2, range.maximum / 2};
}

Addition Options::additionFor(int drawn) const {
    return throughTen ? Addition::throughTen(drawn) : Addition{drawn, drawn + 1, drawn};
}

Addition Addition::throughTen(int sum) {
    // Outside these limits two single digits from 1 to 9 cannot do it: 19 would need a first
    // number of at least 10.
    math::requireSetup(sum >= 10 && sum <= 18, "a sum through ten must lie between 10 and 18");
    // For 13 the first number lies between 4 and 9, which keeps the second between 9 and 4. The
    // rest is the sum less ten, here 3, whichever first number is drawn.
    const int first = engine::randomInt(sum - 9, 9);
    return {first, sum - first, 10 - first};
}

Addition Addition::fromNearTen(int sum) {
    const Addition any = throughTen(sum);
    // A first number below five is swapped for its step: 4 + 9 with step 6 becomes 6 + 7 with step
    // 4.
    const int first = std::max(any.first, any.step);
    return {first, sum - first, 10 - first};
}

Options Options::read(const Json& game) {
    // Any other way makes ten in frames; any other split goes through the doubles.
    return {
        .way = kit::readModeOr(game, Way::chooseTheSplit, "option",
                               {{"answer", Way::chooseTheSplit},
                                {"if_then", Way::oneMoreThanTheDouble},
                                {"drag_drop", Way::matchTheTotals},
                                {"number_bond", Way::numberBond},
                                {"frames", Way::makeTenInFrames}},
                               Way::makeTenInFrames),
        .throughTen = kit::readModeOr(game, true, "split_mode", {{"tens_plus_ones", true}, {"doubles", false}}, false),
        .answers = kit::readInt(game, 4, "answer", {1, 6}),
        .range = kit::readRange(game, {11, 18}, "range"),
        .bondAtOnce = kit::readFlag(game, true, "number_bond")};
}

}  // namespace split

void SplitNumberQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    using Way = split::Options::Way;
    const split::Options options = split::Options::read(readOptions()["game"]);
    switch (options.way) {
        case Way::chooseTheSplit: _mode = split::chooseTheSplit(*this, options); break;
        case Way::oneMoreThanTheDouble: _mode = split::oneMoreThanTheDouble(*this, options); break;
        case Way::matchTheTotals: _mode = split::matchTheTotals(*this, options); break;
        case Way::numberBond: _mode = split::numberBond(*this, options); break;
        case Way::makeTenInFrames: _mode = split::makeTenInFrames(*this, options, _data->getImages(2)); break;
    }
    math::requireSetup(_question->getNumberQuestions() == _mode->steps(),
                       "it needs one question for each of its steps");
    flow.movesOnQuietly = kit::questionsBefore(_mode->steps() - 1);
}

void SplitNumberQuiz::onStart() {
    quizBegan();
    _mode->show();
}

void SplitNumberQuiz::onStartQuestion() {
    enableControlQuiz();
    // Index 1 is the second question. Modes with one step don't get here, as initQuiz() requires
    // as many questions as steps.
    if (questionIndex() == 1) _mode->showSecondStep();
}
