/*
 * Walks the animals towards their destinations frame by frame and keeps the held penguins in a fan
 * round the big foot. A new destination picks the walking direction, `update` steps the animal
 * through `setPosition`, and `setPosition` fires the arrival callback. The big foot's own
 * `setPosition` then gives the held penguins fresh destinations, so the flock runs after it
 * instead of being moved along with it. An animal accepts a destination only once its speed is
 * above 0.
 */
#include "games/catching/penguin/MovingAnimal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using penguinchase::assets;

namespace {

constexpr float turnHalf = std::numbers::pi_v<float>;
/// The fan has ten directions.
constexpr float sector = 2 * turnHalf / BigFoot::maxPenguins;

}  // namespace

MovingAnimal::MovingAnimal(std::string_view file) : GAFWrapper(file) {}

// Straight up (π/2) counts as Right and straight down (-π/2) as DownLeft. There is no upward way:
// a steep climb shows as Left or Right.
MovingAnimal::MoveDirection MovingAnimal::directionOf(float angle) {
    if (angle > turnHalf / 2 || angle <= -3 * turnHalf / 4) return MoveDirection::Left;
    if (angle <= -turnHalf / 2) return MoveDirection::DownLeft;
    if (angle <= -turnHalf / 4) return MoveDirection::DownRight;
    return MoveDirection::Right;
}

void MovingAnimal::setMoveDirection(MoveDirection direction) {
    if (direction == _direction) return;
    _direction = direction;
    onChangeMoveDirection(direction);
}

// Without speed neither the point nor the callback is kept. For an unchanged point the earlier
// callback stays and the new one is dropped.
void MovingAnimal::setDestinationPoint(Vec2 point, Callback arrived) {
    if (_speed <= 0) return setMoveDirection(MoveDirection::Stopped);
    if (point == _destination) return;
    setMoveDirection(directionOf((point - getPosition()).angle()));
    _destination = point;
    _arrived = std::move(arrived);
}

void MovingAnimal::setPosition(Vec2 position) {
    GAFWrapper::setPosition(position);
    arriveIfThere();
}

void MovingAnimal::arriveIfThere() {
    // The callback is taken out before it runs, so it fires once and may itself set the next
    // destination and callback.
    if (getPosition() == _destination && _arrived) std::exchange(_arrived, {})();
}

void MovingAnimal::onEnter() {
    GAFWrapper::onEnter();
    startUpdates();
}

void MovingAnimal::update(float seconds) {
    // The zero point stands for "no destination yet": the animal stays where it was placed.
    if (_destination == Vec2{}) return;
    const Vec2 delta = _destination - getPosition();
    // At speed 1800 and a frame of 1/60 s the step is √30, about 5.5 points. The last step lands
    // exactly on the destination, which the equality test for arrival relies on.
    const Vec2 step = delta.normalized() * std::sqrt(_speed * seconds);
    const Vec2 next = step.length() < delta.length() ? getPosition() + step : _destination;
    // The stop is seen one frame after the arrival.
    if (hasArrived() && _direction != MoveDirection::Stopped) setMoveDirection(MoveDirection::Stopped);
    setPosition(next);
}

Penguin::Penguin(std::string_view file) : MovingAnimal(file) {
    playSequence("idle", true);
    _sequence = "idle";
}

void Penguin::setDestinationPoint(Vec2 point, Callback arrived) {
    // The base gets no callback, because it would drop one given for an unchanged point.
    MovingAnimal::setDestinationPoint(point);
    _arrived = std::move(arrived);
}

void Penguin::setAttached(bool attached) {
    _attached = attached;
    setDesiredSpeed(attached ? heldSpeed : freeSpeed);
}

void Penguin::setPosition(Vec2 position) {
    MovingAnimal::setPosition(position);
    // A callback may have set out again from here.
    arriveIfThere();
}

void Penguin::onChangeMoveDirection(MoveDirection direction) {
    const bool stops = direction == MoveDirection::Stopped || direction == MoveDirection::Still;
    const std::string sequence = stops ? "idle" : "run";
    if (_sequence != sequence) {
        _sequence = sequence;
        playSequence(sequence, true);
    }
    // The run faces left.
    if (!stops) setFlippedX(direction == MoveDirection::DownRight || direction == MoveDirection::Right);
}

