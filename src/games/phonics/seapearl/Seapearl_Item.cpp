#include "games/phonics/seapearl/Seapearl_Item.h"

#include <cmath>

#include "core/Palette.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"

using namespace engine;
using namespace commongames;
using seapearl::assets;

namespace {

constexpr Size fishSize{250, 240};
constexpr int wanderAction = 7;
/// The chase's top speed, in points a second for a window 1024 points wide.
constexpr float chaseSpeed = 800;
/// The steer of a step is at most the top speed of a step times this, times the step's length.
constexpr float steerFactor = 2;
/// The share of the way to its heading that the fish turns on a step.
constexpr float turnShare = 1.f / 60;
constexpr float degreesPerRadian = 57.29578f;

Vec2 limited(Vec2 vector, float length) {
    return vector.length() > length ? vector.normalized() * length : vector;
}

}  // namespace

Seapearl_Item::Seapearl_Item(CHARACTER_INFO letter, Callback onTap) : _letter(std::move(letter)) {
    setContentSize(fishSize);
    setAnchorPoint(anchor::center);
    _fish = addAnimation(*this, assets.animation("sp_fish"), fishSize.center());
    _fish->playSequence("swim_slow");
    _label = addInkLabel(*this, "", letterSize, {125, 110}, 1, ink, colors::white, 3);
    setTextToFit(*_label, _letter.text, letterSize, letterRoom, palette::smallestTextSize);
    _touch = add<Layout>(fishSize);
    _touch->setZ(10);
    _touch->setName("fish_touch");
    _touch->onClick(std::move(onTap));
    _touch->setTouchEnabled(false);
}

void Seapearl_Item::setFlipped(bool flipped) {
    _flipped = flipped;
    _fish->setFlippedX(flipped);
}

void Seapearl_Item::swim(Rect area) {
    const Vec2 to{area.minX() + area.size.width * randomFloat(0, 1),
                  area.minY() + area.size.height * randomFloat(0, 1)};
    const float seconds = std::max(0.1f, getPosition().distanceTo(to) * 0.0625f);
    run(sequence(easeInOut(moveTo(seconds, to), 2), call([this, area] { swim(area); })), wanderAction);
}

void Seapearl_Item::showFish() {
    _fish->playSequence("enlarge");
    _label->run(fadeIn(0.40625f));
}

void Seapearl_Item::setTouchable(bool touchable) {
    _touch->setTouchEnabled(touchable);
}

void Seapearl_Item::act(Seapearl_Item& target, Callback arrived) {
    _steering.everyStep([this, target = WeakRef<Seapearl_Item>(&target), arrived](float seconds) {
        if (!target) return _steering.cancel();
        const Vec2 from = getWorldPosition();
        const Vec2 to = target->getWorldPosition();
        steer(to, seconds);
        if (from.distanceTo(to) >= reach) return;
        _steering.cancel();
        if (arrived) arrived();
    });
}

void Seapearl_Item::steer(Vec2 target, float seconds) {
    const float topSpeed = seconds * chaseSpeed * visibleSize().width / 1024;
    const float topSteer = seconds * topSpeed * steerFactor;
    const Vec2 desired = (target - getWorldPosition()).normalized() * topSpeed;
    _acceleration += limited(desired - _velocity, topSteer);
    _velocity = limited(_velocity + _acceleration, topSpeed);
    setPosition(getPosition() + _velocity);
    // The nose turns up or down to where the fish swims, on the side that it faces: a fish swimming backwards tilts,
    // and never turns over. The fish faces left unless it is flipped.
    const float climb = std::atan2(_velocity.y, std::abs(_velocity.x)) * degreesPerRadian;
    const float heading = _flipped ? -climb : climb;
    setRotation(getRotation() + (heading - getRotation()) * turnShare);
}
