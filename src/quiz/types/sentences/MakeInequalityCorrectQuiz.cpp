#include "quiz/types/sentences/MakeInequalityCorrectQuiz.h"

#include "engine/Random.h"
#include "quiz/framework/QuizNumbers.h"

namespace inequality {

Side Side::addition(int value, bool carry) {
    const QuizNumbers::Addition addends = QuizNumbers::genAdditionNumber(value, carry);
    return {{addends.first, addends.second}, '+'};
}

Side Side::subtraction(int value, int maximum, bool carry) {
    kit::Numbers minuends = kit::numbersIn({value + 1, maximum});
    if (!carry) {
        std::erase_if(minuends, [value](int m) { return !QuizNumbers::isAdditionWithoutCarry(value, m - value); });
    }
    const int minuend = minuends.empty() ? value : engine::pickOne(minuends);
    return {{minuend, minuend - value}, '-'};
}

std::optional<int> Side::valueWith(int index, int number) const {
    kit::Numbers changed = numbers;
    changed.at(index) = number;
    if (number < 0) return std::nullopt;
    if (!isSentence()) return changed[0];
    if (sign == '+') return changed[0] + changed[1];
    if (changed[0] < changed[1]) return std::nullopt;
    return changed[0] - changed[1];
}

kit::Sentence Side::sentence() const {
    kit::Sentence words;
    words.number(numbers.front());
    if (isSentence()) words.sign(sign == '+' ? "+" : "-").number(numbers[1]);
    return words;
}

std::optional<bool> Line::holdsWith(int which, int index, int number) const {
    const std::optional<int> changed = side(which).valueWith(index, number);
    if (!changed) return std::nullopt;
    const int l = which == 0 ? *changed : left.value();
    const int r = which == 1 ? *changed : right.value();
    return more ? l > r : l < r;
}

kit::Sentence Line::sentence() const {
    return left.sentence().sign(more ? ">" : "<").then(right.sentence());
}

int Line::wordOf(int which, int index) const {
    return which == 0 ? 2 * index : static_cast<int>(2 * left.numbers.size()) + 2 * index;
}

Gap gapFor(const Line& line, std::vector<std::pair<int, int>> preferred) {
    for (const int which : {0, 1}) {
        for (int index = 0; index < std::ssize(line.side(which).numbers); ++index) preferred.emplace_back(which, index);
    }
    // A wrong card within this reach of the right one, or else the nearest. Sides further apart than any card
    // can reach make the line no less true.
    constexpr int reach = 10;
    const int apart = std::abs(line.left.value() - line.right.value());
    for (const auto& [which, index] : preferred) {
        const int right = line.side(which).numbers.at(index);
        kit::Numbers near;
        std::optional<int> nearest;
        for (int number = 0; number <= right + apart + reach; ++number) {
            if (line.holdsWith(which, index, number) != false) continue;
            if (std::abs(number - right) <= reach) near.push_back(number);
            if (!nearest || std::abs(number - right) < std::abs(*nearest - right)) nearest = number;
        }
        if (nearest) return {which, index, right, near.empty() ? *nearest : engine::pickOne(near)};
    }
    math::failSetup("no card near its numbers can make the comparison false");
}

}  // namespace inequality

using inequality::Side;

namespace {

constexpr engine::Size inequalityPieceSize{150, 150};
/// The line's middle, as a share of the height.
constexpr float inequalityLineLevel = 0.65f;
constexpr float inequalityBarRatio = 0.3f;

}  // namespace

MakeInequalityCorrectQuiz::Options MakeInequalityCorrectQuiz::Options::read(const Json& data) {
    // Every option plays any other word: as dragging, plain numbers, an addition, either comparison, and a gap that
    // only a sentence fills.
    const Options options{
        .yesNo = kit::readModeOr(data, true, "game_mode", {{"yes-no", true}, {"drag", false}}, false),
        .sides = kit::readModeOr(data, Sides::numbers, "game_type",
                                 {{"numbers", Sides::numbers},
                                  {"sentences", Sides::sentences},
                                  {"sentence-number", Sides::sentenceAndNumber}},
                                 Sides::numbers),
        .op = kit::readModeOr(
            data, Operator::addition, "operator",
            {{"addition", Operator::addition}, {"subtraction", Operator::subtraction}, {"random", Operator::either}},
            Operator::addition),
        .values = kit::readRange(data, {3, 5}, "range", {0, 999}),
        .carry = kit::readFlag(data, false, "carry"),
        .more = kit::readModeOr<std::optional<bool>>(
            data, true, "compare_type", {{"more", true}, {"less", false}, {"either", std::nullopt}}, std::nullopt),
        .gapInNumber = kit::readModeOr(data, true, "fix_missing", {{"number", true}, {"sentence", false}}, false)};
    math::requireSetup(options.values.minimum < options.values.maximum,
                       "its two sides need two different values from the range");
    math::requireSetup(options.sides == Sides::numbers || options.values.minimum >= 2,
                       "a sentence needs a value of two or more");
    return options;
}

