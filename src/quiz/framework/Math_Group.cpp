/*
 * Holds objects in numbered cells with a parallel list of positions, and lets a quiz drop them in,
 * take them out and compare them. When isFree() holds, removal closes the gap and new cells are
 * appended; otherwise the cells are fixed places and a null marks an empty one. Both ways of
 * adding find a cell through takeCell or appendCell, which keep an object's index in _cells equal
 * to that of its place in _positions. The group also remembers a first object, with which others
 * can be compared.
 */
#include "quiz/framework/Math_Group.h"

#include "engine/Engine.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/geometry/Shape2DHitUtility.h"
#include "quiz/content/model/Image.h"
#include "quiz/content/widgets/BlockText.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/Math_Object.h"

using namespace engine;

namespace {

constexpr int groupTag = 2002;

}  // namespace

Math_Group::Math_Group()
    : Math_Block("mathcore/math_group.csb", "Math_Group", groupTag),
      _background(need<ImageView>("background")),
      _foreground(need<ImageView>("foreground")),
      _hitShape(need<ImageView>("check_touch")),
      _namePlate(need<ImageView>("name_frame")),
      _icon(need<ImageView>("icon")),
      _nameText(math::text::makeCaption(nameFontSize)),
      _valueText(math::text::makeCaption(48)),
      _panel(need<Node>("panel")),
      _button(need<Widget>("button")) {
    _namePlate->addChild(_nameText);
    _valueText->setVisible(false);
    addChild(_valueText, 1);
    _button->onClick([this] { onTouchOnGroup(); });
}

void Math_Group::setEnable(int id, const Objects& objects, int capacity) {
    _enabled = true;
    _id = id;
    _capacity = capacity;
    _type = GroupType::custom;
    _hitShapeSource = nullptr;
    _tapped = {};
    _cells.clear();
    // Nulls and repeated objects are skipped, so the cells start without gaps and an object never
    // holds two of them.
    for (Math_Object* object : objects) {
        if (!object || hasObject(object)) continue;
        object->addToGroup(object->getID(), this, id);
        _cells.push_back(object);
    }
    _first = getFront();
    for (Node* part :
         std::initializer_list<Node*>{_namePlate, _valueText, _button, _background, _foreground, _hitShape}) {
        part->setVisible(false);
    }
}

void Math_Group::setSuperNode(Node* node) {
    for (Math_Object* object : getListActive()) object->setSuperNode(node);
}

void Math_Group::onShow(float delay, ShowType type, ShowType objectType) {
    playEntrance(delay, type, {.plainFade = 0.3f});
    // The list is read when the timer fires, not when onShow is called, so objects added or
    // removed in the meantime are respected.
    _objectsEntering.after(delay + 0.5f, [this, objectType] {
        const Objects objects = getListActive();
        const std::vector<float> waves = math::animation::waveDelays(objects.size());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            _panel->addChild(objects[i], 2);
            objects[i]->onShow(waves[i], objectType);
        }
    });
}

void Math_Group::onHide(float delay, ShowType type, ShowType objectType) {
    // Without this, a group hidden soon after onShow would still bring its objects in while it
    // leaves.
    _objectsEntering.cancel();
    const Objects objects = getListActive();
    const std::vector<float> waves = math::animation::waveDelays(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) objects[i]->onHide(delay + waves[i], objectType);
    // The last wave starts at most 0.4 s after the delay, so every object has begun to leave
    // before the group follows at 0.5 s. The cells are emptied only when the group's own motion is
    // over.
    playExit(delay + 0.5f, type, {}, [this] {
        _panel->removeAllChildren();
        _cells.clear();
        _positions.clear();
        _frames.clear();
    });
}

void Math_Group::setDisable(float delay, ShowType type, ShowType objectType) {
    _enabled = false;
    if (getParent()) onHide(delay, type, objectType);
}

