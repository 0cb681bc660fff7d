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
    return _items.empty() ? GraphItem{} : *std::ranges::max_element(_items, {}, &GraphItem::value);
}

GraphBase::GraphItem GraphBase::getLeastItem() const {
    return _items.empty() ? GraphItem{} : *std::ranges::min_element(_items, {}, &GraphItem::value);
}

int GraphBase::distanceBetweenTwoItems(int a, int b) const {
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

void GraphBase::enableTouchAll() {
    for (const GraphItem& item : _items) item.object->setTouch(TouchPermission::tap);
}

void GraphBase::disableTouchAll() {
    for (const GraphItem& item : _items) item.object->setTouch(TouchPermission::none);
}

GraphBase::Objects GraphBase::getIconListAtItemIndex(int index) const {
    if (_items.empty()) return {};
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
    Math_Object* copy = _items[index].object->clone();
    copy->removeFromParent();
    copy->getImage()->setFit(Fit::Contain);
    return copy;
}

void GraphBase::writeInInk(Math_Object* object) {
    object->getLabelValue()->setOutline(palette::ink, 0);
    object->getLabelValue()->setTextColor(palette::ink);
}

void GraphBase::startDrawing(int sizeLevel, std::string_view textKey, std::optional<Size> titleSize) {
    removeAllChildren();
    _titles.clear();
    const Size size = titleSize.value_or(_itemSize - cellGap);
    const float textHeight = titleSize ? titleSize->height : _itemSize.height;
    for (int index = 0; index < getNumberItems(); ++index) {
        Math_Object* title = copyOfItem(index);
        title->setComparisonValue(sizeLevel);
        title->setObjectSize(size);
        title->setValueTextByKey(textKey);
        title->lowerText();
        title->setValueTextSize(0.275f * textHeight);
        writeInInk(title);
        if (!title->getValueText().empty()) {
            title->setTextPosition(size.at(0.5f, 0.17f));
            title->getImage()->setPosition(size.at(0.5f, 0.66f));
        }
        title->setTouch(TouchPermission::tap);
        title->setTouchCallback(guarded([this](Math_Object* tapped) { onTouchTitle(tapped); }));
        _titles.push_back(title);
    }
}

void GraphBase::dontPlayTitleAudio() {
    _playsTitleAudio = false;
    for (Math_Object* title : _titles) title->setTouch(TouchPermission::none);
}

void GraphBase::onTouchTitle(Math_Object* title) {
    for (Math_Object* each : _titles) each->stopAudio();
    if (_playsTitleAudio) title->playAudio("name_1");
}

float GraphBase::columnWidth(float atLeast) const {
    float width = atLeast;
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
    place(_titles[index], cell.center());
}

void GraphBase::addSheet() {
    widget::addPlate(*this, "common/objectbg.png", {{}, getContentSize()}, 0);
}

void GraphBase::addFrame() {
    widget::addPlate(*this, "common/frame/square1.png", Rect({}, getContentSize()).inset(-frameMargin), 0);
}

Node* GraphBase::addAxis(std::string_view file, Vec2 origin, float length) {
    auto* axis = make<ImageView>();
    func::setSlicedPicture(axis, themed(file), 0.4f, 0);
    axis->setContentSize({length, axis->getNaturalSize().height});
    axis->setAnchorPoint(anchor::left);
    axis->setPosition(origin);
    addChild(axis, axisZ);
    return axis;
}

}  // namespace math
