#include "quiz/kit/ColumnSum.h"

#include "engine/Engine.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/kit/NamedCells.h"
#include "quiz/kit/NumberSentence.h"

using namespace engine;

namespace kit {
namespace {

constexpr float columnGap = 10;
constexpr float rowGap = 30;
constexpr float lineWidth = 4;
constexpr float headingFontSize = 30;
constexpr float headingHeight = 56;
/// On screen no heading is smaller than this, a little above the app's smallest caption.
constexpr float smallestHeading = 24;
/// Between the digits of a table's columns, however narrow its headings are, as in a table headed by longer words.
constexpr float headedDigitGap = 40;

/// Lets the nodes grow from nothing about that point after half a second, with a back-out ease, as one picture does:
/// each moves out from the point as it grows, and fades in on the way.
void popAbout(const Nodes& nodes, Vec2 middle) {
    constexpr float delay = 0.5f;
    constexpr float seconds = 0.5f;
    for (Node* node : nodes) {
        const Vec2 position = node->getPosition();
        const float scale = node->getScale();
        node->setPosition(middle);
        node->setScale(0);
        node->setOpacity(0);
        node->run(sequence(delayFor(delay), spawn(easeBackOut(moveTo(seconds, position)),
                                                  easeBackOut(scaleTo(seconds, scale)), fadeIn(seconds / 2))));
    }
}

}  // namespace

void ColumnSum::build(const Numbers& operands, int result, std::string_view sign, Size digitSize, std::size_t columns) {
    _digitSize = digitSize;
    _columns = columns;
    Numbers numbers = operands;
    numbers.push_back(result);
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const int number = numbers[index];
        Quiz::Objects& row = _rows.emplace_back();
        const std::vector<int> digits = number == 0 ? std::vector<int>{0} : QuizNumbers::splitNumber(number);
        for (const int digit : digits) row.push_back(_quiz.createNumberLabel(digit, digitSize));
    }
    for (auto digit = _rows.back().rbegin(); digit != _rows.back().rend(); ++digit) {
        _slots.push_back(Quiz::createSlot(static_cast<int>(_slots.size()), digitSize, (*digit)->getComparisonValue()));
        (*digit)->setValueText("");
    }
    _sign = createText(_quiz, Sentence().sign(sign).item(), digitSize);
}

void ColumnSum::setUnit(const math::ImageRef& picture) {
    _units.clear();
    for (std::size_t row = 0; row < _rows.size(); ++row)
        _units.push_back(Quiz::createObject(10, Quiz::TouchPermission::none, picture, nullptr, _digitSize * 0.75f));
}