bool Math_Group::addObject(Math_Object* object, Vec2 worldPoint, bool atPoint) {
    const Vec2 point = convertToGroupPosition(worldPoint);
    // An object that already belongs here keeps its cell and just flies back to it, even when the
    // group is full.
    int cell = getIndexOfObject(object);
    if (cell < 0) {
        if (isFull()) {
            onFullWarning();
            return false;
        }
        if (isEmpty()) _first = object;
        cell = takeCell(point, atPoint);
        _cells[cell] = object;
    }
    const Vec2 target = cell < std::ssize(_positions) ? _positions[cell] : point;
    // The flight time follows the distance but stays between 0.1 and 0.3 s. A free group that
    // takes the object at the point itself needs no flight.
    const float seconds = std::clamp(target.distanceTo(point) / Math_Object::flightSpeed, 0.1f, 0.3f);
    object->dropInto(_panel, target, isFree() && atPoint ? 0 : seconds);
    return true;
}

/// The index of an empty cell, in a group that is not full.
int Math_Group::takeCell(Vec2 point, bool atPoint) {
    const int held = static_cast<int>(_cells.size());
    if (isFree() && (atPoint || held >= std::ssize(_positions))) return appendCell(point);

    int best = -1;
    for (int i = 0; i < std::ssize(_positions); ++i) {
        if (i < held && _cells[i]) continue;
        // With atPoint the first empty cell wins; otherwise the nearest one does.
        if (best < 0 || (!atPoint && _positions[i].distanceTo(point) < _positions[best].distanceTo(point))) best = i;
    }
    if (!isFree()) return best;
    // Positions from index held onwards are unused, so the chosen one is swapped to the front of
    // them to match the cell appended next. With two objects on A and B and the nearest place D,
    // the list A B C D becomes A B D C.
    std::swap(_positions[held], _positions[best]);
    _cells.push_back(nullptr);
    return held;
}

int Math_Group::appendCell(Vec2 position) {
    const std::size_t cell = _cells.size();
    // Pads the list when there are fewer positions than cells, so that the insertion below lands
    // at the new cell's index. Unused positions behind it move up by one.
    _positions.resize(std::max(_positions.size(), cell));
    _positions.insert(_positions.begin() + cell, position);
    _cells.push_back(nullptr);
    return static_cast<int>(cell);
}

void Math_Group::addObject(Math_Object* object) {
    if (hasObject(object)) return;
    if (isEmpty()) _first = object;
    const Vec2 position = convertToGroupPosition(object->getWorldPosition());
    // An object that has come back to an empty cell takes it again.
    constexpr float sameSpot = 10;
    for (int i = 0; i < std::ssize(_positions); ++i) {
        const bool taken = i < std::ssize(_cells) && _cells[i];
        if (taken || _positions[i].distanceTo(position) >= sameSpot) continue;
        // The cell is asked for again instead of using i, because in a free group takeCell
        // reorders the positions and the object's index becomes the number already held.
        const int cell = takeCell(position, false);
        _cells[cell] = object;
        return;
    }
    const int cell = appendCell(position);
    _cells[cell] = object;
}

bool Math_Group::removeObject(Math_Object* object) {
    const int cell = getIndexOfObject(object);
    if (cell < 0) return false;
    object->leaveParent();
    _cells[cell] = nullptr;
    if (isFree()) {
        // Cell and position must move together. Removing the first of two objects on the places A
        // B C D leaves B C D A, so the other object keeps B and A becomes available again.
        _cells.erase(_cells.begin() + cell);
        if (cell < std::ssize(_positions))
            std::rotate(_positions.begin() + cell, _positions.begin() + cell + 1, _positions.end());
    }
    if (object == _first) _first = getFront();
    return true;
}

Math_Object* Math_Group::popBackObject() {
    // On an empty group the index is -1, which yields null; removeObject ignores that and null is
    // returned.
    Math_Object* last = getObjectAtIndex(getNumberObjects() - 1);
    removeObject(last);
    return last;
}

// Returns a copy without the gaps. Indices into it count objects, not cells: with the cells A,
// null, B, getObjectAtIndex(1) is B while getIndexOfObject(B) is 2.
Math_Group::Objects Math_Group::getListActive() const {
    Objects objects = _cells;
    std::erase(objects, nullptr);
    return objects;
}

Math_Object* Math_Group::getObjectAtIndex(int index) const {
    const Objects objects = getListActive();
    return index >= 0 && index < std::ssize(objects) ? objects[index] : nullptr;
}

int Math_Group::getIndexOfObject(const Math_Object* object) const {
    const auto cell = std::ranges::find(_cells, object);
    // The null test keeps a null argument from matching an empty cell.
    return object && cell != _cells.end() ? static_cast<int>(cell - _cells.begin()) : -1;
}

