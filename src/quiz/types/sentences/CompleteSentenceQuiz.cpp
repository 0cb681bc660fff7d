#include "quiz/types/sentences/CompleteSentenceQuiz.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "quiz/content/SetupError.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace complete_sentence {
namespace {

bool holds(const kit::SentenceTerms& sentence, const std::map<int, int>& filled) {
    const auto at = [&](int piece) {
        const auto found = filled.find(piece);
        return found == filled.end() ? sentence.at(piece) : found->second;
    };
    int value = at(0);
    for (int piece = 2; piece < sentence.resultPiece(); piece += 2) value += sentence.addition ? at(piece) : -at(piece);
    return value == at(sentence.resultPiece());
}

}  // namespace

bool canComplete(const kit::SentenceTerms& sentence, const std::vector<int>& blanks, std::map<int, int> filled,
                 const kit::Numbers& numbers) {
    const auto free = std::ranges::find_if(blanks, [&](int blank) { return !filled.contains(blank); });
    if (free == blanks.end()) return holds(sentence, filled);
    return std::ranges::any_of(numbers, [&](int number) {
        filled[*free] = number;
        return canComplete(sentence, blanks, filled, numbers);
    });
}

bool takes(const kit::SentenceTerms& sentence, const std::vector<int>& blanks, std::map<int, int> filled, int piece,
           int number, const kit::Numbers& numbers) {
    filled[piece] = number;
    return canComplete(sentence, blanks, std::move(filled), numbers);
}

kit::Numbers answers(const kit::SentenceTerms& sentence, const std::vector<int>& blanks, int count) {
    kit::Numbers offered;
    for (const int blank : blanks) {
        if (std::ranges::count(offered, sentence.at(blank)) == 0) offered.push_back(sentence.at(blank));
    }
    std::ranges::sort(offered);
    kit::Numbers near = kit::nearNumbers(offered, {-3, -2, -1, 1, 2, 3});
    engine::shuffleList(near);
    for (const int wrong : near) {
        if (std::ssize(offered) >= count || wrong < 0 || std::ranges::count(offered, wrong) > 0) continue;
        // No true sentence may be made with it, or the child would be told that a true one is wrong.
        kit::Numbers with = offered;
        with.push_back(wrong);
        if (std::ranges::none_of(blanks, [&](int blank) { return takes(sentence, blanks, {}, blank, wrong, with); }))
            offered.push_back(wrong);
    }
    return offered;
}

}  // namespace complete_sentence

namespace {

/// The row's pieces are as tall as this, and lower only where a long sentence would not fit the width.
constexpr float maxPieceHeight = 110;
/// The row's middle, as a share of the height, unless that would reach under the question bar.
constexpr float rowLevel = 0.65f;
constexpr Size completeSentenceCardSize{130, 130};
/// Buttons or cards in one row across a window of 4:3, each still wide enough for a number that a child reads.
constexpr int mostAnswers = 12;
/// The room that a row lays between its pieces and at its ends.
constexpr float pieceGap = 21;

/// Read once, with its defaults, and checked.
struct CompleteSentenceOptions {
    kit::SentenceRules rules;
    bool addition;
    int missing;
    std::vector<kit::BlankPlace> places;
    /// Of which one is drawn: dragging, or choosing; in a column, or in a row.
    std::vector<bool> drags;
    std::vector<bool> columns;
    bool showsQuestion;
    /// Its numbers are written in their places, such as "4 tens and 7 ones".
    bool inPlaces;
    int count;

    static CompleteSentenceOptions read(const Json& data) {
        const Json game = data["game"];
        // Anything but "+" is a subtraction; any style but "drag" chooses, any orientation but "vertical" is a row.
        return {.rules = kit::readSentenceRules(data["math"], 8),
                .addition = kit::readModeOr(data, true, {"math", "math_type"}, {{"+", true}, {"-", false}}, false),
                // More blanks than the sentence has places leave each of them blank.
                .missing = kit::readInt(data, 1, {"math", "number_missing"}, kit::oneOrMore),
                .places = kit::readBlankPlaces(data, {"math", "missing_place"}),
                .drags = kit::readModesOr(data, {"game", "game_style"}, {{"drag", true}, {"choose", false}}, false,
                                          kit::mayBeEmpty),
                .columns = kit::readModesOr(data, {"game", "orientation"}, {{"vertical", true}, {"horizontal", false}},
                                            false, kit::mayBeEmpty),
                .showsQuestion = kit::readFlag(game, false, "show_question"),
                .inPlaces = kit::readFlag(game, false, {"sentence", "nummber"}),
                .count = kit::readInt(game, 4, "number_answer", {1, mostAnswers})};
    }
};

/// The sentence of the terms, each written in its places, every place named: "4 tens and 0 ones + 2 tens and 5 ones".
kit::Sentence sentenceInPlaces(const kit::Numbers& terms, std::string_view sign) {
    kit::Sentence sentence;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0) sentence.sign(i + 1 == terms.size() ? "=" : sign);
        sentence.word(math::number::getNumberAsTensOnes(terms[i], math::number::TensOnesFixed::ALL_PLACES));
    }
    return sentence;
}

}  // namespace

void CompleteSentenceQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const CompleteSentenceOptions options = CompleteSentenceOptions::read(readOptions());
    const kit::Numbers drawn = kit::drawSentenceNumbers(options.rules);
    _sentence = kit::sentenceOf(drawn, options.addition);
    _blanks = kit::blankPieces(options.places, options.missing, _sentence);
    _dragging = kit::pickMode(options.drags, false);
    _inColumn = kit::pickMode(options.columns, false);
    _showsQuestion = options.showsQuestion;
    const int count = options.count;

    // The size that the pieces start at; they grow to the band that they are shown in.
    constexpr Size pieceSize{150, 150};
    const std::string_view sign = _sentence.addition ? "+" : "-";
    _row.build(
        options.inPlaces ? sentenceInPlaces(_sentence.numbers, sign) : kit::Sentence::equation(_sentence.numbers, sign),
        pieceSize, _inColumn ? kit::SentenceRow::Form::column : kit::SentenceRow::Form::row);
    _row.setPlated(true);
    _offered = complete_sentence::answers(_sentence, _blanks, count);
    const kit::Numbers& offered = _offered;
    math::requireSetup(offered.size() >= 2 || _dragging, "it has too few numbers to choose from");
    if (_dragging) {
        for (const int blank : _blanks) _cards.adoptSlot(_row.makeBlank(blank));
        _cards.addNumberCards(offered, completeSentenceCardSize);
        _cards.rules.endless = true;
        _cards.rules.takesSlotSize = true;
        _cards.rules.solveDelay = 1;
        _cards.rules.fits = [this](const Math_Slot* slot, const Math_Object* card) {
            return complete_sentence::takes(_sentence, _blanks, _placed, slot->getId(),
                                            card->getComparisonValue().number, _offered);
        };
        _cards.rules.onPlaced = [this](Math_Slot* slot, Math_Object* card) {
            _placed[slot->getId()] = card->getComparisonValue().number;
        };
    } else {
        for (const int blank : _blanks) _row.conceal(blank, "?");
        _choices.buildNumbers(offered);
        // Any blank's number is right; the blanks then show theirs.
        for (Math_Answer* button : _choices.buttons()) {
            const int number = std::stoi(button->getTextString());
            if (std::ranges::any_of(_blanks, [&](int b) { return _sentence.at(b) == number; })) button->setCorrect();
        }
        _choices.onRight = [this](Math_Answer*) {
            for (const int blank : _blanks) _row.reveal(blank);
        };
    }

    askAbout(kit::numberItems(_sentence.numbers));
    requireOneQuestion();
}

void CompleteSentenceQuiz::onStart() {
    quizBegan(0.5f, !_showsQuestion);
    if (!_inColumn) {
        const float answers = _dragging ? 0.25f : 0.3f;
        _dragging ? _cards.showInBar(answers) : _choices.show(kit::band(0, answers, 20));
        // Between the question and the answers' bar, no taller than that gap lets it be.
        const Rect free = kit::belowQuestion(answers, 20);
        fillBand(free);
        // The plate's margin comes on top of the pieces, so that they keep the size that the band gave them.
        constexpr float plateMargin = 24;
        const float height = _row.piece(0)->getHeight() + plateMargin;
        const float middle = kit::belowQuestionAt(rowLevel * getHeight(), height / 2);
        return _row.show(Rect::around({free.center().x, middle}, {free.size.width, height}));
    }
    // The answers stand in a bar on the right, and the column in the middle of what is left.
    float bar = std::max(0.2f, 230 / getWidth());
    if (_dragging) {
        _cards.showInRightBar(bar);
    } else {
        bar = std::max(0.2f, 270 / getWidth());
        _choices.showInRightBar(bar);
    }
    // Below the question bar also where the question goes once it is told: while it is asked, the bar would
    // cover the top of the column's plate.
    const Rect free = kit::belowQuestion(0);
    _row.show(Rect{free.origin, {getWidth() * (1 - bar), free.size.height}}.inset(20));
}

void CompleteSentenceQuiz::fillBand(Rect band) {
    // Numbers and signs are written alike, each piece as wide as its text and a little room at its sides; a blank is
    // as wide as the cards that go into it.
    constexpr float textShare = 0.9f;
    constexpr float sideShare = 0.2f;
    const Quiz::Objects& pieces = _row.pieces();
    const auto widthOf = [&](std::size_t i, float height) {
        pieces[i]->setValueTextSize(textShare * height);
        const bool blank = std::ranges::find(_blanks, static_cast<int>(i)) != _blanks.end();
        float text = pieces[i]->getLabelValue()->getWidth();
        if (blank && !_dragging) {
            // A "?" that a chosen number replaces keeps the room of that number, which would otherwise run into the
            // equals sign or off the screen.
            pieces[i]->setValueTextByKey("name_1");
            text = std::max(text, pieces[i]->getLabelValue()->getWidth());
            pieces[i]->setValueText("?");
        }
        return std::max(text + sideShare * height, blank ? completeSentenceCardSize.width : 0.5f * height);
    };
    const auto rowWidth = [&](float height) {
        float width = pieceGap;
        for (std::size_t i = 0; i < pieces.size(); ++i) width += widthOf(i, height) + pieceGap;
        return width;
    };
    // A long sentence is written smaller, so that it stays on one line; blanks keep their width, so the numbers
    // and signs take the rest of what it must give up.
    float height = std::min(0.6f * band.size.height, maxPieceHeight);
    for (int tries = 0; tries < 4; ++tries) {
        const float width = rowWidth(height);
        if (width <= band.size.width) break;
        height *= band.size.width / width;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->setObjectSize({widthOf(i, height), height});
        pieces[i]->setValueTextSize(textShare * height);
    }
}
