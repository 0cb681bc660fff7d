#include "games/words/spacestation/SpacePipe.h"

#include <algorithm>

#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using station::assets;

namespace {

constexpr float fontSize = 40;
constexpr float smallestFont = 24;
constexpr Size textBox{128, 70};
/// A word's picture stands 100 high, and no wider than reaches short of the next pipe.
constexpr Size pictureRoom{180, 100};
constexpr int driftTag = 3101;
constexpr int heldZ = 3;
constexpr int releasedZ = 2;
/// How far from the top or bottom of the window a floating pipe's middle stays, and how near the line it may come:
/// a pipe tilted by 20 degrees reaches 67 above its middle, and the corner buttons 112 below the window's top.
constexpr float clearOfCorners = 185;
constexpr float lowestFloat = 170;
/// How many places a pipe sent off draws before it takes the last, which may lie on another.
constexpr int drawsForAFreePlace = 12;

}  // namespace

SpacePipe::SpacePipe() : Layout(size) {
    setAnchorPoint(anchor::center);
    _pipe = addPicture(*this, assets.picture("4"), size.center());
    _label = addLabel(*this, "", fontSize, size.center(), 1);
    _label->setName("text");
    _picture = make<ImageView>();
    _picture->setAnchorPoint(anchor::center);
    _picture->setPosition(size.center());
    addChild(_picture, 1);
    _picture->setVisible(false);
    onTouch([this](Widget*, TouchPhase phase) { onTouched(phase); });
}

void SpacePipe::setWord(const station::Word& word) {
    _word = word;
    _showsPicture = !word.picture.empty() && files::exists(word.picture);
    setTextToFit(*_label, word.text, fontSize, textBox, smallestFont);
    if (_showsPicture) {
        _picture->setPicture(word.picture);
        fitInto(*_picture, pictureRoom);
    }
    _picture->setVisible(_showsPicture);
    _label->setVisible(!_showsPicture);
}

void SpacePipe::hideText() {
    for (Node* shown : std::initializer_list<Node*>{_label, _picture}) {
        shown->setVisible(false);
        shown->setOpacity(0);
    }
}

void SpacePipe::revealText() {
    Node* shown = _showsPicture ? static_cast<Node*>(_picture) : _label;
    shown->setOpacity(0);
    shown->setVisible(true);
    shown->run(fadeIn(0.3f));
}

void SpacePipe::onTouched(TouchPhase phase) {
    const Size window = visibleSize();
    if (phase == TouchPhase::Began) {
        playEffect(assets.sound("interact"));
        playEffect(_word.audio);
        if (_attached || _floating) return;
        _held = true;
        _lastTouch = getTouchBeganPosition();
        setZ(heldZ);
        return;
    }
    if (!_held) return;
    if (phase == TouchPhase::Moved) {
        // The finger may go on to the edge, but the pipe stays clear of it.
        const Vec2 touch = getTouchMovePosition();
        const Vec2 clamped{keptWithin(touch.x, 100, window.width - 150), keptWithin(touch.y, 100, window.height - 100)};
        setWorldPosition(getWorldPosition() + (clamped - _lastTouch));
        _lastTouch = clamped;
        return;
    }
    // Let go, or the touch was lost: either way the pipe is released where it is.
    _held = false;
    const Vec2 at = phase == TouchPhase::Ended ? getTouchEndPosition() : _lastTouch;
    float dx = static_cast<float>(randomInt(-25, 24));
    float dy = static_cast<float>(randomInt(-25, 24));
    if (at.y > window.height / 2) dy = -dy;
    if (at.x > window.width / 2) dx = -dx;
    // Let go near the top, it comes to rest below the corner buttons, as a pipe sent off does.
    _restsAt = floatPlace({getX() + dx, getY() + dy});
    run(easeOut(moveTo(0.75f, _restsAt), 1.3f), driftTag);
    setZ(releasedZ);
    if (_onRelease) _onRelease(*this);
}

void SpacePipe::attach(Vec2 point, Callback landed) {
    if (std::exchange(_attached, true)) return;
    _floating = false;
    _held = false;
    stopAllActions();
    run(sequence(spawn(moveTo(0.25f, point), rotateTo(0.25f, 0)), call([this, landed = std::move(landed)] {
                     _pipe->setPicture(assets.picture("4"));
                     playOnce(*this, assets.animation("drop"), size.center(), 2);
                     if (landed) landed();
                 }),
                 scaleTo(0.1f, 1.1f), scaleTo(0.1f, 1)));
}

Vec2 SpacePipe::floatPlace(Vec2 point) const {
    // A low window keeps it below the corner buttons.
    const float highest = std::max(lowestFloat, visibleSize().height / 2 - clearOfCorners);
    return {alongRoom(point.x), std::clamp(point.y, -highest, highest)};
}

void SpacePipe::detach(Vec2 wanted) {
    const Vec2 point = floatPlace(wanted);
    _restsAt = point;
    _attached = false;
    _floating = true;
    _held = false;
    stopAction(driftTag);
    _pipe->stopAllActions();
    run(rotateTo(1, static_cast<float>(randomInt(-20, 19))));
    run(sequence(call([this] { _pipe->setPicture(assets.picture("7")); }), easeOut(moveTo(1, point), 1.3f),
                 call([this] { _floating = false; })));
    playEffect(assets.sound("disconnect"));
}

float SpacePipe::alongRoom(float x) const {
    return keptWithin(x, tiltedHalfWidth, _rightmost - tiltedHalfWidth);
}

void SpacePipe::detach() {
    Vec2 point;
    for (int draw = 0; draw < drawsForAFreePlace; ++draw) {
        const auto away = static_cast<float>(randomInt(220, 280));
        const float side = randomBool() ? 1.f : -1.f;
        const auto along = static_cast<float>(randomInt(-100, 99));
        point = floatPlace({getX() + along, side * away});
        if (!liesOnAnother(point)) break;
    }
    detach(point);
}

bool SpacePipe::liesOnAnother(Vec2 point) const {
    if (!getParent()) return false;
    return std::ranges::any_of(getParent()->getChildren(), [this, point](const Ref<Node>& child) {
        const auto* other = dynamic_cast<const SpacePipe*>(child.get());
        if (!other || other == this || other->_attached) return false;
        return std::abs(other->_restsAt.x - point.x) < 2 * tiltedHalfWidth &&
               std::abs(other->_restsAt.y - point.y) < 2 * tiltedHalfHeight;
    });
}

SpacePipeSlot::SpacePipeSlot(station::Word word) : _word(std::move(word)) {
    ImageView* socket = addPicture(*this, "games/spacestation/8.png", {});
    socket->setOpacity(0);
    socket->run(sequence(delayFor(0.5f), fadeIn(0.5f)));
}
