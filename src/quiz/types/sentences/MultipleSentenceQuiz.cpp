/*
 * Builds several equations with one number missing from each and one set of number cards to drag
 * into the gaps. Set-up draws each sentence, blanks one of its numbers, hands that gap to the
 * cards as a slot and notes the missing number. The start lays out the rows first, then sizes the
 * cards to the slots and shows them in the bar.
 */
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
        // A number missing from two sentences is noted once: gaps of 5, 7 and 5 leave 5 and 7
        // here.
        if (std::ranges::count(right, sentence.at(blank)) == 0) right.push_back(sentence.at(blank));
    }
    std::ranges::sort(right);
    // One or two sentences still ask for three cards. Four sentences that miss 5, 7, 5 and 8 ask
    // for four cards, three right and one wrong.
    _cards.addNumberCards(kit::withWrongAnswers(right, kit::nearNumbers(right, {-2, -1, 1, 2}), std::max(count, 3)),
                          {130, 130});
    _cards.rules.endless = true;
    _cards.rules.takesSlotSize = true;
    askAbout();
    requireOneQuestion();
}

void MultipleSentenceQuiz::onStart() {
    quizBegan();
    std::vector<kit::SentenceRow*> rows;
    for (kit::SentenceRow& row : _rows) rows.push_back(&row);
    kit::showRows(rows, kit::belowQuestion(barRatio, 10));
    _cards.sizeToSlots();
    _cards.showInBar(barRatio);
}
