// When a game helps the child.
#pragma once

#include <string>

#include "engine/Node.h"

namespace commongames {

/// Reminds a child who does nothing. It is a node of the game, so it waits and ends with it.
class IdleReminder final : public engine::Node {
public:
    IdleReminder(float firstAfter, float interval, engine::Callback remind);

    /// Starts the wait, or starts it over. Call it when the child may act, and after each move.
    void restart();
    void stop();

private:
    engine::Repeat _timing;
    engine::Callback _remind;
    engine::Timer _timer{*this};
};

/// Counts, in a setting, how often a game has been played, so that only a newcomer gets its fuller guide.
class GuideCounter {
public:
    /// The guide is due while the count is at most `lastGuidedCount`.
    explicit GuideCounter(std::string key, int lastGuidedCount = 2)
        : _key(std::move(key)), _lastGuidedCount(lastGuidedCount) {}

    int getCount() const;
    bool isGuideDue() const { return getCount() <= _lastGuidedCount; }
    void countPlay() const;

private:
    std::string _key;
    int _lastGuidedCount;
};

}  // namespace commongames
