#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/detail/Service.h"

namespace engine {

/// All the timers, and the step count that they run on.
class Scheduler : public Service<Scheduler> {
public:
    using Function = std::function<void(float)>;

    /// The key of the timer behind Node::tick, which cancelAll() leaves alone.
    static constexpr std::string_view tickKey = "engine.tick";

    ~Scheduler() { clear(); }

    /// An empty key makes a timer that no other replaces.
    void set(Owner& owner, std::string_view key, Repeat repeat, Function function);
    void cancel(const Owner& owner, std::string_view key);
    void cancelAll(const Owner& owner);
    /// Cancels everything of an owner that is being destroyed.
    void forget(const Owner& owner);
    bool has(const Owner& owner, std::string_view key) const;
    /// A resting timer keeps its place among the others, but neither runs nor counts down until it wakes.
    void setResting(const Owner& owner, std::string_view key, bool resting);
    void clear();

    void beginStep() { ++_step; }
    void runTimers();
    std::int64_t stepNumber() const { return _step; }
    /// How many steps to come run no timer; none when one runs on every step, and no limit when none is waiting.
    /// Without those that run on every step, when asked: they go with the steps, as actions do.
    int stepsBeforeDue(bool withEveryStep = true) const;

private:
    struct Timer {
        Owner* owner;  // Null once it is cancelled.
        std::string key;
        Function function;
        double interval;
        double wait;
        int runsLeft;
        std::int64_t setInStep;
        bool resting = false;
    };

    static void retire(Timer& timer);
    void sweep();

    std::vector<std::unique_ptr<Timer>> _timers;
    std::int64_t _step = 0;
};

}  // namespace engine
