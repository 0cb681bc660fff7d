#include "quiz/types/addition/CompleteSentenceWithTable.h"

#include <utility>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace addition {

int DigitRanges::draw() const {
    int number = 0;
    for (int place = length - 1; place >= 0; --place) number = number * 10 + places[place].draw();
    return number;
}

}  // namespace addition

namespace {

constexpr Size tableDigitSize{95, 95};
constexpr int resultDigits = 3;
constexpr float tableSignTextSize = 90;

/// One number of the subtraction as the options give it: its length, and the ranges of the places that they set.
struct NumberOption {
    int length;
    std::vector<std::pair<int, kit::Range>> custom;

    static NumberOption read(const Json& entry) {
        NumberOption number{.length = kit::readInt(entry, 0, "length", {1, resultDigits})};
        for (const Json& custom : entry["custom"].getArray()) {
            // Any of the ten places may be set; one beyond the number's length draws nothing.
            number.custom.emplace_back(kit::readInt(custom, 0, "index", {0, 9}),
                                       kit::readRange(custom, {0, 0}, {}, {0, 9}));
        }
        return number;
    }
};

/// Read once, with its defaults, and checked.
struct TableOptions {
    NumberOption first;
    NumberOption second;

    static TableOptions read(const Json& math) {
        // The table is made for taking away, which is also what it does when the option is left out: another sign
        // is refused.
        enum class Sign { minus };
        kit::readMode(math, Sign::minus, "math_type", {{"-", Sign::minus}});
        const Json entries = math["numbers"];
        math::requireSetup(entries.getArray().size() >= 2, "math.numbers has fewer than two numbers");
        return {.first = NumberOption::read(entries[0]), .second = NumberOption::read(entries[1])};
    }
};

/// The first number's leading digit is at least 2, and each later one's below it, so that a subtraction of numbers of
/// one length never goes below zero. "custom" ranges override them.
addition::DigitRanges rangesOf(const NumberOption& number, int firstLeading) {
    addition::DigitRanges ranges;
    ranges.places.fill({0, 9});
    ranges.length = number.length;
    const int leading = ranges.length - 1;
    ranges.places[leading] = firstLeading < 0 ? kit::Range{2, 9} : kit::Range{1, std::max(firstLeading - 1, 1)};
    for (const auto& [index, range] : number.custom) ranges.places[index] = range;
    return ranges;
}

}  // namespace

void CompleteSentenceWithTable::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    // Its rules give the child no hint.
    flow.showsHint = false;
    const TableOptions options = TableOptions::read(readOptions()["math"]);
    const int first = rangesOf(options.first, -1).draw();
    const int second = rangesOf(options.second, splitNumber(first).front()).draw();
    // Ranges of its own may make the second larger; the larger then comes first.
    const auto [smaller, larger] = std::minmax(first, second);

    _table.build({larger, smaller}, larger - smaller, "-", tableDigitSize, resultDigits);
    _table.setPlated(true);
    _table.setHeaded(true);
    _table.setPopsWhole(true);
    // The table stays as it stands at the end, and goes with the quiz.
    _table.setStaying(true);
    _table.setSignTextSize(tableSignTextSize);
    // The difference is written as a number is, with no leading zeros: 33 - 21 leaves 12, and its hundreds blank.
    const kit::Numbers digits = larger == smaller ? kit::Numbers{0} : splitNumber(larger - smaller);
    for (Math_Slot* slot : _table.slots()) _cards.adoptSlot(slot);
    // So do the cards that are left.
    _cards.rules.cardsStay = true;
    _cards.addNumberCards(kit::withWrongAnswers(digits, kit::numbersIn({0, 9}), static_cast<int>(digits.size()) + 1),
                          tableDigitSize);
    askAbout();
}

void CompleteSentenceWithTable::onStart() {
    quizBegan();
    // The cards lie in the band 20 points in from the sides and the foot, a fifth of the height high.
    Rect band = kit::band(0, 0.2f, 20);
    band.origin.y += 20;
    kit::layOutInLine(_cards.cards(), band);
    addAll(_cards.cards(), 10);
    kit::showInTurn(_cards.cards(), 0.5f, ShowType::scale, 0);
    _table.show(kit::belowQuestion(0.27f, 20).inset(35));
}
