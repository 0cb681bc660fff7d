/*
 * Builds a panel of three stacked plates and lays two numbers on it as hundreds, tens and ones.
 * The two numbers set the number of rows in each band, the rows set the height of the middle
 * plate, and the other places are counted from that height. The build comes first: the sentence,
 * the slots, the extent and the entrance use the nodes that it makes. Blocks and sentence are
 * children of the middle plate, so they move with it when the foot changes its height and the
 * plates are stacked anew.
 */
#include "quiz/kit/HundredTable.h"

#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace kit {
namespace {

// Used both to count the rows and to place the squares; the two must agree, or squares would leave
// their band.
constexpr int hundredsAcross = 3;
constexpr int rowOfTen = 10;
constexpr Size hundredSize{100, 100};
constexpr Size tenSize{25, 100};
constexpr Size oneSize{30, 30};
// A rod is 25 wide in a cell of 30, which leaves a gap of 5 between rods.
constexpr Size tenCell{30, 100};
constexpr Size sentenceSize{100, 100};
constexpr float fadeSeconds = 0.25f;
/// The panels overlap, so that no seam shows between them.
constexpr float overlap = 2;

}  // namespace

int TableBand::rowsFor(int number) {
    // Only the hundreds digit counts: 1234 has 2 hundreds and takes one row, 450 has 4 and takes
    // (4 + 2) / 3 = 2 rows.
    const int hundreds = number / 100 % 10;
    return hundreds == 0 ? 1 : (hundreds + hundredsAcross - 1) / hundredsAcross;
}

float HundredTable::middleHeight() const {
    // For 345 and 120, with one row each, this is 100 * 2 + 30 + 10 = 240.
    return band * static_cast<float>(TableBand::rowsFor(_first) + TableBand::rowsFor(_second)) + gap + 2 * edge;
}

void HundredTable::build(int first, int second) {
    // Stored before any plate is made, because middleHeight reads them.
    _first = first;
    _second = second;
    _table = make<Layout>();
    Node& table = *_table;
    _table->setAnchorPoint(anchor::center);
    _foot = math::widget::addPlate(table, "gameui/table/bottom.png", {{0, 0}, {width, footHeight}}, 0);
    _middle = math::widget::addPlate(table, "gameui/table/middle.png", {{0, 0}, {width, middleHeight()}}, 1);
    _title = math::widget::addPlate(table, "gameui/table/title.png", {{0, 0}, {width, titleHeight}}, 0);
    stack();

    // Ones, tens, hundreds: the bindings below rely on this order, and `_objects` receives the
    // blocks in it.
    const auto blocksOf = [this](int number) {
        return std::array{addBlocks(number % 10, "common/block/1.png", oneSize),
                          addBlocks(number / 10 % 10, "common/block/10.png", tenSize),
                          addBlocks(number / 100 % 10, "common/block/100.png", hundredSize)};
    };
    const auto [firstOnes, firstTens, firstHundreds] = blocksOf(first);
    const auto [secondOnes, secondTens, secondHundreds] = blocksOf(second);
    const float top = middleHeight() - edge;
    const auto r1 = static_cast<float>(TableBand::rowsFor(first));
    const auto r2 = static_cast<float>(TableBand::rowsFor(second));
    // This always comes out at `edge`, since the middle plate is exactly as high as both bands,
    // the gap and the two edges.
    const float lowerBand = top - band * (r1 + r2) - gap;
    place(firstHundreds, hundredsAcross, TableBand::rowsFor(first), {edge, top - band * r1}, hundredSize, true);
    place(secondHundreds, hundredsAcross, TableBand::rowsFor(second), {edge, lowerBand}, hundredSize, true);
    // The first number's tens and ones stand level with its top row of hundreds, the second's with
    // its bottom row.
    place(firstTens, rowOfTen, 1, {width / 3 + 20, top - band}, tenCell, true);
    place(secondTens, rowOfTen, 1, {width / 3 + 20, lowerBand}, tenCell, true);
    place(firstOnes, rowOfTen, 1, {2 * width / 3 + 30, top - band}, oneSize, false);
    place(secondOnes, rowOfTen, 1, {2 * width / 3 + 30, lowerBand + 10}, oneSize, false);
}

