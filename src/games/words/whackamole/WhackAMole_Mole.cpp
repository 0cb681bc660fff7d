/*
 * Drives one mole through rising, standing, and being hit or going down, with a sign that moves
 * and fades alongside the animation. A rise starts a three-second timer that ends in hide; a touch
 * inside hitRect cancels it and calls hit instead. The flags _up and _hit decide whether a touch
 * is taken, and the listener hears of hits and hides.
 */
#include "games/words/whackamole/WhackAMole_Mole.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace WhackAMole {

namespace {

/// Where the sign waits, unseen, while the mole is down, and how far it rises with the mole.
constexpr Vec2 signRest{300, 200};
constexpr Vec2 riseOffset{0, 140};
/// As long as the mole takes to come up or to go down, so that the sign rides on its board.
constexpr float signSeconds = 0.4f;
constexpr float fontSize = 80;
constexpr Size signBox{200, 80};
constexpr float fontFloor = 36;
constexpr float pictureSide = 100;

}  // namespace

Mole::Mole(std::string_view animation, bool showImage, HitMoleListener& listener)
    : GAFWrapper(animation), _showImage(showImage), _listener(listener) {
    setAnchorPoint(anchor::center);
    _sign = add<Node>();
    _sign->setZ(1);
    _sign->setPosition(signRest);
    _sign->setCascadeOpacity(true);
    _sign->setOpacity(0);
    if (!_showImage) _label = addLabel(*_sign, "", fontSize, {});
    _clock.everyStep([this](float seconds) { _timeUp += seconds; });
    addTouchListener({.began = [this](const Touch& touch) {
        if (!_up || _hit || !hitRect().contains(toLocal(touch.location))) return false;
        _goDown.cancel();
        hit();
        return true;
    }});
}

Rect Mole::hitRect() const {
    // The margins are 210 on the left, 270 on the right, 175 below and 275 above, so an animation
    // 800 by 800 leaves an area of 320 by 350. It must be wider than 480 and higher than 450 for
    // any area to be left.
    return {{210, 175}, {getWidth() - 480, getHeight() - 450}};
}

void Mole::setText(const DataAdapter& item) {
    _item = item;
    if (_label) return setTextToFit(*_label, _item.text, fontSize, signBox, fontFloor);
    _sign->removeAllChildren();
    fitInto(*addPicture(*_sign, _item.path, {}), {pictureSide, pictureSide});
}

void Mole::rise() {
    if (_up) return;
    _up = true;
    _timeUp = 0;
    // The sign may still be sinking from the last hide, which clears _up at once, and its old
    // actions would pull against the new ones.
    _sign->stopAllActions();
    _sign->run(spawn(easeBackOut(moveTo(signSeconds, signRest + riseOffset)), fadeIn(signSeconds)));
    playEffect(assets.sound("up"));
    playThenLoop(*this, "up", "idle");
    _goDown.after(3, [this] { hide(); });
}

void Mole::hit() {
    playThenLoop(*this, "hit", "ground");
    _hit = true;
    _sign->stopAllActions();
    // The sign flies to 280 above its rest in 0.35 s and is gone at 0.4 s, when the call puts it
    // back and clears both flags. Until then the mole takes no touch and cannot rise. Code that
    // stops the sign's actions earlier must clear the flags itself, as resetMole does.
    _sign->run(spawn(moveTo(0.35f, signRest + riseOffset * 2), sequence(delayFor(0.25f), fadeOut(0.15f), call([this] {
                                                                            _sign->setPosition(signRest);
                                                                            _up = false;
                                                                            _hit = false;
                                                                        }))));
    playSound(_item.audio);
    playSound(assets.sound("hit"));
    _listener.onMoleHit(_timeUp, *this);
}

void Mole::hide() {
    _up = false;
    _sign->stopAllActions();
    _sign->run(spawn(easeQuadOut(moveTo(signSeconds, signRest)), fadeOut(signSeconds)));
    playEffect(assets.sound(fmt::format("laugh_{}", randomInt(1, 2))));
    _listener.onMoleHide();
    if (!_down) playThenLoop(*this, "down", "ground");
}

void Mole::resetMole() {
    _goDown.cancel();
    playSequence("ground", true);
    _up = false;
    _hit = false;
    _down = false;
    _sign->stopAllActions();
    _sign->setPosition(signRest);
    _sign->setOpacity(0);
}

}  // namespace WhackAMole
