/*
 * Draws an addition a + b = c and sets the subtraction c - a = b under it, to be completed by a
 * tap, judged with yes or no, or filled with cards. The fact drawn in initQuiz feeds both lines
 * and the choices, so they always agree. The tapped ways create finished text lines, while the
 * dragged ways build rows of pieces with blanks. onStart has to take the same branch as initQuiz,
 * since it places just the objects that the chosen way has made.
 */
#include "quiz/types/sentences/DoubleToSubtraction.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "quiz/kit/SoLines.h"

using kit::Sentence;

namespace doubles {

Fact factFor(int n, Addends addends) {
    switch (addends) {
        case Addends::doubles: return {n, n};
        case Addends::free: {
            // For n = 4 the sum is 8 or 9. With 8, a is drawn from 1 to 7 and b is the rest, so
            // neither addend can be 0. A sum below 2 would leave no a to draw.
            const int sum = 2 * n + engine::randomInt(0, 1);
            math::requireSetup(sum >= 2, "two addends of one or more need a sum of two or more");
            const int a = engine::randomInt(1, sum - 1);
            return {a, sum - a};
        }
        case Addends::zero: return {2 * n + engine::randomInt(0, 1), 0};
    }
    return {n, n};
}

Difference falseDifference(const Fact& fact) {
    const int c = fact.sum();
    // For 6 + 6 = 12 these are 12 - 6 = 7, 12 - 7 = 6 and 13 - 7 = 7. Since c - a = b holds, each
    // change leaves the two sides exactly one apart, whatever the fact.
    const Difference wrong[]{{c, fact.a, fact.b + 1}, {c, fact.a + 1, fact.b}, {c + 1, fact.a + 1, fact.b + 1}};
    return engine::pickOne(wrong);
}

kit::Numbers partChoices(int b) {
    kit::Numbers near{b + 1, b + 2};
    // The conditions keep each wrong number at 1 or more, so 0 is offered only when it is the
    // right part. Small parts lose candidates that way and get larger ones instead: b = 1 has 2,
    // 3, 4 and 5.
    if (b >= 2) near.push_back(b - 1);
    if (b >= 3) near.push_back(b - 2);
    if (b <= 2) near.insert(near.end(), {b + 3, b + 4});
    return kit::withWrongAnswers({b}, near, 4);
}

kit::Numbers partAndSumChoices(const Fact& fact) {
    const int b = fact.b;
    const int c = fact.sum();
    // These can coincide with each other or with a right number: in 1 + 5 = 6, b + 1 is the sum
    // itself, and in 2 + 5 = 7 both b + 1 and c - 1 are 6.
    kit::Numbers near{b + 1, c + 1, c - 1};
    if (b >= 2) near.push_back(b - 1);
    kit::Numbers choices = kit::withWrongAnswers({b, c}, near, 4);
    // Sorting has to come first, because unique only drops equal numbers that stand side by side.
    std::ranges::sort(choices);
    choices.erase(std::ranges::unique(choices).begin(), choices.end());
    return choices;
}

}  // namespace doubles

namespace {

constexpr engine::Size doublesPieceSize{140, 140};
// Passed both to the bar and to the levels of the two lines, so that they stay matched when it
// changes.
constexpr float doublesBarRatio = 0.25f;

Sentence addition(const doubles::Fact& fact) {
    return Sentence::sumOf({fact.a, fact.b}).sign("=").number(fact.sum());
}

// Ends at the equals sign, so that the caller can add a question mark, the true rest or a false
// one.
Sentence subtraction(int whole, int taken) {
    return Sentence().number(whole).sign("-").number(taken).sign("=");
}

}  // namespace

