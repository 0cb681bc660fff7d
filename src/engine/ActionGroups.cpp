// The actions that are made of other actions.

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Action.h"
#include "engine/detail/ActionRunner.h"

namespace engine {
namespace {

using Actions = std::vector<Action>;
// Serves both as a duration and as a number of rounds.
constexpr double endless = std::numeric_limits<double>::infinity();

// The tolerance lets a step count as finished when summed durations miss its end by a rounding
// error.
bool hasReached(double seconds, double end) {
    return seconds >= end - ActionRunner::tolerance;
}

bool isStopped(const RunningAction& running) {
    return running.state == RunningAction::State::Stopped;
}

/// Runs a list of steps one after another, a number of rounds over.
class SequenceRun final : public ActionRun {
public:
    // The total counts steps over all rounds: two steps in three rounds make 6. It is a double so
    // that it can be infinite, and an empty list gives 0, which ends advance at once.
    SequenceRun(RunningAction& running, const Actions& steps, double rounds)
        : _running(running), _steps(steps), _total(rounds * static_cast<double>(steps.size())) {}

    void advance(double seconds, bool last) override {
        // One call may finish several steps. With steps of 0.2 and 0.3 seconds, advance(0.25) ends
        // the first at exactly 0.2, starts the second and moves it on by the remaining 0.05.
        while (_done < _total && !isStopped(_running)) {
            const ActionPlan& plan = _steps[static_cast<std::size_t>(_done) % _steps.size()].plan();
            // A step starts only when its turn comes, so it reads the values that the step before
            // it left on the node.
            if (!_current) _current = plan.start(_running);

            // The final step waits for the last advance, so that an easing can swing past its end and back.
            const bool isFinal = _done + 1 == _total;
            if (!last && (isFinal || !hasReached(seconds, _stepStart + plan.duration))) {
                // Steps of zero length are skipped here, since their progress would divide by
                // zero. When an easing swings back, the time passed on can be negative; finished
                // steps are not run again.
                if (plan.duration > 0) _current->advance(seconds - _stepStart, false);
                return;
            }
            _current->advance(plan.duration, true);
            // The step may have stopped the whole action. Its run is kept, so that stop() can
            // still reach it.
            if (isStopped(_running)) return;
            _current.reset();
            _stepStart += plan.duration;
            ++_done;
            if (_total == endless && plan.duration == 0) return;  // Once a step, or it would never return.
        }
    }

    void stop() override {
        if (_current) _current->stop();
    }

private:
    RunningAction& _running;
    const Actions& _steps;
    const double _total;
    double _done = 0;
    double _stepStart = 0;
    std::unique_ptr<ActionRun> _current;
};

// Runs its members side by side. They all start in the constructor, so each reads its start values
// before any of them has moved the node.
class SpawnRun final : public ActionRun {
public:
    SpawnRun(RunningAction& running, const Actions& members, double duration)
        : _running(running), _members(members), _duration(duration) {
        for (const Action& member : members) _runs.push_back(member.plan().start(running));
    }

    void advance(double seconds, bool last) override {
        for (std::size_t i = 0; i < _runs.size() && !isStopped(_running); ++i) {
            if (!_runs[i]) continue;
            const double duration = _members[i].plan().duration;
            // A member shorter than the group ends at its own duration, while the longest ones
            // wait for the last advance so that an easing can overshoot. With 0.2 and 0.5 seconds,
            // advance(0.3) finishes the first at 0.2 and gives the second 0.3.
            const bool ends = last || (duration < _duration && hasReached(seconds, duration));
            _runs[i]->advance(ends ? duration : seconds, ends);
            // An ended run is dropped, so neither advance nor stop touches it again. After a stop
            // it is kept for stop() to reach.
            if (ends && !isStopped(_running)) _runs[i].reset();
        }
    }

    void stop() override {
        for (const auto& run : _runs) {
            if (run) run->stop();
        }
    }

private:
    RunningAction& _running;
    const Actions& _members;
    const double _duration;
    std::vector<std::unique_ptr<ActionRun>> _runs;
};

class EasedRun final : public ActionRun {
public:
    EasedRun(RunningAction& running, const ActionPlan& inner, Easing easing)
        : _inner(inner.start(running)), _duration(inner.duration), _easing(easing) {}

    void advance(double seconds, bool last) override {
        // Bends the time that the inner run sees. With a duration of 2, an easing value of 1.1
        // gives it 2.2 seconds, and the last step lands on exactly 2. The duration must be finite
        // and above zero, which ease() ensures.
        _inner->advance(last ? _duration : _easing(static_cast<float>(seconds / _duration)) * _duration, last);
    }
    void stop() override { _inner->stop(); }

private:
    std::unique_ptr<ActionRun> _inner;
    double _duration;
    Easing _easing;
};

Action fromPlan(ActionPlan plan) {
    return Action(std::make_shared<const ActionPlan>(std::move(plan)));
}

// Keeps the order, which suits a spawn; inRounds turns the list round itself.
Actions eachReversed(const Actions& actions) {
    Actions reversed;
    for (const Action& action : actions) reversed.push_back(action.reversed());
    return reversed;
}

// A run refers to the list inside its plan, which the running action keeps alive.
Action inRounds(Actions actions, double rounds) {
    double length = 0;
    for (const Action& step : actions) length += step.plan().duration;
    const auto steps = std::make_shared<const Actions>(std::move(actions));
    // The endless case is set apart because a length of 0 times infinity would be NaN.
    return fromPlan({rounds == endless ? endless : length * rounds,
                     [=](RunningAction& running) { return std::make_unique<SequenceRun>(running, *steps, rounds); },
                     [=] {
                         // Steps A, B are undone as the reverse of B and then that of A, for the
                         // same number of rounds.
                         Actions backwards = eachReversed(*steps);
                         std::ranges::reverse(backwards);
                         return inRounds(std::move(backwards), rounds);
                     }});
}

}  // namespace

Action sequence(std::vector<Action> steps) {
    return inRounds(std::move(steps), 1);
}

Action repeat(Action action, int times) {
    // Zero or negative times give an action that does nothing.
    return times > 0 ? inRounds({action}, times) : Action();
}

Action forever(Action action) {
    return inRounds({action}, endless);
}

Action spawn(std::vector<Action> together) {
    double length = 0;
    // The group lasts as long as its longest member; an empty list gives 0.
    for (const Action& member : together) length = std::max(length, member.plan().duration);
    const auto members = std::make_shared<const Actions>(std::move(together));
    return fromPlan({length,
                     [=](RunningAction& running) { return std::make_unique<SpawnRun>(running, *members, length); },
                     [=] { return spawn(eachReversed(*members)); }});
}

Action ease(Action action, Easing easing) {
    const double length = action.plan().duration;
    // Without a finite length above zero there is no progress to bend, so the action comes back
    // uneased.
    if (length == 0 || length == endless) return action;
    return fromPlan({length,
                     [=](RunningAction& running) { return std::make_unique<EasedRun>(running, action.plan(), easing); },
                     [=] { return ease(action.reversed(), easing.reversed()); }});
}

Action Ease::operator()(const Action& action) const {
    return ease(action, {curve, ends});
}

Action easeIn(Action action, float rate) {
    return ease(action, {Curve::Rate, Ends::In, rate});
}

Action easeOut(Action action, float rate) {
    return ease(action, {Curve::Rate, Ends::Out, rate});
}

Action easeInOut(Action action, float rate) {
    return ease(action, {Curve::Rate, Ends::InOut, rate});
}

Action easeElasticOut(Action action, float period) {
    return ease(action, {Curve::Elastic, Ends::Out, period});
}

}  // namespace engine
