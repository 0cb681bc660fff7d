#include "quiz/types/counting/split/SplitNumberQuiz.h"

#include "engine/Random.h"

namespace split {

kit::Range Options::pool() const {
    return throughTen ? range : kit::Range{range.minimum / 2, range.maximum / 2};
}

Addition Options::additionFor(int drawn) const {
    return throughTen ? Addition::throughTen(drawn) : Addition{drawn, drawn + 1, drawn};
}

Addition Addition::throughTen(int sum) {
    math::requireSetup(sum >= 10 && sum <= 18, "a sum through ten must lie between 10 and 18");
    const int first = engine::randomInt(sum - 9, 9);
    return {first, sum - first, 10 - first};
}

Addition Addition::fromNearTen(int sum) {
    const Addition any = throughTen(sum);
    const int first = std::max(any.first, any.step);
    return {first, sum - first, 10 - first};
}

}  // namespace split

void SplitNumberQuiz::initQuiz(kq::db::RunActivity activity) {
    Math_Quiz::initQuiz(std::move(activity));
    const Json game = readOptions()["game"];
    const split::Options options{.throughTen = game.getString("tens_plus_ones", "split_mode") == "tens_plus_ones",
                                 .answers = kit::readInt(game, 4, "answer", {1, 6}),
                                 .range = kit::readRange(game, {11, 18}, "range"),
                                 .bondAtOnce = game.getBool(true, "number_bond")};
    const std::string option = game.getString("answer", "option");
    if (option == "answer") {
        _mode = split::chooseTheSplit(*this, options);
    } else if (option == "if_then") {
        _mode = split::oneMoreThanTheDouble(*this, options);
    } else if (option == "drag_drop") {
        _mode = split::matchTheTotals(*this, options);
    } else if (option == "number_bond") {
        _mode = split::numberBond(*this, options);
    } else {
        _mode = split::makeTenInFrames(*this, options, _data->getImages(2));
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
    if (questionIndex() == 1) _mode->showSecondStep();
}
