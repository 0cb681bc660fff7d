#include "quiz/types/placevalue/QD_TableValueQuiz.h"

#include "engine/Random.h"
#include "quiz/content/generators/Numbers.h"

using namespace engine;

namespace placevalue {

kit::Numbers digitsOf(int number) {
    kit::Numbers digits;
    for (; number > 0; number /= 10) digits.insert(digits.begin(), number % 10);
    return digits.empty() ? kit::Numbers{0} : digits;
}

kit::Numbers withDistinctDigits(kit::Range range) {
    kit::Numbers numbers;
    for (const int number : kit::numbersIn(range)) {
        kit::Numbers digits = digitsOf(number);
        std::ranges::sort(digits);
        if (std::ranges::adjacent_find(digits) == digits.end()) numbers.push_back(number);
    }
    return numbers;
}

kit::Numbers digitCardsFor(int number) {
    kit::Numbers cards;
    for (const int digit : digitsOf(number)) {
        if (std::ranges::count(cards, digit) == 0) cards.push_back(digit);
    }
    kit::Numbers others = kit::numbersIn({0, 9});
    shuffleList(others);
    for (const int digit : others) {
        if (cards.size() >= 4) break;
        if (std::ranges::count(cards, digit) == 0) cards.push_back(digit);
    }
    shuffleList(cards);
    return cards;
}

}  // namespace placevalue

namespace {

/// Read once, with its defaults, and checked.
struct TableValueOptions {
    /// Every digit of the number differs, and each card is used once.
    bool distinct;
    kit::Range range;
    Size cardSize;

    static TableValueOptions read(const Json& game) {
        return {.distinct = kit::readFlag(game, true, "unique_value"),
                .range = kit::readRange(game, {10, 19}, "number", {10, kit::anyNumber.maximum}),
                .cardSize = kit::readSize(game, "size", {120, 120})};
    }
};

}  // namespace

void QD_TableValueQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const TableValueOptions options = TableValueOptions::read(readOptions()["game"]);
    const auto& [distinct, range, cardSize] = options;
    int number = 0;
    if (distinct) {
        // Only the numbers whose digits differ are drawn, so that each card has one place.
        const kit::Numbers fit = placevalue::withDistinctDigits(range);
        math::requireSetup(!fit.empty(), "no number of its range has digits that all differ");
        number = pickOne(fit);
    } else {
        number = drawNumber(range);
    }

    const kit::Numbers digits = placevalue::digitsOf(number);
    std::vector<math::comparison::Value> wanted;
    for (const int digit : digits) wanted.push_back(math::comparison::valueOf(*math::number::getNumber(digit)));
    _table.emplace(kit::placeHeadings(static_cast<int>(digits.size())), wanted, cardSize);
    for (Math_Slot* cell : _table->cells()) _cards.adoptSlot(cell);
    _cards.rules.endless = !distinct;
    _cards.addNumberCards(placevalue::digitCardsFor(number), cardSize);

    _number = createNumberLabel(number, {500, 150});
    _number->setValueTextSize(120);
    _number->fitValueTextSize();
    _numberBlock = {_number};
    askAbout({math::number::getNumber(number)});
}

void QD_TableValueQuiz::onStart() {
    quizBegan();
    const Rect tableArea = kit::band(0.27f, 0.32f);
    // The number stands at 0.7 of the height, lowered as far as keeps it clear of the question bar; where the room
    // between the bar and the table is lower than the number, it shrinks to that room, as lowered it would stand over
    // the table.
    const float tableTop = tableArea.center().y + _table->size().height / 2;
    const Size room{getWidth(), kit::questionFoot() - tableTop};
    if (const float fit = _number->getContentSize().scaleToFit(room); fit < 1) {
        _number->setContentSize(_number->getContentSize() * fit);
        _number->fitObjectSize();
        _number->setValueTextSize(_number->getValueTextSize() * fit);
    }
    _number->setPosition(kit::wholeBelowQuestion(_number->getContentSize(), getContentSize().at(0.5f, 0.7f)));
    _numberBlocks.showWhereTheyAre({.type = kit::ObjectShowType::scale, .delay = 0.25f, .gap = 0});
    _table->show(*this, tableArea);
    _cards.showInBar(0.25f);
}
