#pragma once

#include <string>

#include "engine/Geometry.h"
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
        /// Once the count is over the title reads as a link: underlined, bold and green.
        bool linkWhenReady = false;
    };

    /// The button must outlive this object, as one of its screen's does.
    void start(engine::Button* button, Titles titles);
    /// Frees the button at once.
    void stop();
    bool isRunning() const { return _secondsLeft > 0; }

private:
    void show();
    void lookAsLink(bool link);

    engine::Owner _owner;
    engine::Timer _tick{_owner};
    engine::Button* _button = nullptr;
    Titles _titles;
    int _secondsLeft = 0;
    /// The title's own look, for the next count.
    std::string _font;
    engine::Color _color;
};
