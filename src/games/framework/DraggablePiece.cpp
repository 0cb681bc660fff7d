/*
 * Moves a piece through four states: a touch takes it from Resting to Held, and letting go leads
 * to Returning or Locked, or straight back to Resting through stayPut. The slides share travel,
 * which restores the z-order on arrival.
 */
#include "games/framework/DraggablePiece.h"

#include "games/framework/Overlays.h"

using namespace engine;

namespace commongames {

namespace {

constexpr int heldZ = overlayZ - 1;
constexpr int slideTag = 7001;
constexpr float slideSeconds = 0.25f;

}  // namespace

DraggablePiece::DraggablePiece(Size size) : Layout(size) {
    setAnchorPoint(anchor::center);
    onTouch([this](Widget*, TouchPhase phase) { follow(phase); });
}

bool DraggablePiece::isOver(const Node& target) const {
    return target.containsWorldPoint(getWorldBox().center());
}

void DraggablePiece::follow(TouchPhase phase) {
    if (phase == TouchPhase::Began && _state == State::Resting) {
        _state = State::Held;
        _home = getPosition();
        _homeZ = getZ();
        // The grip keeps the piece from jumping: taken at (90, 45) while it lies at (100, 50), it
        // stays (10, 5) from the finger.
        _grip = centersOnFinger ? Vec2() : getWorldPosition() - getTouchBeganPosition();
        _moved = false;
        setZ(heldZ);
        if (onPickUp) onPickUp();
    } else if (phase == TouchPhase::Moved && _state == State::Held) {
        // Once set, this stays true for the whole touch, even if the finger comes back to its
        // start.
        _moved = _moved || getTouchMovePosition().distanceTo(getTouchBeganPosition()) > startsAfter;
        if (!_moved) return;
        setWorldPosition(getTouchMovePosition() + _grip);
        if (onMove) onMove();
    } else if (_state == State::Held) {
        if (onDrop) onDrop();
        // onDrop may already have locked, settled or put down the piece; it springs back only if
        // it is still held.
        if (_state == State::Held) springBack();
    }
}

void DraggablePiece::lockAt(Vec2 world, Callback arrived) {
    // A held or returning piece keeps its recorded home, as its present position is just a point
    // on the way.
    if (_state == State::Resting) {
        _home = getPosition();
        _homeZ = getZ();
    }
    _state = State::Locked;
    setTouchEnabled(false);
    travel(lockMotion(getParent()->toLocal(world)), std::move(arrived));
}

void DraggablePiece::springBack(Callback returned) {
    if (_state == State::Resting) return;
    _state = State::Returning;
    setTouchEnabled(true);
    travel(returnMotion(_home), [this, returned = std::move(returned)] {
        _state = State::Resting;
        if (returned) returned();
    });
}

void DraggablePiece::stayPut() {
    if (_state != State::Held) return;
    _state = State::Resting;
    setZ(_homeZ);
}

void DraggablePiece::settleAt(Vec2 position, float seconds, Easing easing) {
    // Away from rest, the z-order may be the raised one, so the recorded one is kept.
    if (_state == State::Resting) _homeZ = getZ();
    _state = State::Returning;
    _home = position;
    setTouchEnabled(true);
    travel(ease(moveTo(seconds, position), easing), [this] { _state = State::Resting; });
}

Action DraggablePiece::slideTo(Vec2 position) {
    return easeBackOut(moveTo(slideSeconds, position));
}

void DraggablePiece::travel(const Action& motion, Callback arrived) {
    const auto settle = [this, arrived = std::move(arrived)] {
        setZ(_homeZ);
        if (arrived) arrived();
    };
    // A new slide replaces one still under way, such as when a returning piece is locked.
    stopAction(slideTag);
    run(sequence(motion, call(settle)), slideTag);
}

}  // namespace commongames
