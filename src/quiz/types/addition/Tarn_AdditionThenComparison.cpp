#include "quiz/types/addition/Tarn_AdditionThenComparison.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "quiz/content/generators/Numbers.h"
#include "quiz/content/model/ResHelper.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace addition {

int Side::value() const {
    int total = numbers.front();
    for (std::size_t i = 0; i < signs.size(); ++i) total += signs[i] == '+' ? numbers[i + 1] : -numbers[i + 1];
    return total;
}

Side drawSide(int value, int operations, std::string_view signs, int largest) {
    if (operations <= 0) return {{value}, ""};
    // A side of many numbers or large ones is drawn number by number, the last one making the value; only where a
    // few hundred such draws find none are all the ways listed.
    for (int attempt = 0; attempt < 400; ++attempt) {
        Side side{{randomInt(1, largest)}, ""};
        bool fits = true;
        for (int i = 0; i < operations && fits; ++i) {
            const char sign = signs[static_cast<std::size_t>(randomInt(0, static_cast<int>(signs.size()) - 1))];
            const int reached = side.value();
            const bool last = i + 1 == operations;
            const int number = !last ? randomInt(1, largest) : sign == '+' ? value - reached : reached - value;
            side.signs += sign;
            side.numbers.push_back(number);
            const int now = side.value();
            fits = number >= 1 && number <= largest && now >= 0 && now <= largest;
        }
        if (fits && side.value() == value) return side;
    }
    double ways = largest;
    for (int i = 0; i < operations; ++i) ways *= static_cast<double>(largest) * static_cast<double>(signs.size());
    math::requireSetup(ways <= 2e6, "a side of a comparison cannot be written with its signs and numbers");
    // Every way of writing the value with so many signs, its numbers in range and what it reaches on the way too.
    std::vector<Side> all;
    const auto extend = [&](auto&& self, Side side) -> void {
        if (side.signs.size() == static_cast<std::size_t>(operations)) {
            if (side.value() == value) all.push_back(side);
            return;
        }
        for (const char sign : signs) {
            for (int number = 1; number <= largest; ++number) {
                Side longer = side;
                longer.signs += sign;
                longer.numbers.push_back(number);
                const int reached = longer.value();
                if (reached >= 0 && reached <= largest) self(self, longer);
            }
        }
    };
    for (int first = 1; first <= largest; ++first) extend(extend, Side{{first}, ""});
    math::requireSetup(!all.empty(), "a side of a comparison cannot be written with its signs and numbers");
    return pickOne(all);
}

}  // namespace addition

namespace {

enum class Relation { equal, greater, less };
constexpr std::string_view relationSigns[]{"=", ">", "<"};
constexpr float comparisonBarRatio = 0.275f;
/// Rows one under another: six leave each row's slot large enough to drop a sign on, on a window of 4:3.
constexpr int mostRows = 6;
/// Signs a side: a side of four numbers of two digits fills half a window of 4:3.
constexpr int mostOperations = 3;

math::ImageRef itemOf(const addition::Side& side, const std::string& unit) {
    math::Images words;
    for (std::size_t i = 0; i < side.numbers.size(); ++i) {
        if (i > 0) words.push_back(kit::Quiz::getOperator(std::string(1, side.signs[i - 1])));
        words.push_back(math::number::getNumber(side.numbers[i], unit.empty() ? "" : " " + unit));
    }
    math::ImageRef item = math::resource::ResHelper::mergeImages(words);
    item->addComparison("number", side.value());
    return item;
}

}  // namespace

namespace {

/// Read once, with its defaults, and checked.
struct ComparisonOptions {
    /// "+", "-" or both, each once.
    std::string signs;
    kit::Range values;
    /// How many rows, drawn as the quiz begins.
    kit::Range rowCounts;
    kit::Range operations;
    /// Signs are written as words rather than symbols.
    bool words;
    Size size;
    std::string leftUnit;
    std::string rightUnit;

    static ComparisonOptions read(const Json& game) {
        std::string signs;
        for (const char sign :
             kit::readModes<char>(game, {"operator", "operation"}, {{"+", '+'}, {"-", '-'}}, kit::mayBeEmpty)) {
            if (signs.find(sign) == std::string::npos) signs += sign;
        }
        if (signs.empty()) signs = "+";
        const bool units = kit::readFlag(game, false, "hien_don_vi");
        // Without a count of rows there is one row, and not none. Signs are written as words with "text", and as
        // symbols with any other word.
        return {.signs = signs,
                .values = kit::readRange(game, {1, 9}, {"operator", "number"}, {0, 999}),
                .rowCounts = kit::readRange(game, {1, 1}, "number_operator", {1, mostRows}),
                .operations = kit::readRange(game, {1, 1}, {"operator", "number_operation"}, {0, mostOperations}),
                .words = kit::readModeOr(game, false, "display", {{"symbol", false}, {"text", true}}, false),
                .size = kit::readSize(game, "size", {260, 130}),
                .leftUnit = units ? kit::readText(game, "", "don_vi_1") : "",
                .rightUnit = units ? kit::readText(game, "", "don_vi_2") : ""};
    }
};

}  // namespace

