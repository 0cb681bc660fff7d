/*
 * Moves the goat's jump by hand, step by step, and matches animation and running sound to it.
 * jump() only sets the take-off speed and remembers the ground; step() then does the flight and
 * the landing on a clock scaled by _timeScale, so a scale of 0 leaves the goat hanging where it
 * is.
 */
#include "games/catching/dinosaur/Goat.h"

#include <cmath>

#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float gravity = -2000;
/// Below this height over the ground, a falling goat gets ready to land.
constexpr float landingHeight = 70;

}  // namespace

Goat::Goat() : _animation(addAnimation(*this, "gaf/dinosaurchasing/goat.gaf", {})) {
    setContentSize(_animation->getContentSize());
    setAnchorPoint(anchor::center);
    _animation->setPosition(getContentSize().center());
    setSequence("run");
}

void Goat::onEnter() {
    _stepping.everyStep([this](float seconds) { step(seconds); });
}

void Goat::jump(float height, Callback landed) {
    if (_jumping) return;
    _jumping = true;
    // The speed that just reaches the height: for 150 it is the root of 600000, about 775, and the
    // flight lasts about 0.77 s.
    _speed = std::sqrt(std::abs(2 * gravity * height));
    _groundY = getY();
    _landed = std::move(landed);
}

void Goat::playOnce(std::string sequence) {
    // The animation alone changes: the goat keeps its sequence, and its running is heard on through the stumble.
    _animation->playSequence(std::move(sequence), false,
                             [this] { _animation->playSequence(_sequence, _sequence == "run"); });
}

void Goat::step(float seconds) {
    if (!_jumping) return;
    const float time = _timeScale * seconds;
    _speed += time * gravity;
    if (_speed > 0) setSequence("jump");
    float y = getY() + time * _speed;
    if (y < _groundY) {
        _jumping = false;
        y = _groundY;
        _speed = 0;
        setSequence("run");
        setY(y);
        // The jump is fully over and the callback taken out before it runs, so it may start
        // another jump.
        if (Callback landed = std::exchange(_landed, {})) landed();
        return;
    }
    setY(y);
    if (_speed < 0 && y < _groundY + landingHeight) setSequence("fall");
}

void Goat::setSequence(const std::string& name) {
    // step() asks for a sequence on every frame; without this check the animation would restart
    // each time.
    if (name == _sequence) return;
    _sequence = name;
    _animation->playSequence(name, name == "run");
    if (name == "run" && !_runningSound) {
        _runningSound = add<LoopedSound>("sounds/dinosaurchasing/goat_run.mp3");
    } else if (name != "run" && _runningSound) {
        _runningSound->removeFromParent();
        _runningSound = nullptr;
    }
}
