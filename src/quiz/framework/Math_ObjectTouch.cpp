// How an object is tapped, dragged and sent back.
#include "engine/Engine.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/geometry/Shape2DHitUtility.h"
#include "quiz/framework/Math_Group.h"
#include "quiz/framework/Math_Object.h"

using namespace engine;
using math::common::MoveDirection;

namespace {

// Turns touches into taps and drags, and moves the object between parents. A drag notes its seed,
// hangs the object under the super node, follows the finger and reports the drop; the quiz then
// leaves the object there, sends it back or drops it into another parent. Places are kept relative
// to their parent and converted to the super node's space when needed, so a parent may move in the
// meantime. Flights back lock the object until it lands, while a flight into a new parent leaves
// it free to be caught.
constexpr int draggedZ = 1000;
constexpr int flyingZ = 10000;
constexpr float shortestDrag = 20;

}  // namespace

void Math_Object::setTouch(TouchPermission touch) {
    _touch = touch;
    // The listener is added once and kept: with the permission back at none, onFingerDown turns
    // touches away.
    if (touch != TouchPermission::none && _listener == 0) listenToTouches();
}

void Math_Object::listenToTouches() {
    _listener = addTouchListener({
        .began = [this](const Touch& touch) { return onFingerDown(touch.location, draggedZ); },
        .moved = [this](const Touch& touch) { onFingerMove(touch.location); },
        .ended = [this](const Touch& touch) { onFingerUp(touch.location); },
        .swallows = false,
    });
}

void Math_Object::setMoveCallback(ObjectCallback lifted, DropCallback dropped) {
    _lifted = std::move(lifted);
    _dropped = std::move(dropped);
}

bool Math_Object::isTouchedAt(Vec2 worldPoint) const {
    return containsWorldPoint(worldPoint) && isDetected(toLocal(worldPoint));
}

bool Math_Object::isDetected(Vec2 localPoint) const {
    // Outside pixel detection this accepts a point anywhere, so isTouchedAt tests the box first.
    if (_detectedType != math::common::DetectedType::pixel) return true;
    return Shape2DHitUtility::touchOnImage(_image->getPicture(), _image->getContentSize(),
                                           _image->toLocal(toWorld(localPoint)));
}

bool Math_Object::isMoved() const {
    // Measures the object's way, not the finger's. From a seed at (100, 100), a place at (112,
    // 116) is exactly 20 away and does not count; (115, 120) is 25 away and does.
    return _touch == TouchPermission::drag &&
           inSuperNode(getWorldPosition()).distanceTo(getSeedPosition()) > shortestDrag;
}

// The callbacks are called through copies, because a quiz may replace them from inside.
bool Math_Object::onFingerDown(Vec2 worldPoint, int z) {
    if (_locked || _touch == TouchPermission::none || !isTouchedAt(worldPoint)) return false;
    if (_touch == TouchPermission::tap) {
        if (const ObjectCallback tapped = _tapped) tapped(this);
        // A tap is complete when the finger comes down; only a drag returns true.
        return false;
    }
    stopAction(dropTag);
    captureState();
    // Noted before the reparenting, which would replace the parent and z that backToLast needs.
    _seed = placeUnder(getParent());
    if (!_superNode) _superNode = getParent();
    if (_superNode) reparent(_superNode, z);
    if (const ObjectCallback lifted = _lifted) lifted(this);
    return true;
}

void Math_Object::onTouchedAt(Vec2 worldPoint) {
    constexpr int liftedZ = 10000;
    if (_locked || _touch == TouchPermission::none || !isTouchedAt(worldPoint)) return;
    if (_touch == TouchPermission::tap) {
        if (const ObjectCallback tapped = _tapped) tapped(this);
        return;
    }
    if (!_superNode) _superNode = getParent();
    if (_superNode) reparent(_superNode, liftedZ);
    if (const ObjectCallback lifted = _lifted) lifted(this);
}

void Math_Object::onFingerMove(Vec2 worldPoint) {
    if (!_allowMove || !getParent()) return;
    setScale(1);
    const Vec2 finger = getParent()->toLocal(worldPoint);
    // A restricted drag keeps the other coordinate: moving vertically from (50, 80) to a finger at
    // (300, 200) gives (50, 200).
    setPosition({_moveDirection == MoveDirection::vertical ? getX() : finger.x,
                 _moveDirection == MoveDirection::horizontal ? getY() : finger.y});
}

