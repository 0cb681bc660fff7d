/*
 * Draws counts as stacks of marks over a horizontal line, with a red tick and a title for each
 * item. reload() works from the bottom up: the caption's height and the title's height fix the
 * origin of the line, and ticks, titles and marks are all placed from there. The marks are the
 * targets of TappableGraph, so a tap on one and a later updateItem() go through the rows that
 * addMarks() fills.
 */
#include "quiz/framework/widgets/graphs/LinePlot.h"

#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/widgets/WidgetParts.h"
#include "quiz/framework/Math_Pool.h"
#include "quiz/framework/QuizContent.h"

using namespace engine;
using math::common::TouchPermission;

namespace math {
namespace {

constexpr float margin = 40;
constexpr float captionHeight = 60;
constexpr Color tickColor{255, 0, 0};
constexpr Vec2 halfTick{0, 10};

}  // namespace

void LinePlot::reload() {
    const auto [unitWidth, unitHeight] = _itemSize;
    // The titles under the line are larger than a mark, so that each can be told at a glance.
    const Size title{unitWidth + 10, std::max(unitHeight, 0.9f * unitWidth)};
    startDrawing(1, "name_1", title);
    clearTargets();
    // The titles get their final text and font before columnWidth() is asked for a column that
    // holds their labels.
    for (Math_Object* each : _titles) restyleTitle(each);
    const float column = columnWidth(unitWidth + margin);
    const float width = column * getNumberItems();
    const float captionSize = std::max(34.f, smallestText());
    // Room under the titles for the caption, and none without one. A size of 34 needs 59.5 and
    // gets the 60, while a size of 40 gets 70.
    const float lift = _caption.empty() ? 0 : std::max(captionHeight, 1.75f * captionSize);
    const Vec2 origin{margin, titleSize().height + 20 + lift};
    // The extra half unit matches the gap under the first mark: with units 40 high and a cap of 5,
    // the top mark stands at 180 and ends at 220, which is 5.5 units.
    setContentSize({width + 2 * margin + unitWidth, origin.y + (_cap + 0.5f) * unitHeight + 20});

    addSheet();
    addAxis("common/line/plotline.png", origin, width + 1.5f * margin);
    if (!_caption.empty()) widget::addText(*this, _caption, captionSize, {getWidth() / 2, lift / 2}, itemZ);
    auto* ticks = make<DrawNode>();
    addChild(ticks, axisZ + 1);
    for (int index = 0; hasItem(index); ++index) {
        const Vec2 foot = origin + Vec2{margin + (index + 0.5f) * column, 0};
        const Vec2 titleAt = foot - Vec2{0, titleSize().height / 2 + 15};
        backPicture(_titles[index]);
        place(_titles[index], titleAt);
        ticks->drawSegment(foot - halfTick, foot + halfTick, 5, tickColor);
        addMarks(index, foot);
    }
}

/// A title is its picture alone, or, without one, its name in large letters.
void LinePlot::restyleTitle(Math_Object* title) const {
    title->setTouch(TouchPermission::none);
    title->getImage()->setPosition(title->getContentSize().center());
    if (textures::exists(title->getImageSource()->path)) {
        // Without its name under it, the picture fills the title.
        title->getImage()->setContentSize(title->getContentSize());
        return title->setValueText("");
    }
    title->getLabelValue()->setFontSize(std::max(0.9f * _itemSize.height, smallestText()));
    title->setValueTextPosition("middle");
}

void LinePlot::addMarks(int index, Vec2 foot) {
    const int value = getValueOfItem(index);
    // With hints the row has a target for each unit up to the cap, and those past the count start
    // as shadows. Without them it has just the counted marks, so a count that has grown shows only
    // after a reload.
    for (int k = 0; k < (_showsHints ? _cap : value); ++k) {
        Math_Object* mark = Math_Pool::getInstance()->getObject();
        mark->setEnable(index, _showsHints ? TouchPermission::tap : TouchPermission::none,
                        QuizContent::themeImage("common/mark.png"));
        mark->setObjectSize(_itemSize);
        mark->getImage()->setFit(Fit::Contain);
        // The position given to addTarget() is thus the mark's foot, not its centre.
        mark->setAnchorPoint(anchor::bottom);
        switchTarget(mark, k < value);
        addTarget(index, mark, foot + Vec2{0, (k + 0.5f) * _itemSize.height});
    }
}

}  // namespace math