bool Math_Group::isFull() const {
    if (isFree()) return std::ssize(_cells) >= _capacity;
    // Only cells that have a position count as room, so a group of fixed places without any
    // positions is full.
    const auto placed = _cells.begin() + std::min(_cells.size(), _positions.size());
    return std::find(_cells.begin(), placed, nullptr) == placed;
}

void Math_Group::removeAllObjects() {
    for (Math_Object* object : getListActive()) object->leaveParent();
    // Fixed places stay as empty cells, while a free group drops its cells.
    _cells.assign(isFree() ? 0 : _cells.size(), nullptr);
    _first = nullptr;
}

void Math_Group::lockAllItem() {
    for (Math_Object* object : getListActive()) object->setLocked(true);
}

void Math_Group::unlockAllItem() {
    for (Math_Object* object : getListActive()) object->setLocked(false);
}

void Math_Group::onFullWarning() {
    for (Math_Object* object : getListActive()) {
        // Every object pulses around the front one's scale and ends at it: at 0.8 it grows to 0.88
        // and returns, twice, in 0.2 s.
        const float scale = getFront()->getScale();
        object->run(repeat(sequence(scaleTo(0.05f, scale * 1.1f), scaleTo(0.05f, scale)), 2));
    }
}

void Math_Group::enableToch(GroupCallback tapped) {
    _button->setVisible(true);
    _tapped = std::move(tapped);
}

void Math_Group::onTouchOnGroup() {
    // The callback is copied first because it may call enableToch or setEnable, which would
    // replace the function while it runs.
    if (const GroupCallback tapped = _tapped) tapped(this);
}

bool Math_Group::isTouchOnGroup(Vec2 point) const {
    const Rect box = getBoundingBox();
    if (_hitShapeSource) return Shape2DHitUtility::touchOnImage(_hitShapeSource->path, box.size, point - box.origin);
    // Without a shape the box is shrunk about its centre by half an object: a 300 wide box with
    // 100 wide objects accepts the middle 250.
    return Rect::around(box.center(), box.size - _objectSize / 2).contains(point);
}

void Math_Group::setCheckTouchImage(ImageRef shape) {
    if (!shape) return;
    _type = GroupType::custom;
    std::erase(_cells, nullptr);
    _hitShape->setPicture(shape->path);
    _hitShape->setFixedSize(getContentSize());
    _hitShapeSource = std::move(shape);
    // The picture can stay hidden because the hit test reads the shape's path, not this widget.
    setVisibleCheckTouchImage(false);
}

void Math_Group::setVisibleCheckTouchImage(bool visible) {
    _hitShape->setVisible(visible);
}

bool Math_Group::isMatchWithGroup(const Math_Object* object) const {
    return object->isEqual(_value, _key);
}

bool Math_Group::isMatchWithOther(const Math_Object* object) const {
    // An empty group accepts any object, since there is nothing yet to differ from.
    return isEmpty() || !_first || object->isEqual(_first, _key);
}

bool Math_Group::isMatchGroup() const {
    // True for an empty group as well, so a caller that needs an answer must also check isEmpty().
    return std::ranges::all_of(getListActive(), [this](const Math_Object* object) { return isMatchWithGroup(object); });
}

bool Math_Group::isMatchGroupWithOther() const {
    return std::ranges::all_of(getListActive(), [this](const Math_Object* object) { return isMatchWithOther(object); });
}

void Math_Group::onTouchedAnimation(bool right) {
    if (!right) return math::feedback::showWrong(this, this, _untint);
    math::feedback::showRight(this, _untint, _background, 0.2f);
    // The tick stands on the group's top right corner, where it covers nothing that the child counted or read, and
    // is no larger than a small group; it stays on the screen.
    const Rect box = getWorldBox();
    // A group whose shorter side is half the tick's diameter gives 0.5; larger groups never
    // enlarge the tick beyond 1.
    const float scale = std::min(1.f, std::min(box.size.width, box.size.height) / (2 * math::feedback::tickRadius));
    const float radius = scale * math::feedback::tickRadius;
    math::feedback::playTick(this, _tick, {std::min(box.maxX(), visibleSize().width - radius), box.maxY()}, scale);
}