Quiz::Objects HundredTable::addBlocks(int count, const std::string& picture, Size size) {
    Quiz::Objects blocks;
    for (int i = 0; i < count; ++i) {
        Math_Object* block =
            Quiz::createObject(0, Quiz::TouchPermission::none, Quiz::themeImage(picture), nullptr, size);
        blocks.push_back(block);
        _objects.push_back(block);
    }
    return blocks;
}

// `origin` is the bottom left corner of the group's space. With three columns, block 4 falls in
// column 1 of row 1; with two rows of 100 filled downward, its centre is at 200 - 50 - 100 = 50
// above the origin.
void HundredTable::place(const Quiz::Objects& group, int columns, int rows, Vec2 origin, Size cell, bool downward) {
    for (int k = 0; k < std::ssize(group); ++k) {
        const auto column = static_cast<float>(k % columns);
        const auto row = static_cast<float>(k / columns);
        const float y = downward
                            ? origin.y + cell.height * static_cast<float>(rows) - cell.height / 2 - cell.height * row
                            : origin.y + cell.height / 2 + cell.height * row;
        group[k]->setPosition({origin.x + cell.width * column + cell.width / 2, y});
        _middle->addChild(group[k], 2);
    }
}

void HundredTable::stack() {
    // The foot stands at the bottom, and the middle and the title on it; the blocks ride on the middle.
    const float foot = _foot->getContentSize().height;
    _foot->setPosition({width / 2, foot / 2});
    // Positions are centres. With a foot of 61 the middle begins at 59, two units under the foot's
    // top edge, and the title overlaps the middle by as much.
    _middle->setPosition({width / 2, foot - overlap + middleHeight() / 2});
    _title->setPosition({width / 2, foot - 2 * overlap + middleHeight() + titleHeight / 2});
    _table->setContentSize({width, foot - 2 * overlap + middleHeight() + titleHeight});
}

void HundredTable::showSentence(const std::string& sign) {
    const auto r1 = static_cast<float>(TableBand::rowsFor(_first));
    const auto r2 = static_cast<float>(TableBand::rowsFor(_second));
    const float top = middleHeight();
    const std::pair<math::ImageRef, float> pieces[]{
        {Sentence().number(_first).item(), top - band / 2 * r1},
        {Sentence().number(_second).item(), top - band * r1 - gap - band / 2 * r2},
        {Sentence().sign(sign).item(), top - band * r1 - gap / 2},
    };
    // The middle's own space is its size's, from its bottom left corner.
    for (const auto& [item, y] : pieces) {
        // Appended after the blocks, at a negative x; extent recognises the sentence by just that.
        Math_Object* piece = createText(_quiz, item, sentenceSize);
        piece->setPosition({-sentenceOffset, y});
        _middle->addChild(piece, 10);
        _objects.push_back(piece);
    }
}

void HundredTable::setShowSlots(bool withSlots) {
    _foot->setContentSize({width, withSlots ? footWithSlots : footHeight});
    // The foot's height has changed, so everything that stands on it has to be placed again.
    stack();
}

std::vector<Vec2> HundredTable::slotPlaces() const {
    // Half the foot's present height: 60 with slots, 30.5 without. The x values are the middles of
    // the three columns, 155 for the hundreds, and must follow the origins used in build.
    const float y = _foot->getContentSize().height / 2;
    return {{edge + hundredSize.width * hundredsAcross / 2, y},
            {width / 3 + 20 + tenCell.width * rowOfTen / 2, y},
            {2 * width / 3 + 30 + oneSize.width * rowOfTen / 2, y}};
}

Rect HundredTable::extent() const {
    const bool hasSentence =
        std::ssize(_objects) > 0 && _objects.back()->getParent() == _middle && _objects.back()->getPosition().x < 0;
    // The sentence reaches to -75 - 50 = -125, which makes the box 1125 wide.
    const float left = hasSentence ? -sentenceOffset - sentenceSize.width / 2 : 0;
    return {{left, 0}, {width - left, _table->getContentSize().height}};
}

void HundredTable::show(float delay) {
    _table->setOpacity(0);
    _table->run(sequence(delayFor(delay), fadeIn(fadeSeconds)));
    for (Math_Object* object : _objects) object->onShow(delay, Quiz::ShowType::scale);
}

void HundredTable::hideAfter(float delay) {
    // Before build there is nothing to take away, so hiding is allowed then.
    if (!_table) return;
    for (Math_Object* object : _objects) object->setDisable(0, Quiz::ShowType::scale);
    _table->run(sequence(delayFor(delay), removeSelf()));
}

}  // namespace kit
