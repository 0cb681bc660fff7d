#include "quiz/types/counting/Dova_CountingNumber.h"

#include "engine/draw/Label.h"
#include "quiz/content/generators/BitmapFonts.h"

using namespace engine;

namespace {

constexpr int countingNumberChoiceCount = 4;

/// Read once, with its defaults, and checked.
struct CountingNumberOptions {
    /// Every place after the first is dragged in, rather than one.
    bool fillAll;
    /// One is drawn: forwards, or back.
    std::vector<bool> forwards;
    int skip;
    Size size;
    kit::Numerals numerals;
    bool numberLine;
    kit::Range steps;
    kit::Range start;
    /// What the wrong tiles are drawn from, counting on and counting back.
    kit::Range wrongOn;
    kit::Range wrongBack;

    static CountingNumberOptions read(const Json& options) {
        const auto highest = [&](int fallback, const char* key) {
            return kit::readInt(options, fallback, {key, "maximum"});
        };
        // Any other game is a choice; any other way to count goes back; any other value is written in words.
        return {.fillAll = kit::readModeOr(options, true, "game_type", {{"counting", true}, {"choice", false}}, false),
                .forwards = kit::readModesOr(options, "count_type", {{"forward", true}, {"backward", false}}, false,
                                             kit::mayBeEmpty),
                .skip = kit::readInt(options, 1, "skip_count", kit::oneOrMore),
                .size = kit::readSize(options, "size"),
                .numerals =
                    kit::digitsIf(kit::readModeOr(options, true, "value", {{"number", true}, {"word", false}}, false)),
                .numberLine = kit::readFlag(options, false, "number_line"),
                .steps = kit::readRange(options, {1, 1}, "number", kit::oneOrMore),
                .start = kit::readRange(options, {1, 1}, "start"),
                .wrongOn = {kit::readInt(options, 1, {"start", "minimum"}), highest(5, "start") + highest(5, "number")},
                .wrongBack = {highest(5, "start") - highest(1, "number"), highest(10, "start")}};
    }
};

}  // namespace

void Dova_CountingNumber::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const CountingNumberOptions options = CountingNumberOptions::read(readOptions());
    const bool fillAll = options.fillAll;
    const bool forward = kit::pickMode(options.forwards, true);
    const int skip = options.skip;
    const Size size = options.size;
    const kit::Numerals numerals = options.numerals;
    _useNumberLine = options.numberLine;

    const int steps = drawSecondNumber(options.steps);
    // Counting back starts high enough to stay clear of negative numbers.
    const int start = std::max(drawNumber(options.start), forward ? 0 : steps * skip);
    // A number line always rises, so counting back runs along it from the right.
    const bool fromTheRight = _useNumberLine && !forward;
    const int choicePlace = fromTheRight ? steps : steps - 1;

    kit::Numbers tiles;
    for (int place = 0; place <= steps; ++place) {
        const int number = start + (forward ? skip : -skip) * place;
        if (fillAll ? place > 0 : place == choicePlace) {
            tiles.push_back(number);
            _row.push_back(_cards.addNumberSlot(size, number));
        } else {
            _row.push_back(createNumberLabel(number, size, numerals));
        }
    }
    if (fromTheRight) std::ranges::reverse(_row);
    if (!fillAll)
        tiles = kit::withEnoughWrongAnswers(tiles, kit::numbersIn(forward ? options.wrongOn : options.wrongBack),
                                            countingNumberChoiceCount);
    _cards.addNumberCards(tiles, size, numerals);
    _cards.rules.interrupts = true;
    _cards.rules.takesSlotSize = true;

    askAbout(start);
    // "Count [forward|back] from 5."
    _question->setKeywordValue(forward ? 0 : 1);
}

void Dova_CountingNumber::onStart() {
    quizBegan();
    _cards.showInBar(0.3f);
    Rect area = kit::band(0.45f, 0.4f);
    if (_useNumberLine) area.origin.y -= (_row.front()->getHeight() / 2 + 30) / 2;
    kit::layOutInLine(_row, area);

    const float spacing = _row[1]->getX() - _row[0]->getX();
    if (_useNumberLine) {
        const float y = _row.front()->getY() + _row.front()->getHeight() / 2 + 30;
        addNumberLine(static_cast<int>(_row.size()), spacing, {getWidth() / 2, y});
        for (Node* node : _extraWidgets) kit::fadeInAfter(node, 0.5f);
    } else {
        // The commas stand at once, while the numbers come in turn between them.
        addCommas(spacing);
    }
    _rowBlocks.showWhereTheyAre({.gap = kit::stagger}, 3);
}

void Dova_CountingNumber::addCommas(float spacing) {
    const float height = _row.front()->getHeight();
    // A comma is as large as the numbers that it stands between: those written in the row, not the slots.
    float size = 0.65f * height;
    for (Node* place : _row) {
        if (auto* number = dynamic_cast<Math_Object*>(place)) {
            size = number->getValueTextSize();
            break;
        }
    }
    for (std::size_t i = 0; i + 1 < _row.size(); ++i) {
        addScenery(make<Label>(",", math::func::getBMfont(_fontIndex), size),
                   _row[i]->getPosition() + Vec2{spacing / 2, -0.2f * height});
    }
}
