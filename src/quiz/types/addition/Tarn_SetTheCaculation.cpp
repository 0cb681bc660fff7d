#include "quiz/types/addition/Tarn_SetTheCaculation.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "quiz/kit/Additions.h"

using namespace engine;

namespace {

constexpr Size calculationDigitSize{140, 140};
constexpr Size calculationCardSize{90, 90};
/// The tray holds its digits in rows of three, from edge to edge.
constexpr float calculationTrayWidth = 3 * calculationCardSize.width + 85;

}  // namespace

Tarn_SetTheCaculation::Options Tarn_SetTheCaculation::Options::read(const Json& game) {
    return {.carry = kit::readFlag(game, false, "carry"),
            .inOrder = kit::readFlag(game, false, "sequence"),
            // Any sign but "-" adds.
            .subtraction = kit::readModeOr(game, false, "op_type", {{"+", false}, {"-", true}}, false),
            .operandCount = kit::readInt(game, 2, "num_op", {2, 3}),
            .lengths = kit::readLengths(game, "random_mode"),
            .sums = kit::readRange(game, {2, 2}, "range", {2, 999}),
            .unit = kit::readTextIfAny(game, "suffix"),
            .questionStays = kit::readFlag(game, false, "show_question")};
}

void Tarn_SetTheCaculation::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const Options options = Options::read(readOptions()["game"]);
    const bool carry = options.carry;
    const bool subtraction = options.subtraction;
    const int operandCount = options.operandCount;

    Addition addition = kit::drawAddition(options.sums, carry, options.lengths, operandCount == 3);
    // What is left of a sum of different lengths is the larger: 47 - 7 = 40.
    if (subtraction && options.lengths == kit::Lengths::different && addition.first < addition.second)
        std::swap(addition.first, addition.second);
    kit::Numbers operands{addition.first, addition.second};
    if (operandCount == 3) {
        // The larger addend is split again, so that three numbers make the sum.
        const auto [smaller, larger] = std::minmax(addition.first, addition.second);
        const Addition split = genAdditionNumber(larger, carry);
        operands = {smaller, split.first, split.second};
        shuffleList(operands);
    }
    int result = addition.sum;
    if (subtraction) {
        // Read backwards: the sum comes first, the others are taken away from it, and the first is what is left.
        result = operands.front();
        kit::Numbers taken(operands.rbegin(), operands.rend() - 1);
        operands = {addition.sum};
        operands.insert(operands.end(), taken.begin(), taken.end());
    }

    _sum.build(operands, result, subtraction ? "-" : "+", calculationDigitSize);
    _sum.setDividedByPictures(true);
    if (options.unit) {
        const Images units = _data->getImages(0, "id", kqdata::Value(*options.unit));
        // A unit that is no picture of the activity is left out, and the sum is written without units.
        if (units.empty()) {
            kit::warnMissingItem({"game", "suffix"}, *options.unit);
        } else {
            _sum.setUnit(units.front());
        }
    }
    _questionStays = options.questionStays;
    // At the end the rows shrink away a tenth of a second apart, the cards at random, and the lines fade over half a
    // second.
    _sum.exit = {.type = kit::ObjectShowType::scale, .gap = kit::stagger};
    _cards.rules.cardsLeave = {.type = kit::ObjectShowType::scale};
    flow.sceneryFade = {.seconds = 0.5f};
    _cards.rules.endless = true;
    _cards.rules.takesSlotSize = true;
    if (options.inOrder) {
        // A digit is taken only in the first blank from the ones.
        _cards.rules.fits = [this](const Math_Slot* slot, const Math_Object* card) {
            const auto first =
                std::ranges::find_if(_sum.slots(), [](const Math_Slot* each) { return !each->isUsed(); });
            return first != _sum.slots().end() && *first == slot &&
                   slot->isCorrect(card, math::comparison::Key::number);
        };
    }
    for (Math_Slot* slot : _sum.slots()) _cards.adoptSlot(slot);
    for (const int digit : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) _cards.addCard(createNumberCard(digit, calculationCardSize));
    // Every number of the sentence, the result too, in the order in which they are written.
    kit::Numbers written = operands;
    written.push_back(result);
    askAbout(kit::numberItems(written));
}

void Tarn_SetTheCaculation::onStart() {
    _cards.showInRightBar(calculationTrayWidth / getWidth(), 0);
    quizBegan(0.5f, !_questionStays);
    const float bar = calculationTrayWidth;
    Rect area = kit::belowQuestion(0.02f, 20);
    area.size.width -= bar;
    _sum.show(area);
}
