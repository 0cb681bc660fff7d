/*
 * Draws one addition, turns it into the three rows of a sum or a difference, and leaves one, two
 * or all three of them for the child to fill. The form and the rows are settled first in initQuiz,
 * because the column, the cards and the answer buttons are all built from them. The column's
 * blanks are handed over as slots for the cards, and a dropped card is judged against the same
 * stored rows. The stored form then decides in onStart where the column and the answers stand.
 */
#include "quiz/types/sentences/CompleteVerticalSentence.h"

#include <algorithm>

#include "engine/Random.h"

using namespace engine;

namespace vertical_sentence {

Rows rowsOf(const QuizNumbers::Addition& drawn, bool addition) {
    if (addition) return {{drawn.first, drawn.second, drawn.sum}, true};
    // The same addition read backwards: 7 + 5 = 12 becomes 12 - 5 = 7, so the difference is true
    // whenever the sum is.
    return {{drawn.sum, drawn.second, drawn.first}, false};
}

std::vector<int> missingRows(Form form, bool addition) {
    switch (form) {
        case Form::answer: return {2};
        case Form::twoCards:
            // The largest place, the sum or the number subtracted from, is missing either way: 7 +
            // _ = _ or _ - 5 = _.
            return addition ? std::vector{engine::randomInt(0, 1), 2} : std::vector{0, engine::randomInt(1, 2)};
        case Form::threeCards: return {0, 1, 2};
    }
    return {};
}

bool fits(Form form, const Rows& rows, int row, int number) {
    if (rows.numbers.at(row) == number) return true;
    // With one number still written, as in 7 + _ = _ with the cards 5 and 12, just one order is
    // true, so each row takes its own number alone.
    if (form != Form::threeCards) return false;
    const int fixed = rows.addition ? 2 : 0;
    // For 7 + 5 = 12, row 0 takes 5 as well as 7, since 5 + 7 is true too, but refuses 12, which
    // belongs to row 2.
    return row != fixed && number != rows.numbers[fixed];
}

kit::Numbers answers(int result) {
    // Small results take their neighbours among the first numbers, and large ones a ten more or less too.
    kit::Numbers near = kit::nearNumbers({result}, {1, 2, -1, -2});
    // Replaces the neighbours, which would reach below 0 here: 1 - 2 is -1. Four candidates leave
    // three wrong ones when the result is itself among them.
    if (result <= 3) near = {1, 2, 3, 4};
    // For 25 this adds 35, 45 and 15 to 26, 27, 24 and 23.
    if (result >= 21) near.insert(near.end(), {result + 10, result + 20, result - 10});
    return kit::withWrongAnswers({result}, near, 4);
}

}  // namespace vertical_sentence

namespace {

/// Read once, with its defaults, and checked.
struct VerticalSentenceOptions {
    /// Of which one is drawn: an addition, or a subtraction.
    std::vector<bool> signs;
    vertical_sentence::Form form;
    kit::NumberMode mode;
    bool carry;
    kit::Range range;

    static VerticalSentenceOptions read(const Json& game) {
        using vertical_sentence::Form;
        // Any sign but "+" subtracts; any other form leaves all three rows to drag; any other mode draws whole tens.
        VerticalSentenceOptions options{
            .signs = kit::readModesOr(game, "operators", {{"+", true}, {"-", false}}, false),
            .form =
                kit::readModeOr(game, Form::answer, "game_option",
                                {{"answer", Form::answer}, {"drag_number", Form::twoCards}, {"all", Form::threeCards}},
                                Form::threeCards),
            .mode = kit::readModeOr(game, kit::NumberMode::split, "random",
                                    {{"free", kit::NumberMode::split},
                                     {"double", kit::NumberMode::halvedDoubles},
                                     {"same_length", kit::NumberMode::sameLengths},
                                     {"diff_length", kit::NumberMode::differentLengths},
                                     {"tens", kit::NumberMode::tens}},
                                    kit::NumberMode::tens),
            .carry = kit::readFlag(game, false, "carry"),
            .range = kit::readRange(game, {5, 10}, "range", {0, 999})};
        return options;
    }
};

}  // namespace

void CompleteVerticalSentence::initQuiz(kq::db::RunActivity activity) {
    using namespace vertical_sentence;
    Quiz::initQuiz(std::move(activity));
    const VerticalSentenceOptions options = VerticalSentenceOptions::read(readOptions()["game"]);
    const bool addition = engine::pickOne(options.signs);
    _form = options.form;
    // The rule for dropped cards reads _form and _rows when a card is tried, so neither may change
    // once the quiz is set up.
    _rows = rowsOf(kit::drawAddition(options.mode, options.range, options.carry), addition);

    const Size termSize{110, 110};
    _column.build(kit::Sentence::equation(_rows.numbers, addition ? "+" : "-"), termSize,
                  kit::SentenceRow::Form::column);
    _column.setPlated(true);
    const std::vector<int> missing = missingRows(_form, addition);
    if (_form == Form::answer) {
        // Counting the signs, 7 + 5 = 12 has the pieces 0 to 4, so piece 4 is the result, the row
        // that missingRows names for this form.
        _column.conceal(4, "?");
        _choices.buildNumbers(vertical_sentence::answers(_rows.numbers[2]));
        _choices.onRight = [this](Math_Answer*) { _column.reveal(4); };
    } else {
        // A row's piece is at twice its place, between the signs.
        kit::Numbers values;
        for (const int row : missing) {
            _cards.adoptSlot(_column.makeBlank(2 * row));
            values.push_back(_rows.numbers[row]);
        }
        _cards.addNumberCards(values, {140, 140});
        _cards.rules.takesSlotSize = true;
        _cards.rules.interrupts = _form == Form::twoCards;
        _cards.rules.fits = [this](const Math_Slot* slot, const Math_Object* card) {
            // Halving undoes the doubling used for the blanks: the slot of piece 4 is row 2.
            return vertical_sentence::fits(_form, _rows, slot->getId() / 2, card->getComparisonValue().number);
        };
    }
    askAbout();
    requireOneQuestion();
}

void CompleteVerticalSentence::onStart() {
    quizBegan(0.5f, true);
    if (_form == vertical_sentence::Form::answer) {
        _choices.show(kit::band(0, 0.3f, 20));
        return _column.show(kit::belowQuestion(0.3f).inset(10));
    }
    _cards.showInRightBar();
    // The column gets the width that the bar of cards leaves free.
    _column.show(Rect{{0, 0}, {getWidth() * (1 - kit::CardsAndSlots::rightBarRatio()), getHeight()}}.inset(20));
}