DoubleToSubtraction::Options DoubleToSubtraction::Options::read(const Json& game) {
    // Any other word for the addends adds a zero.
    const Options options{
        .numbers = kit::readRange(game, {1, 9}, "number", {0, 999}),
        .way = kit::readMode(game, Way::answer, "game_option",
                             {{"answer", Way::answer},
                              {"yes_no", Way::yesNo},
                              {"drag_number_2", Way::dragPart},
                              {"drag_number_and_sum", Way::dragPartAndSum}}),
        .addends = kit::readModeOr(
            game, doubles::Addends::doubles, "random",
            {{"double", doubles::Addends::doubles}, {"free", doubles::Addends::free}, {"zero", doubles::Addends::zero}},
            doubles::Addends::zero)};
    // Refused here whatever is drawn: a range that starts at 0 would otherwise fail only when 0
    // comes up, as its sum is 0 or 1.
    math::requireSetup(options.addends != doubles::Addends::free || options.numbers.minimum >= 1,
                       "free addends need numbers of one or more");
    return options;
}

void DoubleToSubtraction::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    _way = options.way;
    const doubles::Fact fact = doubles::factFor(drawNumber(options.numbers), options.addends);
    const int c = fact.sum();
    switch (_way) {
        case Way::answer:
            _lines = {kit::createText(*this, addition(fact).item(), {150, 150}),
                      kit::createText(*this, subtraction(c, fact.a).sign("?").item(), {150, 150})};
            _row.buildNumbers(doubles::partChoices(fact.b));
            // The subtraction has to be the last of the lines, as this is the one completed with b
            // after a right tap.
            _row.onRight = kit::completes(_lines.back(), subtraction(c, fact.a).number(fact.b).item());
            break;
        case Way::yesNo: {
            const doubles::Difference shown =
                engine::randomBool() ? doubles::falseDifference(fact) : doubles::Difference{c, fact.a, fact.b};
            _lines = {
                kit::createText(*this, addition(fact).item(), {150, 150}),
                kit::createText(*this, subtraction(shown.whole, shown.taken).number(shown.rest).item(), {150, 150})};
            // Whether the subtraction holds is answered yes or no.
            _row.buildYesNo(shown.holds());
            break;
        }
        case Way::dragPart:
        case Way::dragPartAndSum: {
            // a + _ = c, so c - a = _; or a + _ = c, so _ - a = b.
            const bool part = _way == Way::dragPart;
            _first.build(addition(fact), doublesPieceSize);
            _second.build(subtraction(c, fact.a).number(fact.b), doublesPieceSize);
            _cards.adoptSlot(_first.makeBlank(2));
            // Pieces are counted with the signs: in 6 + 6 = 12, piece 2 is b. In 12 - 6 = 6, piece
            // 4 is b again and piece 0 is the whole, which needs a card for the sum as well.
            _cards.adoptSlot(_second.makeBlank(part ? 4 : 0));
            _cards.addNumberCards(part ? doubles::partChoices(fact.b) : doubles::partAndSumChoices(fact),
                                  doublesPieceSize);
            break;
        }
    }
    // Each number may be needed twice, so a card that is lifted leaves another in its place.
    _cards.rules.endless = true;
    askAbout();
    requireOneQuestion();
}

void DoubleToSubtraction::onStart() {
    // At the end the word "so" fades out over half a second.
    flow.sceneryFade = {.seconds = 0.5f};
    quizBegan();
    if (drags()) {
        const kit::SoLevels levels = kit::SoLevels::overBar(doublesBarRatio);
        _cards.showInBar(doublesBarRatio);
        // Starting 0.1 below the level with a height of 0.2 centres the row on it.
        _first.show(kit::band(levels.first - 0.1f, 0.2f));
        _second.show(kit::band(levels.second - 0.1f, 0.2f));
        kit::addSo(*this, levels.between());
    } else {
        const kit::SoLevels levels = kit::SoLevels::overAnswers(_lines[0]->getHeight());
        // The lines get their places before they are shown, because showWhereTheyAre leaves the
        // placing to its caller.
        _lines[0]->setPosition(engine::visibleSize().at(0.5f, levels.first));
        _lines[1]->setPosition(engine::visibleSize().at(0.5f, levels.second));
        _shownLines.showWhereTheyAre({.gap = 0}, 1);
        _row.show(kit::band(0, 0.3f, 20));
        kit::addSo(*this, levels.between());
    }
}
