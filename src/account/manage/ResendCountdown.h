#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

/// Keeps the button that sends a one-time code disabled for a minute after each code, and counts down on it: the
/// title, then " (", the whole seconds left, the unit and ")". The title is never dimmed while it counts.
class ResendCountdown {
public:
    /// Dictionary keys for the title while it counts and afterwards, what follows the number, and the pace.
    struct Titles {
        std::string waiting = "key.accountv3.button.title.resendcode";
        std::string ready = waiting;
        std::string unit = "s";
        /// Once the count is over the title reads as a link: underlined, bold and green.
        bool linkWhenReady = false;
        /// The wait, and how often the title follows it.
        double seconds = 60.05;
        double tick = 0.05;
        /// The button is free at the first tick whose time left is this or less.
        double readyAt = -0.05;
        /// Otherwise the title has no number until the first tick.
        bool numberAtStart = true;
    };

    /// The button must outlive this object, as one of its screen's does.
    void start(engine::Button* button, Titles titles);
    /// Frees the button at once.
    void stop();
    bool isRunning() const { return _running; }

private:
    void show(bool withNumber);
    void lookAsLink(bool link);

    engine::Owner _owner;
    engine::Timer _tick{_owner};
    engine::Button* _button = nullptr;
    Titles _titles;
    double _secondsLeft = 0;
    bool _running = false;
    /// The title's own look, for the next count.
    std::string _font;
    engine::Color _color;
};
