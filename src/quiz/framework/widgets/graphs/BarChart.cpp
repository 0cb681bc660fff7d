/*
 * Draws the items of its base as bars: reload has startDrawing clear the node and make the titles,
 * works out the origin from their size, and then places axes, scale and bars. A bar's height is
 * its item's value times _itemSize.height, and it is set through setBarHeight both at once and in
 * the animation of updateItem. _bars follows the items by index and is rebuilt by each reload.
 * Touch cells are laid later, by enableTouchAll, over bars that are already drawn.
 */
#include "quiz/framework/widgets/graphs/BarChart.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/draw/DrawNode.h"
#include "engine/widgets/ImageView.h"
#include "engine/widgets/Text.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/framework/Math_Pool.h"
#include "quiz/framework/QuizContent.h"

using namespace engine;

namespace math {
namespace {

constexpr std::array barColors{"green", "yellow", "orange"};
constexpr Color scaleColor{28, 57, 20};
constexpr Color gridColor{166, 166, 166};
constexpr std::string_view arrowPicture = "common/line/arrow_green.png";

}  // namespace

// The colour is picked here and not in reload, so that repeated drawings, as in fitInto, keep it.
BarChart::BarChart() : _barPicture(fmt::format("common/frame/cell_{}.png", pickOne(barColors))) {}

void BarChart::reload() {
    const auto [unitWidth, unitHeight] = _itemSize;
    // The titles under the bars are larger than a unit of count, so that each kind can be told at a glance.
    const Size title{unitWidth + 30, std::max(unitHeight, 0.9f * unitWidth)};
    startDrawing(1, "name_1", title);
    // startDrawing has removed the children that _bars points to. Emptying _targets lets the next
    // enableTouchAll lay new cells.
    _targets.clear();
    _bars.clear();
    // This measures the labels of the titles, so it has to follow startDrawing.
    const float column = columnWidth(title.width + 20);
    const float width = column * getNumberItems();
    const float numberSize = std::max(32.f, smallestText());
    // The numbers of the scale stand left of the axis, as wide as the largest.
    const float numbersWidth = 0.6f * numberSize * std::to_string(_cap).size() + 20;
    const Vec2 origin{std::max(unitWidth, numbersWidth + 10), titleSize().height + 20};
    setContentSize({origin.x + width + 50, origin.y + (_cap + 0.5f) * unitHeight + 30});

    addSheet();
    // Both axes are made level from the origin; the turn stands this one upright.
    addAxis(arrowPicture, origin, (_cap + 0.5f) * unitHeight)->setRotation(-90);
    addAxis(arrowPicture, origin, width + 25);
    drawScale(origin, width, numberSize);
    for (int index = 0; hasItem(index); ++index) {
        const float x = origin.x + (index + 0.5f) * column;
        const Vec2 titleAt{x, origin.y / 2};
        backPicture(_titles[index]);
        place(_titles[index], titleAt);
        Node* bar = widget::addPlate(*this, _barPicture, {x, origin.y, 0, 0}, itemZ);
        bar->setName("bar");
        // With its anchor at the bottom, a bar grows upwards from the axis when only its content
        // size changes.
        bar->setAnchorPoint(anchor::bottom);
        _bars.push_back(bar);
        setBarHeight(index, getValueOfItem(index));
    }
}

void BarChart::drawScale(Vec2 origin, float width, float numberSize) {
    auto* grid = make<DrawNode>();
    addChild(grid, axisZ + 1);
    // Where the numbers are too large to stand at every count with room between them, they stand at every second
    // or fifth.
    constexpr float numberRoom = 1.4f;
    int step = 1;
    // At size 32 a number needs 44.8 units. A unit height of 30 moves the step to 2 and stays
    // there, as 60 is enough; a height of 20 goes on to 5, as 40 is too little.
    for (const int each : {2, 5}) {
        if (step * _itemSize.height < numberRoom * numberSize) step = each;
    }
    for (int count = 0; count <= _cap; ++count) {
        const Vec2 mark = origin + Vec2{0, count * _itemSize.height};
        if (count > 0) grid->drawSegment(mark, mark + Vec2{width, 0}, 1, gridColor);
        grid->drawDot(mark, 6, scaleColor);
        // Lines and dots are drawn at every count; only the numbers are thinned out.
        if (count % step != 0) continue;
        Text* number = widget::addText(*this, std::to_string(count), numberSize, mark - Vec2{20, 0}, itemZ);
        number->setAnchorPoint(anchor::right);
        number->setTextColor(scaleColor);
    }
}

void BarChart::enableTouchAll() {
    // Cells are laid only when there are none yet and reload has drawn a bar for each item, since
    // addTouchCells reads the bars' positions.
    if (_targets.empty() && _bars.size() == _items.size()) addTouchCells();
    TappableGraph::enableTouchAll();
}

void BarChart::addTouchCells() {
    clearTargets();
    for (int index = 0; hasItem(index); ++index) {
        setBarHeight(index, 0);
        for (int k = 0; k < _cap; ++k) {
            Math_Object* cell = Math_Pool::getInstance()->getObject();
            cell->setEnable(index, common::TouchPermission::tap, QuizContent::themeImage(_barPicture));
            cell->setObjectSize(_itemSize + Size{16, 0});
            cell->setImageVisible(false);
            // A bar's position is its foot, so with a unit height of 40 the cells are centred 20,
            // 60, 100 and so on above the axis.
            addTarget(index, cell, _bars[index]->getPosition() + Vec2{0, (k + 0.5f) * _itemSize.height});
        }
    }
}

void BarChart::setBarHeight(int index, float units) {
    _bars[index]->setContentSize({_itemSize.width, _itemSize.height * std::max(units, 0.f)});
}

void BarChart::updateItem(int index) {
    if (index < 0 || index >= std::ssize(_bars)) return;
    Node* bar = _bars[index];
    const float value = getValueOfItem(index);
    // A tween still running would go on writing its own heights over the new one.
    bar->stopAllActions();
    if (_animationMode == AnimationMode::AtOnce) return setBarHeight(index, value);

    // Without a unit height the present height cannot be turned into units, so the bar then starts
    // from 0.
    const bool goesOn = _animationMode == AnimationMode::FromCurrent && _itemSize.height > 0;
    const float from = goesOn ? bar->getHeight() / _itemSize.height : 0;
    // The time grows with the distance, so bars move at one speed: from 3 to 7 takes four times
    // unitSeconds.
    bar->run(tween(std::abs(value - from) * unitSeconds, from, value,
                   [this, index](float units) { setBarHeight(index, units); }));
}

}  // namespace math
