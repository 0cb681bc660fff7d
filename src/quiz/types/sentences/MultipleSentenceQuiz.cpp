#include "quiz/types/sentences/MultipleSentenceQuiz.h"

#include <algorithm>

#include "quiz/content/SetupError.h"
#include "quiz/kit/SentenceDraws.h"

using namespace engine;

namespace {

/// Above the ones, two digits that make 9 are no carry here.
constexpr int noCarryAbove = 9;
constexpr float barRatio = 0.275f;

}  // namespace

void MultipleSentenceQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Json data = readOptions();
    const Json math = data["math"];
    const Json game = data["game"];
    const kit::SentenceRules rules = kit::readSentenceRules(math, noCarryAbove);
    const bool addition = math.getString("+", "math_type") == "+";
    const int count = game.has({"sentence", "number_sentence"})
                          ? kit::drawFromRange(game, {"sentence", "number_sentence"}, {1, 6})
                          : 3;
    const std::vector<std::string> places = math.getStrings("missing_place");

    kit::Numbers right;
    for (int i = 0; i < count; ++i) {
        const kit::SentenceTerms sentence = kit::sentenceOf(kit::drawSentenceNumbers(rules), addition);
        const int blank = kit::blankPieces(places, 1, sentence).front();
        kit::SentenceRow& row = _rows.emplace_back(*this);
        row.build(kit::Sentence::equation(sentence.numbers, addition ? "+" : "-"), {110, 110});
        _cards.adoptSlot(row.makeBlank(blank));
        if (std::ranges::count(right, sentence.at(blank)) == 0) right.push_back(sentence.at(blank));
    }
    std::ranges::sort(right);
    kit::Numbers near;
    for (const int value : kit::Numbers(right)) {
        for (const int step : {-2, -1, 1, 2}) near.push_back(value + step);
    }
    _cards.addNumberCards(kit::withWrongAnswers(right, near, std::max(count, 3)), {130, 130});
    _cards.rules.endless = true;
    _cards.rules.takesSlotSize = true;
    askAbout();
    requireOneQuestion();
}

void MultipleSentenceQuiz::onStart() {
    quizBegan();
    _cards.showInBar(barRatio);
    // One column of up to three, or two columns.
    const Rect area = kit::belowQuestion(barRatio, 10);
    const int columns = _rows.size() > 3 ? 2 : 1;
    const int rows = (static_cast<int>(_rows.size()) + columns - 1) / columns;
    const Size cell{area.size.width / static_cast<float>(columns), area.size.height / static_cast<float>(rows)};
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const int row = static_cast<int>(i) / columns;
        const bool alone = columns == 2 && i + 1 == _rows.size() && _rows.size() % 2 == 1;
        const float x = alone ? area.center().x : area.origin.x + cell.width * (static_cast<float>(i % columns) + 0.5f);
        const float y = area.origin.y + area.size.height - cell.height * (static_cast<float>(row) + 0.5f);
        const float width = std::min(cell.width, getWidth() * 0.475f * static_cast<float>(3 - columns));
        _rows[i].show(Rect::around({x, y}, {width - 20, std::min(cell.height, 130.0f)}), 0.1f * static_cast<float>(i));
    }
}
