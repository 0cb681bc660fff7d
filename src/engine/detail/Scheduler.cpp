#include "engine/detail/Scheduler.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/Stage.h"

namespace engine {
namespace {

/// So that a delay of 0.1f is six steps, whichever way the float was rounded.
constexpr double tolerance = 1e-4;

}  // namespace

void Scheduler::set(Owner& owner, std::string_view key, Repeat repeat, Function function) {
    if (owner._timerCount > 0) cancel(owner, key);
    const double wait = repeat.firstAfter < 0 ? repeat.interval : repeat.firstAfter;
    _timers.push_back(std::make_unique<Timer>(
        Timer{&owner, std::string(key), std::move(function), repeat.interval, wait, repeat.times, _step}));
    ++owner._timerCount;
}

void Scheduler::cancel(const Owner& owner, std::string_view key) {
    if (key.empty()) return;
    for (const auto& timer : _timers) {
        if (timer->owner == &owner && timer->key == key) retire(*timer);
    }
}

void Scheduler::cancelAll(const Owner& owner) {
    for (const auto& timer : _timers) {
        if (timer->owner == &owner && timer->key != tickKey) retire(*timer);
    }
}

void Scheduler::forget(const Owner& owner) {
    for (const auto& timer : _timers) {
        if (timer->owner == &owner) retire(*timer);
    }
}

bool Scheduler::has(const Owner& owner, std::string_view key) const {
    return std::ranges::any_of(_timers, [&](const auto& timer) { return timer->owner == &owner && timer->key == key; });
}

void Scheduler::setResting(const Owner& owner, std::string_view key, bool resting) {
    for (const auto& timer : _timers) {
        if (timer->owner == &owner && timer->key == key) timer->resting = resting;
    }
}

void Scheduler::clear() {
    for (const auto& timer : _timers) {
        if (timer->owner) retire(*timer);
    }
    sweep();
}

void Scheduler::runTimers() {
    // By index, because a timer may set others.
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        Timer& timer = *_timers[i];
        if (!timer.owner || timer.resting || timer.setInStep == _step || !timer.owner->isAwake()) continue;
        timer.wait -= stepSeconds;
        if (!(timer.wait <= tolerance)) continue;

        timer.wait = std::max(timer.wait, -double{stepSeconds}) + timer.interval;
        if (timer.runsLeft == 0) retire(timer);
        if (timer.runsLeft > 0) --timer.runsLeft;
        timer.function(stepSeconds);
    }
    sweep();
}

int Scheduler::stepsBeforeDue(bool withEveryStep) const {
    int fewest = INT_MAX;
    for (const auto& timer : _timers) {
        // A sleeping owner's timers do not count down; only a step could wake it.
        if (!timer->owner || timer->resting || !timer->owner->isAwake()) continue;
        if (!withEveryStep && timer->runsLeft != 0 && timer->interval <= stepSeconds + tolerance) continue;
        // As runTimers() counts: a step is taken off the wait before it is compared.
        const double due = std::ceil((timer->wait - tolerance) / double{stepSeconds} - 1e-6);
        fewest = std::min(fewest, std::max(1, static_cast<int>(std::min<double>(due, INT_MAX))) - 1);
    }
    return fewest;
}

void Scheduler::retire(Timer& timer) {
    --timer.owner->_timerCount;
    timer.owner = nullptr;
}

void Scheduler::sweep() {
    // What a function captured may cancel timers as it dies, so the list is made whole first.
    std::vector<std::unique_ptr<Timer>> retired;
    for (auto& timer : _timers) {
        if (!timer->owner) retired.push_back(std::move(timer));
    }
    std::erase(_timers, nullptr);
}

}  // namespace engine
