#pragma once

#include <string>

#include "engine/Node.h"

class GAFWrapper;

/// The goat of the dinosaur chase: it runs, and jumps with a gravity of its own, whose clock may run slower or stop.
class Goat final : public engine::Node {
public:
    Goat();

    /// Ignored while a jump is on; the callback runs once, on landing.
    void jump(float height, engine::Callback landed);
    bool isJumping() const { return _jumping; }
    void setTimeScale(float scale) { _timeScale = scale; }
    /// Plays a sequence once, and then the goat's own again; what the goat does, and its sound, stay as they were.
    void playOnce(std::string sequence);

    void onEnter() override;

private:
    void step(float seconds);
    void setSequence(const std::string& name);

    GAFWrapper* _animation;
    engine::Node* _runningSound = nullptr;
    bool _jumping = false;
    float _groundY = 0;
    float _speed = 0;
    float _timeScale = 1;
    std::string _sequence;
    engine::Callback _landed;
    engine::Timer _stepping{*this};
};
