#pragma once

#include <string>

#include "engine/Object.h"

namespace engine {
class Button;
}

/// Keeps the button that sends a one-time code disabled for a minute after each code, and counts down on it.
class ResendCountdown {
public:
    /// Dictionary keys for the title while it counts and afterwards, and what follows the number.
    struct Titles {
        std::string waiting = "key.accountv3.button.title.resendcode";
        std::string ready = waiting;
        std::string unit = "s";
    };

    /// The button must outlive this object, as one of its screen's does.
    void start(engine::Button* button, Titles titles);
    /// Frees the button at once.
    void stop();
    bool isRunning() const { return _secondsLeft > 0; }

private:
    void show();

    engine::Owner _owner;
    engine::Timer _tick{_owner};
    engine::Button* _button = nullptr;
    Titles _titles;
    int _secondsLeft = 0;
};
