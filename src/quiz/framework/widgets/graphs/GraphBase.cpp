/*
 * Keeps the items of a graph and the steps that its drawings share. A derived reload calls
 * startDrawing, which clears the node and makes the titles, and then places titles, plates and
 * axes with the helpers here. The titles are clones of the items' objects, held in _titles by item
 * index until the next drawing. fitInto repeats reload with a changed _textScale, which reaches
 * the drawing through smallestText, because larger texts can widen the graph and so shrink its
 * scale again. Changing an item's value touches only _items; the picture follows when the graph is
 * redrawn or the item updated.
 */
#include "quiz/framework/widgets/graphs/GraphBase.h"

#include "core/Palette.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/model/Theme.h"
#include "quiz/content/widgets/BlockPictures.h"
#include "quiz/content/widgets/WidgetParts.h"

using namespace engine;
using math::common::TouchPermission;

namespace math {
namespace {

constexpr float showSeconds = 0.5f;
constexpr float labelMargin = 20;
constexpr float frameMargin = 8;
/// A title's text, in title heights.
constexpr float titleTextShare = 0.275f;
/// The height of a line, in font sizes.
constexpr float lineShare = 1.2f;
/// The longest line of an enlarged name, in font sizes.
constexpr float wrappedEms = 5;

}  // namespace

GraphBase::GraphBase() {
    setAnchorPoint(anchor::center);
}

void GraphBase::addItem(Math_Object* object, int value) {
    _items.push_back({getNumberItems(), object, value});
}

bool GraphBase::removeItem(int index) {
    if (!hasItem(index)) return false;
    _items.erase(_items.begin() + index);
    return true;
}

void GraphBase::changeValueForItem(int index, int value) {
    if (hasItem(index)) _items[index].value = value;
}

GraphBase::GraphItem GraphBase::getMostItem() const {
    // Of several items with the same highest value, the first in the list is given.
    return _items.empty() ? GraphItem{} : *std::ranges::max_element(_items, {}, &GraphItem::value);
}

GraphBase::GraphItem GraphBase::getLeastItem() const {
    return _items.empty() ? GraphItem{} : *std::ranges::min_element(_items, {}, &GraphItem::value);
}

int GraphBase::distanceBetweenTwoItems(int a, int b) const {
    // The result is signed: values 3 and 5 give -2. A 0 can mean equal values or an index without
    // an item.
    return hasItem(a) && hasItem(b) ? _items[a].value - _items[b].value : 0;
}

GraphBase::GraphItems GraphBase::itemsWhere(const std::function<bool(int)>& matches) const {
    GraphItems found = _items;
    std::erase_if(found, [&](const GraphItem& item) { return !matches(item.value); });
    return found;
}

GraphBase::GraphItems GraphBase::getItemsMoreThan(int value, bool orEqual) const {
    return itemsWhere([=](int count) { return count > value || (orEqual && count == value); });
}

GraphBase::GraphItems GraphBase::getItemsLessThan(int value, bool orEqual) const {
    return itemsWhere([=](int count) { return count < value || (orEqual && count == value); });
}

GraphBase::GraphItems GraphBase::getItemsEqual(int value) const {
    return itemsWhere([=](int count) { return count == value; });
}

void GraphBase::enableTouchAll() {
    for (const GraphItem& item : _items) item.object->setTouch(TouchPermission::tap);
}

void GraphBase::disableTouchAll() {
    for (const GraphItem& item : _items) item.object->setTouch(TouchPermission::none);
}

GraphBase::Objects GraphBase::getIconListAtItemIndex(int index) const {
    if (_items.empty()) return {};
    // An index without an item falls back to the last one, so the result is empty only when the
    // graph has no items.
    return {(hasItem(index) ? _items[index] : _items.back()).object};
}

GraphBase::Objects GraphBase::drawnObjects() const {
    Objects objects;
    for (Node* child : getChildren()) {
        if (auto* object = dynamic_cast<Math_Object*>(child)) objects.push_back(object);
    }
    return objects;
}

void GraphBase::show(float delay, ShowType type) {
    if (type == ShowType::scale) {
        // The target scale is read before setScale(0), so a graph that fitInto shrank to 0.8 grows
        // back to 0.8 and not to 1.
        run(sequence(delayFor(delay), spawn(fadeIn(showSeconds / 2), easeBackOut(scaleTo(showSeconds, getScale())))));
        setScale(0);
        return;
    }
    for (Math_Object* object : drawnObjects()) object->onShow(delay, ShowType::fade);
    run(sequence(delayFor(delay), animation::entrance(*this, ShowType::fade, {.plainFade = showSeconds})));
}

void GraphBase::destroy(float delay, ShowType type) {
    if (type != ShowType::scale) {
        type = ShowType::fade;
        for (Math_Object* object : drawnObjects()) object->setDisable(delay, type);
    }
    run(sequence(delayFor(delay), animation::departure(type, {.plainFade = showSeconds}), removeSelf()));
}

Math_Object* GraphBase::copyOfItem(int index) const {
    // The index is not checked here, so the caller must pass one that has an item. Working on a
    // clone leaves the item's object as it is for later drawings.
    Math_Object* copy = _items[index].object->clone();
    copy->removeFromParent();
    copy->getImage()->setFit(Fit::Contain);
    return copy;
}

void GraphBase::writeInInk(Math_Object* object) {
    object->getLabelValue()->setOutline(palette::ink, 0);
    object->getLabelValue()->setTextColor(palette::ink);
}

float GraphBase::smallestText() const {
    // A graph shown at scale 0.5 has to draw its text at twice the size for it to appear at
    // smallestTextSize.
    return palette::smallestTextSize / _textScale;
}

void GraphBase::fitInto(Size room) {
    // Each drawing sizes the texts a little ahead of the scale that the last one fitted at, so that the scale soon
    // holds with the texts large enough.
    constexpr int mostDrawings = 12;
    constexpr float ahead = 0.97f;
    float scale = 1;
    for (int drawing = 0; drawing < mostDrawings; ++drawing) {
        // For a room 600 wide and a drawing 1200 wide the scale is 0.5, so the next drawing sizes
        // its texts for 0.485. If they widen it to 1220, the scale becomes about 0.492, which is
        // no less than 0.485, and the loop ends.
        _textScale = drawing == 0 ? 1 : ahead * scale;
        reload();
        const Size size = getContentSize();
        // An empty drawing would divide by zero below; the scale found so far is kept.
        if (size.width <= 0 || size.height <= 0) break;
        // The 1 keeps a small graph from being enlarged beyond its drawn size.
        scale = std::min({1.f, room.width / size.width, room.height / size.height});
        if (scale >= _textScale) break;
    }
    setScale(scale);
}

void GraphBase::startDrawing(int sizeLevel, std::string_view textKey, std::optional<Size> titleSize) {
    // The titles are children of this node, so the pointers in _titles have to go together with
    // them.
    removeAllChildren();
    _titles.clear();
    const Size given = titleSize.value_or(_itemSize - cellGap);
    const float textHeight = titleSize ? titleSize->height : _itemSize.height;
    for (int index = 0; index < getNumberItems(); ++index) {
        Math_Object* title = copyOfItem(index);
        title->setComparisonValue(sizeLevel);
        title->setObjectSize(given);
        title->setValueTextByKey(textKey);
        title->lowerText();
        title->setValueTextSize(titleTextShare * textHeight);
        _titles.push_back(title);
    }
    // A name that must be larger to be read breaks into lines rather than widen the graph without end. The picture
    // keeps its size and place at the top, and the title grows under it for the taller name.
    const auto hasText = [](const Math_Object* title) { return !title->getValueText().empty(); };
    // The first title's font size stands for all, as the loop above gave each the same text
    // height.
    const float designed = _titles.empty() ? 0 : _titles.front()->getLabelValue()->getFontSize();
    const float fontSize = std::max(designed, smallestText());
    float tallest = lineShare * designed;
    for (const Math_Object* title : _titles) {
        // Where the designed size is large enough, names keep it and tallest stays at one designed
        // line, which makes the growth 0.
        if (!hasText(title) || fontSize <= designed) continue;
        Label* name = title->getLabelValue();
        name->setFontSize(fontSize);
        name->setHAlign(HAlign::Center);
        // At font size 40 a line may be 200 wide even if the title is only 120. Counting the
        // widest word keeps the limit from falling inside a word.
        name->setMaxLineWidth(std::max({given.width, wrappedEms * fontSize, widget::widestWord(*name)}));
        tallest = std::max(tallest, name->getTextSize().height);
    }
    // Every title grows by what the tallest name needs, so they stay equal and a graph can lay
    // them out by the one titleSize().
    const float growth = std::ranges::any_of(_titles, hasText) ? tallest - lineShare * designed : 0;
    _titleSize = given + Size{0, growth};
    // Where the name's line stood, its lines now stand. The name is written no smaller than the app's smallest
    // caption, so it stands at the title's foot and the picture above it, at two thirds: with the name at three
    // tenths and the picture at seven tenths, the name would cross the picture's plate.
    const float nameBottom = 0.17f * textHeight - lineShare * designed / 2;
    for (Math_Object* title : _titles) {
        // The picture's size is read before the title is resized and set again after, so that the
        // growth goes to the name alone.
        const Size picture = title->getImage()->getContentSize();
        title->setObjectSize(_titleSize);
        title->getImage()->setFixedSize(picture);
        title->setValueTextSize(titleTextShare * textHeight);
        // This follows setValueTextSize so that the enlarged font size is the one that stays.
        title->getLabelValue()->setFontSize(fontSize);
        writeInInk(title);
        if (hasText(title)) {
            const float nameHeight = std::max(lineShare * designed, title->getLabelValue()->getTextSize().height);
            title->setTextPosition({_titleSize.width / 2, nameBottom + nameHeight / 2});
            title->getImage()->setPosition({_titleSize.width / 2, 0.66f * given.height + growth});
            // A title that grew for its name lets its picture fill the room above the name.
            const float nameTop = nameBottom + nameHeight;
            const float room = _titleSize.height - nameTop;
            const float side = std::min(0.85f * room, 0.8f * _titleSize.width);
            // With a room of 100 and a title 100 wide the side is min(85, 80) = 80. The picture is
            // changed only if that makes it larger, and is then centred in the room above the
            // name.
            if (growth > 0 && side > picture.height) {
                title->getImage()->setFixedSize({side, side});
                title->getImage()->setPosition({_titleSize.width / 2, nameTop + room / 2});
            }
        }
        title->setTouch(_playsTitleAudio ? TouchPermission::tap : TouchPermission::none);
        title->setTouchCallback(guarded([this](Math_Object* tapped) { onTouchTitle(tapped); }));
    }
}

void GraphBase::dontPlayTitleAudio() {
    // The flag outlasts the present titles: startDrawing reads it for the next ones, while the
    // loop silences those already drawn.
    _playsTitleAudio = false;
    for (Math_Object* title : _titles) title->setTouch(TouchPermission::none);
}

void GraphBase::onTouchTitle(Math_Object* title) {
    // Stopping all titles first keeps a name that is still playing from sounding over the new one.
    for (Math_Object* each : _titles) each->stopAudio();
    if (_playsTitleAudio) title->playAudio("name_1");
}

float GraphBase::columnWidth(float atLeast) const {
    float width = atLeast;
    // The labels must have their final font size by now, so call this after startDrawing. A label
    // 150 wide makes 170 with its margin; without titles the result is atLeast.
    for (const Math_Object* title : _titles) width = std::max(width, title->getLabelValue()->getWidth() + labelMargin);
    return width;
}

void GraphBase::place(Math_Object* object, Vec2 position) {
    object->setPosition(position);
    addChild(object, itemZ);
    object->onShow(0, ShowType::fade);
}

void GraphBase::placeTitleCell(int index, Rect cell) {
    widget::addPlate(*this, "common/frame/square5.png", Rect::around(cell.center(), cell.size - cellGap), cellZ);
    backPicture(_titles[index]);
    place(_titles[index], cell.center());
}

void GraphBase::backPicture(Math_Object* object) {
    ImageView* picture = object->getImage();
    // The plate is a child of the picture, so it moves along with it, and its order of -1 puts it
    // behind. Its size is taken now, so the picture has to have its final size before.
    widget::addPlate(*picture, pictureBacking, Rect({}, picture->getContentSize()).inset(-3), -1);
}

void GraphBase::addSheet() {
    widget::addPlate(*this, "common/objectbg.png", {{}, getContentSize()}, 0);
}

void GraphBase::addFrame() {
    // The negative inset puts the frame 8 units outside the content size, which fitInto measures
    // without it.
    widget::addPlate(*this, "common/frame/square1.png", Rect({}, getContentSize()).inset(-frameMargin), 0);
}

Node* GraphBase::addAxis(std::string_view file, Vec2 origin, float length) {
    auto* axis = make<ImageView>();
    func::setSlicedPicture(axis, themed(file), 0.4f, 0);
    axis->setContentSize({length, axis->getNaturalSize().height});
    // Anchored at its left end, the axis starts at the origin and its length runs on from there.
    axis->setAnchorPoint(anchor::left);
    axis->setPosition(origin);
    addChild(axis, axisZ);
    return axis;
}

}  // namespace math