void Math_Object::onFingerUp(Vec2 worldPoint) {
    if (const DropCallback dropped = _dropped; dropped && _allowMove) dropped(this, inSuperNode(worldPoint));
    // Reset after the callback, so that a refusal ends with the drag it was meant for.
    _allowMove = true;
}

Math_Object::Place Math_Object::placeUnder(Node* parent) const {
    return {parent, parent ? parent->toLocal(getWorldPosition()) : getWorldPosition(), getZ()};
}

Vec2 Math_Object::positionOf(const Place& place) const {
    // Without a parent the stored position is a world position, just as placeUnder stores it.
    return inSuperNode(place.parent ? place.parent->toWorld(place.position) : place.position);
}

Vec2 Math_Object::inSuperNode(Vec2 worldPoint) const {
    return _superNode ? _superNode->toLocal(worldPoint) : worldPoint;
}

void Math_Object::updateRoot(Node* root) {
    // Under its own parent the position is taken as it is: that parent may be entering, at a scale of nothing.
    _start = root == getParent() ? Place{root, getPosition(), getZ()} : placeUnder(root);
    // Lets backToLast work before the first drag.
    _seed = _start;
    _startGroup = _group;
    _startId = _id;
    if (!_superNode) _superNode = root;
}

void Math_Object::enableDrag(Node* root) {
    _touch = TouchPermission::drag;
    _locked = false;
    updateRoot(root);
}

float Math_Object::flyTo(const Place& place, Callback landed) {
    // Nothing moves and landed is not called, so callers cannot count on it.
    if (!place.parent || !_superNode) return 0;
    stopAction(flightTag);
    stopAction(dropTag);
    reparent(_superNode, flyingZ);
    _locked = true;
    // Read after the reparenting, so that the object's position and the target are in the same
    // space. A way of 300 points takes 0.2 seconds, 90 points are raised to 0.1 and 1500 cut to
    // 0.4.
    const Vec2 target = positionOf(place);
    const float seconds = std::clamp(getPosition().distanceTo(target) / flightSpeed, 0.1f, 0.4f);
    // The place is copied, so a new start or seed does not divert the flight. If the parent goes
    // away meanwhile, the object stays on the super node but is still unlocked.
    const auto land = [this, place, landed] {
        if (place.parent) {
            place.parent->addChild(this, place.z);
            setPosition(place.position);
        }
        _locked = false;
        if (landed) landed();
    };
    run(sequence(spawn(easeBackOut(moveTo(seconds, target)), scaleTo(seconds, 1)), call(land)), flightTag);
    return seconds;
}

float Math_Object::backToStart() {
    if (!_start.parent) return 0;
    // Id and group change at take-off, not on landing.
    _id = _startId;
    _group = _startGroup;
    return flyTo(_start);
}

void Math_Object::backStartGroup() {
    if (!_group || !_startGroup || _startGroup->hasObject(this) || !_superNode) return;
    reparent(_superNode, 0);
    const float seconds = backToStart();
    // Waits for the landing, and tests the group again since it is held weakly.
    after(seconds, [this] {
        if (_startGroup) _startGroup->addObject(this);
    });
}

float Math_Object::backToLast(bool toGroup) {
    return flyTo(_seed, [this, toGroup] {
        if (toGroup && _group) _group->addObject(this);
    });
}

void Math_Object::dropInto(Node* parent, Vec2 position, float seconds) {
    const auto land = parent->guarded([this, parent, position] {
        parent->addChild(this);
        setPosition(position);
        onDropObject();
    });
    stopAction(dropTag);
    if (!getParent() || seconds <= 0) return land();
    // The target is converted once, at take-off; land then sets the exact place even if the parent
    // has moved. A finger that stops this action also keeps land from running.
    run(sequence(easeBackOut(moveTo(seconds, getParent()->toLocal(parent->toWorld(position)))), call(land)), dropTag);
}

void Math_Object::leaveParent() {
    stopAction(dropTag);
    // Read while the parent is still there to convert it.
    setPosition(getWorldPosition());
    removeFromParent(Cleanup::No);
}