Side MakeInequalityCorrectQuiz::makeSide(int value, bool sentence, bool addition, const Options& options) const {
    if (!sentence) return Side::number(value);
    return addition ? Side::addition(value, options.carry)
                    : Side::subtraction(value, options.values.maximum, options.carry);
}

void MakeInequalityCorrectQuiz::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions());
    _yesNo = options.yesNo;
    kit::Numbers values = drawNumbers(options.values, 2);
    const bool more = options.more.value_or(engine::randomBool());
    std::ranges::sort(values);
    if (more) std::ranges::reverse(values);

    const auto drawAddition = [&] {
        return options.op == Operator::addition || (options.op == Operator::either && engine::randomBool());
    };
    inequality::Line line{Side::number(values[0]), Side::number(values[1]), more};
    if (options.sides == Sides::sentences) {
        line.left = makeSide(values[0], true, drawAddition(), options);
        line.right = makeSide(values[1], true, drawAddition(), options);
    } else if (options.sides == Sides::sentenceAndNumber) {
        const bool addition = drawAddition();
        if (engine::randomBool()) {
            line.left = makeSide(values[0], true, addition, options);
        } else {
            line.right = makeSide(values[1], true, addition, options);
        }
    }

    if (_yesNo) {
        // The sign shown is the true one or the other, half and half.
        inequality::Line shown = line;
        shown.more = engine::randomBool() ? more : !more;
        _line.build(shown.sentence(), inequalityPieceSize);
        // "Is it true?" is answered yes or no.
        _row.buildYesNo(shown.holds());
    } else {
        // Where the gap goes: a plain number, or a sentence's first number; both sides the same, either.
        std::vector<std::pair<int, int>> preferred;
        const bool numbers[]{!line.left.isSentence(), !line.right.isSentence()};
        if (options.gapInNumber && numbers[0] != numbers[1]) {
            preferred.emplace_back(numbers[0] ? 0 : 1, 0);
        } else if (!options.gapInNumber && line.left.isSentence() != line.right.isSentence()) {
            preferred.emplace_back(line.left.isSentence() ? 0 : 1, 0);
        } else {
            preferred.emplace_back(line.left.isSentence() ? 0 : engine::randomInt(0, 1), 0);
        }
        inequality::Gap gap = inequality::gapFor(line, preferred);
        if (!line.side(gap.side).isSentence()) drawWrongInRange(line, gap, options);
        _line.build(line.sentence(), inequalityPieceSize);
        _cards.adoptSlot(_line.makeBlank(line.wordOf(gap.side, gap.index)));
        _cards.addNumberCards({gap.right, gap.wrong}, inequalityPieceSize);
    }
    askAbout();
    requireOneQuestion();
}

void MakeInequalityCorrectQuiz::drawWrongInRange(inequality::Line& line, inequality::Gap& gap,
                                                 const Options& options) const {
    const kit::Range range = options.values;
    Side& slotSide = gap.side == 0 ? line.left : line.right;
    Side& other = gap.side == 0 ? line.right : line.left;
    const int o = other.value();
    // The number in the gap must be the greater where it stands left of ">" or right of "<".
    const bool greater = (gap.side == 0) == line.more;
    const int edge = greater ? range.minimum : range.maximum;
    const int step = greater ? 1 : -1;
    if (o != edge) {
        gap.wrong = greater ? engine::randomInt(range.minimum, o) : engine::randomInt(o, range.maximum);
        return;
    }
    // On the edge of the range, the other side moves one off it, and the wrong card takes the edge; the gap's own
    // number moves too where it has come to equal the other side.
    other = other.isSentence() ? makeSide(o + step, true, other.sign == '+', options) : Side::number(o + step);
    gap.wrong = edge;
    if (gap.right == o + step) {
        gap.right += step;
        slotSide = Side::number(gap.right);
    }
}

void MakeInequalityCorrectQuiz::onStart() {
    quizBegan();
    // The line stands at 0.65 of the height, centred as a whole rather than on its sign, so that a long side has the
    // room of the short one and stays on the screen.
    const float middle =
        kit::belowQuestionAt(inequalityLineLevel * getHeight(), inequalityPieceSize.height / 2) / getHeight();
    const engine::Rect line = kit::band(middle - 0.15f, 0.3f, 20);
    if (_yesNo) {
        _row.show(kit::band(0, 0.3f, 20));
    } else {
        _cards.showInBar(inequalityBarRatio);
    }
    _line.show(line);
}