BigFoot::BigFoot(std::string_view file) : MovingAnimal(file) {
    playSequence("idle", true);
}

void BigFoot::onChangeMoveDirection(MoveDirection direction) {
    // The old loop goes first, or two kinds of steps would sound together after a turn.
    if (_steps) std::exchange(_steps, nullptr)->removeFromParent();
    switch (direction) {
        case MoveDirection::DownLeft:
        case MoveDirection::DownRight:
            playSequence("front", true);
            _steps = add<LoopedSound>(assets.sound("front_bigfoot"));
            break;
        case MoveDirection::Left:
        case MoveDirection::Right:
            playSequence("side", true);
            _steps = add<LoopedSound>(assets.sound("side_bigfoot"));
            break;
        case MoveDirection::Stopped:
        case MoveDirection::Still: playSequence("idle", true); break;
        case MoveDirection::None: break;
    }
    setFlippedX(direction == MoveDirection::DownLeft || direction == MoveDirection::Left);
    refreshAttachesPosition();
}

// An eleventh penguin is ignored and stays free. Marking the penguin as held also gives it its
// speed, which it needs before the refresh hands it a place.
void BigFoot::attach(Penguin& penguin) {
    if (std::ssize(_slots) >= maxPenguins) return;
    const float angle = (penguin.getPosition() - getPosition()).angle();
    // Truncation rounds towards zero: 2.0 is 3.18 sectors and becomes 3 sectors, about 1.885,
    // while -1.0 becomes -0.628.
    const float cut = std::trunc(angle / sector) * sector;
    penguin.setAttached(true);
    const auto before =
        std::ranges::find_if(_slots, [&](const Slot& slot) { return slot.angle >= angle + 2 * turnHalf; });
    _slots.insert(before, Slot{cut, &penguin});
    refreshAttachesPosition();
}

void BigFoot::detachAll() {
    for (const Slot& slot : std::exchange(_slots, {})) slot.penguin->setAttached(false);
}

std::vector<Penguin*> BigFoot::getAttached() const {
    std::vector<Penguin*> penguins;
    for (const Slot& slot : _slots) penguins.push_back(slot.penguin);
    return penguins;
}

void BigFoot::setPosition(Vec2 position) {
    MovingAnimal::setPosition(position);
    refreshAttachesPosition();
}

void BigFoot::refreshAttachesPosition() {
    if (_slots.empty()) return;
    const Vec2 centre = getPosition() + fanOffset;
    // Two penguins to a direction, the second further out; a third moves on to the next direction clockwise.
    std::map<float, int> taken;
    // The angle is changed in the slot itself, so a penguin that was moved on keeps its new
    // direction at the next refresh. Three penguins at 1.885 end up at distances 130 and 165
    // there, and at 130 on 1.257.
    for (Slot& slot : _slots) {
        int ring = 0;
        if (const auto found = taken.find(slot.angle); found == taken.end()) {
            taken.emplace(slot.angle, 0);
        } else if (found->second == 0) {
            found->second = 1;
            ring = 1;
        } else {
            while (taken.contains(slot.angle)) slot.angle -= sector;
            taken.emplace(slot.angle, 0);
        }
        const Vec2 direction{std::cos(slot.angle), std::sin(slot.angle)};
        slot.penguin->setDestinationPoint(centre + direction * (130 + 35.f * static_cast<float>(ring)));
    }
    std::vector<Penguin*> byHeight = getAttached();
    std::ranges::sort(byHeight, std::greater{},
                      [](const Penguin* penguin) { return penguin->getDestinationPoint().y; });
    // Those that stand behind the big foot are drawn behind it, and those below it in front.
    int z = -10;
    for (Penguin* penguin : byHeight) {
        // Counting from -10, ten penguins can all stay below 0. With the big foot at y 400, the
        // first penguin bound for a point under 365 jumps to 1 and the rest count on from there.
        if (z < 0 && penguin->getDestinationPoint().y < getPosition().y - 35) z = 1;
        penguin->setZ(z++);
    }
}