void Tarn_AdditionThenComparison::initQuiz(kq::db::RunActivity activity) {
    Quiz::initQuiz(std::move(activity));
    const ComparisonOptions options = ComparisonOptions::read(readOptions()["game"]);
    const auto& [signs, values, rowCounts, operations, words, size, leftUnit, rightUnit] = options;
    const int rows = rowCounts.draw();
    // The right side counts ten for one when it is written in centimetres and the left in decimetres.
    const int rightScale = leftUnit == "dm" && rightUnit == "cm" ? 10 : 1;

    // The numbers compared keep as many clear of the ends of the range as there are rows: above its foot where they
    // are added to, below its top where they are taken from. And the signs must write them: with only "+" each number
    // added is at least 1, and with only "-" each taken.
    const bool adds = signs.find('+') != std::string::npos;
    const bool takes = signs.find('-') != std::string::npos;
    int lowest = values.minimum + (adds ? rows : 0);
    int highest = values.maximum - (takes ? rows : 0);
    if (!takes) lowest = std::max(lowest, operations.maximum + 1);
    if (!adds) highest = std::min(highest, values.maximum - operations.maximum);
    const kit::Range compared{lowest, highest};
    math::requireSetup(compared.maximum > compared.minimum, "game.operator.number leaves too few numbers to compare");
    for (int row = 0; row < rows; ++row) {
        const auto relation = static_cast<Relation>(randomInt(0, 2));
        const kit::Numbers two = drawNumbers(compared, 2);
        const auto [smaller, larger] = std::minmax(two[0], two[1]);
        const int left = relation == Relation::equal ? two[0] : relation == Relation::greater ? larger : smaller;
        const int right = relation == Relation::equal ? two[0] : relation == Relation::greater ? smaller : larger;
        const addition::Side leftSide = addition::drawSide(left, operations.draw(), signs, values.maximum);
        const addition::Side rightSide =
            addition::drawSide(right * rightScale, operations.draw(), signs, values.maximum * rightScale);
        Math_Object* leftObject = kit::createText(*this, itemOf(leftSide, leftUnit), size);
        Math_Object* rightObject = kit::createText(*this, itemOf(rightSide, rightUnit), size);
        _rows.emplace_back(leftObject, rightObject);
        _objects.insert(_objects.end(), {leftObject, rightObject});
        _cards.addSlot({size.height, size.height},
                       math::comparison::valueOf(*getOperator(relationSigns[static_cast<int>(relation)])));
    }
    _cards.rules.key = math::comparison::Key::name;
    _cards.rules.endless = true;
    _cards.rules.takesSlotSize = true;
    // Words need a wider tile, and a slot as wide. A language that writes the signs only as signs shows them so.
    const bool written = words && std::ranges::any_of(relationSigns, [](std::string_view sign) {
                             return kit::hasWords(*getOperator(sign));
                         });
    // Words are lettered at 0.35 of the tile's height, on tiles as wide as the widest of them and 40 more.
    Size tileSize{written ? 4 * size.height : size.height, size.height};
    float widest = 0;
    for (const std::string_view sign : relationSigns) {
        Math_Object* tile = createObject(0, TouchPermission::drag, getOperator(sign), objectBG(), tileSize, false);
        tile->useBMFont(fontIndex());
        tile->setValueTextByKey(written ? "name_n" : "name_1");
        if (written) {
            tile->lowerText();
            tile->setValueTextSize(0.35f * size.height);
            widest = std::max(widest, tile->getLabelValue()->getWidth());
        }
        tile->showValueTextWithAnimation();
        _cards.addCard(tile);
    }
    if (written) {
        tileSize.width = widest + 40;
        for (Math_Object* tile : _cards.cards()) {
            tile->setObjectSize(tileSize);
            tile->setValueTextSize(0.35f * size.height);
        }
    }
    for (Math_Slot* slot : _cards.slots()) slot->setSlotSize(tileSize);
    _cards.shuffleCards();
    askAbout();
}

void Tarn_AdditionThenComparison::onStart() {
    quizBegan();
    _cards.showInBar(comparisonBarRatio);
    Rect area = kit::belowQuestion(comparisonBarRatio + 0.03f, 20);
    area.size.height -= 15;
    const float pitch = area.size.height / static_cast<float>(_rows.size());
    Nodes blocks;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const float y = area.maxY() - pitch * (static_cast<float>(i) + 0.5f);
        Math_Slot* slot = _cards.slots()[i];
        const float shrink = std::min(1.f, (pitch - 16) / slot->getHeight());
        slot->setSlotSize(slot->getContentSize() * shrink);
        const float room = 0.5f * (area.size.width - slot->getWidth()) - 40;
        slot->setPosition({area.center().x, y});
        for (Math_Object* side : {_rows[i].first, _rows[i].second}) {
            const float width = std::min(side->getLabelValue()->getWidth(), room);
            if (side->getLabelValue()->getWidth() > room)
                side->setValueTextSize(side->getValueTextSize() * room / side->getLabelValue()->getWidth());
            const float offset = 0.5f * slot->getWidth() + 30 + 0.5f * width;
            side->setPosition({area.center().x + (side == _rows[i].first ? -offset : offset), y});
        }
        blocks.insert(blocks.end(), {_rows[i].first, slot, _rows[i].second});
    }
    addAll(blocks, 1);
    kit::showInTurn(blocks, 0, ShowType::scale, 0.05f);
}
