#include "games/sentence/owls/TWOwl.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "core/Palette.h"
#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float flyInRadius = 1200;
/// Far enough below the branch that an owl flies across between the owls on it and those in their slots.
constexpr float slotDrop = 270;
constexpr float slotGap = 20;
constexpr float fontSize = 36;
constexpr int idleSequences = 6;
constexpr int heldZ = 1;
constexpr float flyInSeconds = 2;

/// Between `slowest` and `slowest + faster` points a second, at random.
float speedOf(float slowest, float faster) {
    return slowest + faster * randomFloat();
}

}  // namespace

TWOwl::TWOwl(DataAdapter word, bool isNight, Delegate delegate)
    : _word(std::move(word)), _delegate(std::move(delegate)) {
    loadLayout(*this, "csb/game/build_sentence/owl.csb");
    // A white word, as every game letters one, which lights up yellow as it is read by day and orange by night.
    _textColor = colors::white;
    _highlightColor = isNight ? Color::hex(0xFF7F00) : Color::hex(0xFFFF00);
    _animation = GAFWrapper::createGAF(isNight ? "gaf/owl_night/owl1.gaf" : "gaf/owl/owl1.gaf", need("gaf_holder"));
    const Size body = _animation->getContentSize();
    _label = addLabel(*_animation, "", fontSize, body.at(0.5f, 0.3125f), 5);
    _label->setName("text");
    setTextToFit(*_label, _word.text, fontSize, {body.width * 0.9f, body.height * 0.3f}, palette::smallestTextSize);
    _label->setColor(_textColor);
    _animation->onTouch([this](Widget*, TouchPhase phase) { onTouch(phase); });
    _animation->setTouchEnabled(false);
}

void TWOwl::setOwlSize(float scale) {
    setContentSize(getContentSize() * scale);
    _animation->setPosition(_animation->getPosition() * scale);
    _animation->setScale(scale);
}

void TWOwl::flyIn(std::size_t index, std::size_t count) {
    // A lone owl comes from straight above.
    const float degrees = count < 2 ? 90 : 180 - 180.f / static_cast<float>(count - 1) * static_cast<float>(index);
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    _animation->setPosition(Vec2{flyInRadius * std::cos(radians), flyInRadius * std::sin(radians)});
    setZ(0);
    // Over its own place first, and then down onto it. All come over their places at once: each on its own line from
    // its side of the half circle, they keep their row's order and stay a place apart all the way.
    const Vec2 place = getContentSize().center();
    const Vec2 over = place + Vec2{0, getHeight()};
    flyThrough({over, place}, _animation->getPosition().distanceTo(over) / flyInSeconds, true, false);
}

void TWOwl::flyBackToStand(bool notify) {
    setZ(0);
    // From above the branch, as from the nest, it comes down to just over the other owls, flies across there, low
    // under the picture, and then down onto its place.
    const Vec2 place = getContentSize().center();
    const Vec2 from = _animation->getPosition();
    const float over = place.y + getHeight();
    if (from.y >= over) return flyThrough({{from.x, over}, {place.x, over}, place}, speedOf(500, 300), notify, false);
    flyTo(place, 500, 300, notify, false);
}

void TWOwl::flyBack() {
    setZ(0);
    flyTo(_slotPosition, 500, 300, false, true);
}

void TWOwl::moveOwlToSlot(std::size_t slot, std::function<void()> landed) {
    const Size size = getContentSize();
    const float k = static_cast<float>(slot);
    const Vec2 inRow{size.width * k + size.width / 2 + slotGap * k, size.height / 2 - slotDrop};
    _slotPosition = toLocal(getParent()->toWorld(inRow));
    const Vec2 from = _animation->getPosition();
    const float across = (from.y + _slotPosition.y) / 2;
    flyThrough({{from.x, across}, {_slotPosition.x, across}, _slotPosition}, speedOf(300, 200), false, true,
               std::move(landed));
}

void TWOwl::flyTo(Vec2 target, float slowest, float faster, bool notify, bool toSlot) {
    flyThrough({target}, speedOf(slowest, faster), notify, toSlot);
}

void TWOwl::flyThrough(std::vector<Vec2> points, float speed, bool notify, bool toSlot, std::function<void()> landed) {
    _inSlot = false;
    _animation->setTouchEnabled(false);
    _animation->playSequence("fly", true);
    std::vector<Action> legs;
    Vec2 at = _animation->getPosition();
    for (const Vec2 point : points) {
        legs.push_back(moveTo(at.distanceTo(point) / speed, point));
        at = point;
    }
    legs.push_back(call([this, notify, toSlot, landed = std::move(landed)] {
        land(notify);
        if (toSlot) {
            _inSlot = true;
            _animation->setTouchEnabled(true);
        }
        if (landed) landed();
    }));
    _animation->run(sequence(std::move(legs)));
}

void TWOwl::land(bool notify) {
    _animation->playSequence("land", false, [this, notify](auto*, const std::string&) {
        idle();
        if (notify && _delegate.onFliedToStand) _delegate.onFliedToStand(*this);
    });
}

void TWOwl::idle() {
    _animation->playSequence(fmt::format("owl{}", randomInt(1, idleSequences)), false,
                             [this](auto*, const std::string&) { idle(); });
}

void TWOwl::onTouch(TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        _inSlot = false;
        playSound("sounds/build_sentence/drag.mp3");
        setZ(heldZ);
        _animation->playSequence("drag", true);
    } else if (phase == TouchPhase::Moved) {
        _animation->setPosition(toLocal(_animation->getTouchMovePosition()));
    } else {
        _animation->setTouchEnabled(false);
        if (_delegate.onDroppedOnPosition) _delegate.onDroppedOnPosition(*this, _animation->getTouchEndPosition());
    }
}

void TWOwl::readAfterDelay(float start, float end) {
    const float half = (end - start) / 2;
    _label->run(sequence(delayFor(start), scaleTo(half, 1.5f), scaleTo(half, 1)));
    _animation->run(sequence(delayFor(start), call([this, half] {
                                 _label->run(sequence(tintTo(half, _highlightColor), tintTo(half, _textColor)));
                             })));
}

void TWOwl::stopTouches() {
    _inSlot = false;
    _animation->setTouchEnabled(false);
}

Vec2 TWOwl::getOwlPosition() const {
    return _animation->getWorldPosition();
}

Vec2 TWOwl::getOriginalPosition() const {
    return toWorld(getContentSize().center());
}
