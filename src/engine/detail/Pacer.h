#pragma once

#include <chrono>
#include <utility>

namespace engine {

/// The main loop's timing: 60 steps of logic a second on the real clock, and none while the app is in the
/// background, where the loop waits for the window's events and the logic clock stands still.
class Pacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr auto stepLength = std::chrono::nanoseconds(1'000'000'000 / 60);
    /// After a longer stall the app slows down for a moment, and does not race to catch up.
    static constexpr int mostStepsPerFrame = 8;
    /// A frame that comes a little early still takes its step, so a 60 Hz screen gets exactly one a frame.
    static constexpr auto slack = stepLength / 4;

    explicit Pacer(Clock::time_point now) : _due(now) {}

    /// How many steps to take now, before a frame is drawn; none in the background, where no frame is drawn.
    /// The first frame back takes one step, whatever the time away.
    int stepsDue(Clock::time_point now, bool inBackground) {
        if (std::exchange(_isHeld, inBackground)) _due = now;
        if (inBackground) return 0;
        const Clock::time_point earliest = now - (mostStepsPerFrame - 1) * stepLength;
        if (_due < earliest) _due = earliest;
        int steps = 0;
        for (; _due <= now + slack; _due += stepLength) ++steps;
        return steps;
    }

    /// Takes the steps that have fallen due since the loop went to sleep, up to so many, all of them however long it
    /// slept: with nothing moving they change nothing but the clock, and a calm screen's are taken together. The step
    /// due now is left to stepsDue().
    int catchUp(Clock::time_point now, int most) {
        int steps = 0;
        for (; steps < most && _due + stepLength <= now + slack; _due += stepLength) ++steps;
        return steps;
    }

    /// Whether the loop is to sleep until the window has an event, rather than draw.
    bool waitsForEvents() const { return _isHeld; }
    /// When the loop is to look at the window again after drawing a frame.
    Clock::time_point nextFrame() const { return _due - slack; }

private:
    Clock::time_point _due;
    bool _isHeld = false;
};

}  // namespace engine
