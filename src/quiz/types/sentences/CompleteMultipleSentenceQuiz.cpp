#include "quiz/types/sentences/CompleteMultipleSentenceQuiz.h"

#include <algorithm>

#include "quiz/kit/SentenceDraws.h"
#include "quiz/kit/Staging.h"

using namespace engine;

namespace {

/// Sentences in two columns of five, each still as large as a child reads it on a window of 4:3.
constexpr int mostMultipleSentences = 10;

/// Above the ones, two digits that make 9 are no carry here.
constexpr int noCarryAbove = 9;
constexpr float multipleSentenceBarRatio = 0.275f;

/// Read once, with its defaults, and checked.
struct MultipleSentenceOptions {
    kit::SentenceRules rules;
    bool addition;
    /// How many sentences, drawn as the quiz begins; three when not given.
    std::optional<kit::Range> counts;
    std::vector<kit::BlankPlace> places;

    static MultipleSentenceOptions read(const Json& data) {
        const Json game = data["game"];
        // Anything but "+" is a subtraction.
        return {.rules = kit::readSentenceRules(data["math"], noCarryAbove),
                .addition = kit::readModeOr(data, true, {"math", "math_type"}, {{"+", true}, {"-", false}}, false),
                .counts = game.has({"sentence", "number_sentence"})
                              ? std::optional(kit::readRange(game, {}, {"sentence", "number_sentence"},
                                                             {1, mostMultipleSentences}))
                              : std::nullopt,
                .places = kit::readBlankPlaces(data, {"math", "missing_place"})};
    }
};

}  // namespace

void CompleteMultipleSentenceQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const MultipleSentenceOptions options = MultipleSentenceOptions::read(readOptions());
    const auto& [rules, addition, counts, places] = options;
    const int count = counts ? counts->draw() : 3;

    kit::Numbers right;
    std::vector<kit::Numbers> drawn;
    for (int i = 0; i < count; ++i) {
        // No sentence is written twice, where the rules allow others: "3 + _ = 10" stood twice among three.
        kit::Numbers numbers = kit::drawSentenceNumbers(rules);
        for (int tries = 0; tries < 20 && std::ranges::count(drawn, numbers) > 0; ++tries)
            numbers = kit::drawSentenceNumbers(rules);
        drawn.push_back(numbers);
        const kit::SentenceTerms sentence = kit::sentenceOf(numbers, addition);
        const int blank = kit::blankPieces(places, 1, sentence).front();
        kit::SentenceRow& row = _rows.emplace_back(*this);
        row.build(kit::Sentence::equation(sentence.numbers, addition ? "+" : "-"), {110, 110});
        row.setPlated(true);
        // The sentences go in turn, each plate fading as its sentence goes.
        row.exit = {.delay = kit::stagger * static_cast<float>(i), .seconds = 0.5f};
        _cards.adoptSlot(row.makeBlank(blank));
        if (std::ranges::count(right, sentence.at(blank)) == 0) right.push_back(sentence.at(blank));
    }
    std::ranges::sort(right);
    _cards.addNumberCards(kit::withWrongAnswers(right, kit::nearNumbers(right, {-2, -1, 1, 2}), std::max(count, 3)),
                          {130, 130});
    _cards.rules.endless = true;
    _cards.rules.takesSlotSize = true;
    _cards.rules.solveDelay = 1;
    askAbout();
    requireOneQuestion();
}

void CompleteMultipleSentenceQuiz::onStart() {
    quizBegan();
    std::vector<kit::SentenceRow*> rows;
    for (kit::SentenceRow& row : _rows) rows.push_back(&row);
    kit::showRows(rows, kit::belowQuestion(multipleSentenceBarRatio, 10));
    _cards.sizeToSlots();
    _cards.showInBar(multipleSentenceBarRatio);
}