void ColumnSum::show(Rect area) {
    std::size_t columns = _columns;
    for (const Quiz::Objects& row : _rows) columns = std::max(columns, row.size());
    std::vector<Label*> headings;
    if (_headed) {
        for (const math::ImageRef& place : placeHeadings(static_cast<int>(columns)))
            headings.push_back(math::text::makeCaption(headingFontSize, place->getText("name_1")));
    }
    // A table drawn small keeps its headings readable: they grow against the scale, and the columns widen for them.
    Size pitch;
    float headingRow = 0;
    float unitColumn = 0;
    Size natural;
    float scale = 1;
    // Where the width is what limits the table, wider columns shrink it again: a few passes come close enough.
    float headingFont = headingFontSize;
    for (int pass = 0; pass < 4; ++pass) {
        float headingWidth = 0;
        for (Label* heading : headings) {
            math::text::setCaptionSize(heading, headingFont);
            headingWidth = std::max(headingWidth, heading->getWidth());
        }
        // The sign has a column of its own, left of the widest operand.
        const float digitColumn = headings.empty() ? _digitSize.width : _digitSize.width + headedDigitGap;
        pitch = {std::max(digitColumn, headingWidth + 2 * columnGap) + columnGap, _digitSize.height + rowGap};
        headingRow = headings.empty() ? 0 : headingHeight * headingFont / headingFontSize;
        // A unit takes a column on the right.
        unitColumn = _units.empty() ? 0 : pitch.width;
        natural = {pitch.width * static_cast<float>(columns + 1) + unitColumn,
                   pitch.height * static_cast<float>(_rows.size()) + rowGap + headingRow};
        scale = std::min({1.f, area.size.width / natural.width, area.size.height / natural.height});
        if (headings.empty() || headingFont * scale >= smallestHeading - 0.5f) break;
        headingFont = smallestHeading / scale;
    }
    const Vec2 ones{area.center().x + (0.5f * (natural.width - pitch.width) - unitColumn) * scale,
                    area.center().y + (0.5f * (natural.height - pitch.height) - headingRow) * scale};
    const auto place = [&](std::size_t row, std::size_t fromRight) {
        const float below = row + 1 == _rows.size() ? rowGap : 0;
        return ones -
               Vec2{pitch.width * static_cast<float>(fromRight), pitch.height * static_cast<float>(row) + below} *
                   scale;
    };
    Nodes blocks;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const std::size_t count = _rows[i].size();
        for (std::size_t j = 0; j < count; ++j) {
            _rows[i][j]->setScale(scale);
            _rows[i][j]->setPosition(place(i, count - 1 - j));
            blocks.push_back(_rows[i][j]);
        }
    }
    for (std::size_t k = 0; k < _slots.size(); ++k) {
        _slots[k]->setScale(scale);
        _slots[k]->setPosition(place(_rows.size() - 1, k));
        blocks.push_back(_slots[k]);
    }
    for (std::size_t i = 0; i < _units.size(); ++i) {
        _units[i]->setScale(scale);
        // A digit's width right of the row's ones.
        _units[i]->setPosition(place(i, 0) + Vec2{_digitSize.width * scale, 0});
        blocks.push_back(_units[i]);
    }
    _sign->setScale(scale);
    _sign->setPosition(place(_rows.size() - 2, columns));
    blocks.push_back(_sign);
    _quiz.addAll(blocks, 1);
    // What is drawn about the blocks, which fades in after them.
    Nodes scenery;

    // The line under the operands, and a thin one between each two columns.
    auto* lines = make<DrawNode>();
    const float left = place(0, columns).x - 0.5f * pitch.width * scale;
    const float right = ones.x + 0.5f * pitch.width * scale;
    const float lineY = place(_rows.size() - 2, 0).y - 0.5f * (pitch.height + 0.5f * rowGap) * scale;
    lines->drawLine({left, lineY}, {right, lineY}, lineWidth, math::text::darkBlue);
    const float top = ones.y + (0.5f * pitch.height + headingRow) * scale;
    const float bottom = place(_rows.size() - 1, 0).y - 0.5f * pitch.height * scale;
    for (std::size_t i = 0; i < columns; ++i) {
        const float x = ones.x - (static_cast<float>(i) + 0.5f) * pitch.width * scale;
        if (!_dividedByPictures) {
            lines->drawLine({x, top}, {x, bottom}, 1.5f, math::text::darkBlue.withAlpha(90));
            continue;
        }
        auto* divider = make<ImageView>(Quiz::getUIPath("common/line/line_1.png"));
        divider->setFixedSize({divider->getWidth(), top - bottom});
        _quiz.addScenery(divider, {x, 0.5f * (top + bottom)}, 1);
        scenery.push_back(divider);
    }
    for (std::size_t i = 0; i < headings.size(); ++i) {
        headings[i]->setScale(scale);
        const Vec2 column = place(0, headings.size() - 1 - i);
        _quiz.addScenery(headings[i], {column.x, top - 0.5f * headingRow * scale}, 2);
        scenery.push_back(headings[i]);
    }
    _quiz.addScenery(lines, {}, 0);
    scenery.push_back(lines);
    const Vec2 middle{0.5f * (left + right), 0.5f * (top + bottom)};
    ImageView* plate = nullptr;
    if (_plated) {
        plate = make<ImageView>(Quiz::getUIPath("common/groupbg.png"));
        plate->setSliced(true);
        plate->setContentSize(Size{right - left + 40, top - bottom + 40});
        _quiz.addScenery(plate, middle, -1);
    }
    _scenery = scenery;
    if (plate) _scenery.push_back(plate);
    if (_popsWhole) {
        if (plate) blocks.push_back(plate);
        blocks.insert(blocks.end(), scenery.begin(), scenery.end());
        return popAbout(blocks, middle);
    }
    showInTurn(blocks, 0, ObjectShowType::scale, 0.05f);
    for (Node* node : scenery) fadeInAfter(node, 0.3f, 0.5f);
    if (plate) fadeInAfter(plate, 0, 0.5f);
}

void ColumnSum::hide() {
    if (_staying) {
        for (Node* node : _scenery) _quiz.keepToTheEnd(node);
        return;
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        Nodes row = _rows[i];
        if (i < _units.size()) row.push_back(_units[i]);
        if (i + 2 == _rows.size()) row.push_back(_sign);
        if (i + 1 == _rows.size()) row.insert(row.end(), _slots.begin(), _slots.end());
        hideInTurn(row, exit.delay + exit.gap.value_or(0) * static_cast<float>(i), exit.type, 0);
    }
}

}  // namespace kit
