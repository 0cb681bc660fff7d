// The modes of SplitNumberQuiz that are answered with one tap.
#include "engine/Engine.h"
#include "quiz/kit/AnswerRow.h"
#include "quiz/kit/SoLines.h"
#include "quiz/types/counting/split/SplitMode.h"

using namespace engine;
using kit::ObjectShowType;
using kit::Sentence;

namespace split {
namespace {

// The bar and the band in which the buttons are laid out both take this share of the height, so a
// change here moves them together.
constexpr float barRatio = 0.3f;

/// Splits that are off by one or two, in random order.
math::Images wrongSplits(const Addition& addition) {
    math::Images wrong;
    // For 8 + 5 the right split is 8 + 2 + 3, and these pairs turn it into 8 + 2 + 4, 8 + 3 + 4, 8
    // + 3 + 3, 8 + 1 + 3 and 8 + 2 + 2. Each pair changes the total. A pair such as (-1, 1) would
    // still give 13 and so add a second right answer.
    for (const auto& [toStep, toRest] : {std::pair{0, 1}, {1, 1}, {1, 0}, {-1, 0}, {0, -1}}) {
        const int step = addition.step + toStep;
        const int rest = addition.rest() + toRest;
        // A part that is lowered to 0 is dropped, but a rest that was 0 from the start may stay:
        // the right split of 7 + 3 is itself 7 + 3 + 0, so 7 + 4 + 0 can stand beside it.
        if (step > 0 && (toRest >= 0 || rest > 0))
            wrong.push_back(Sentence::sumOf({addition.first, step, rest}).item());
    }
    shuffleList(wrong);
    return wrong;
}

/// "8 + 5 = ?", and buttons such as "8 + 2 + 3".
class ChooseTheSplit final : public Mode {
public:
    ChooseTheSplit(kit::Quiz& quiz, const Options& options) : Mode(quiz), _row(quiz) {
        const Addition addition = options.additionFor(quiz.drawNumber(options.pool()));
        math::Images splits = wrongSplits(addition);
        // The right split goes in front after the shuffle, so the cut below can take away only
        // wrong ones.
        splits.insert(splits.begin(), addition.split().item());
        // The smaller of the two counts keeps resize() from filling the list up with null items: 9
        // + 2 has just three wrong splits, so it gets four buttons even where six are set.
        splits.resize(std::min<std::size_t>(splits.size(), options.answers));
        _row.build(splits, {.type = math::common::AnswerType::text, .animal = std::nullopt});
        _row.exit = {.type = ObjectShowType::bottom, .gap = kit::stagger};
        _sentence = kit::createText(quiz, addition.question(), {250, 250});
        // The split takes the place of the "?": 8 + 5 = 8 + 2 + 3.
        _row.onRight = kit::completes(_sentence, addition.plain().sign("=").then(addition.split()).item());
        quiz.askAbout({addition.question()});
    }

    void show() override {
        _quiz.onShowBottomBar(0, barRatio);
        _quiz.fixAnswerSize(0.22f * _quiz.getWidth(), 0.2f * _quiz.getWidth());
        kit::layOut(_row.buttons(), kit::band(0, barRatio));
        for (Math_Answer* answer : _row.buttons()) _quiz.addChildNodeToBottomPanel(answer);
        kit::showInTurn(_row.buttons(), 0.5f, ObjectShowType::bottom);
        _sentence->setPosition(visibleSize().at(0.5f, 0.6f));
        _quiz.addChildNode(_sentence, 1);
        _sentence->onShow(0.5f);
    }

    // The buttons are left to `_row`, which is a part of its own.
    void hide() override { _sentence->setDisable(); }

private:
    kit::AnswerRow _row;
    Math_Object* _sentence;
};

/// "6 + 6 = 12, so 6 + 6 + 1 = ?"
class OneMoreThanTheDouble final : public Mode {
public:
    OneMoreThanTheDouble(kit::Quiz& quiz, const Options& options) : Mode(quiz), _row(quiz) {
        const int n = quiz.drawNumber(options.pool());
        Math_Object* asked = kit::createText(quiz, Sentence::sumOf({n, n, 1}).sign("=").sign("?").item(), pieceSize);
        _sentences = {kit::createText(quiz, Sentence::sumOf({n, n}).sign("=").number(2 * n).item(), pieceSize), asked};
        _row.buildNumbers(kit::withWrongAnswers({2 * n + 1}, kit::numbersIn(options.range), options.answers));
        // The sentence of the double shows its result from the start, so a right tap changes just
        // the second one, to 6 + 6 + 1 = 13 for a drawn 6.
        _row.onRight = kit::completes(asked, Sentence::sumOf({n, n, 1}).sign("=").number(2 * n + 1).item());
        quiz.flow.sceneryFade = {.seconds = 0.5f};
        quiz.askAbout();
    }

    void show() override {
        _row.show(kit::band(0, barRatio, 20));
        const kit::SoLevels levels = kit::SoLevels::overAnswers(_sentences[0]->getHeight());
        _sentences[0]->setPosition(visibleSize().at(0.5f, levels.first));
        _sentences[1]->setPosition(visibleSize().at(0.5f, levels.second));
        _quiz.addAll(_sentences, 1);
        kit::showInTurn(_sentences, 0, ObjectShowType::scale, 0);

        kit::addSo(_quiz, levels.between());
    }

    void hide() override { kit::Quiz::randomHide(_sentences); }

private:
    kit::AnswerRow _row;
    kit::Nodes _sentences;
};

}  // namespace

std::unique_ptr<Mode> chooseTheSplit(kit::Quiz& quiz, const Options& options) {
    return std::make_unique<ChooseTheSplit>(quiz, options);
}

std::unique_ptr<Mode> oneMoreThanTheDouble(kit::Quiz& quiz, const Options& options) {
    return std::make_unique<OneMoreThanTheDouble>(quiz, options);
}

}  // namespace split
