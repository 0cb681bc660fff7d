// The rounds of a game, as its configuration lists them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "engine/Random.h"
#include "games/framework/GameSetup.h"

namespace commongames {

/// A game's rounds, each with the items that it shows, read and checked once in the game's constructor, and the one
/// that is being played.
///
///     _rounds(Rounds<Stage>::read(setup.config, "games", [&](const Json& entry) { return readStage(setup, entry); }))
template <class Round>
class Rounds {
public:
    /// A configuration of no rounds fails the set-up.
    explicit Rounds(std::vector<Round> rounds) : _rounds(std::move(rounds)) {
        math::requireSetup(!_rounds.empty(), "a game needs a round to play");
    }

    /// Reads each element of the array under the key into a round; fewer than `atLeast` fail the set-up, and so does
    /// whatever `readRound` refuses.
    template <class Read>
    static Rounds read(const Json& config, std::string_view key, Read readRound, int atLeast = 1) {
        std::vector<Round> rounds;
        for (const Json& entry : needArray(config, key, atLeast)) rounds.push_back(readRound(entry));
        return Rounds(std::move(rounds));
    }

    /// The count of `draw` that plays every round listed.
    static constexpr std::size_t everyRound = static_cast<std::size_t>(-1);

    /// Reads each element as `read` does, and plays `count` of them in a random order: each of them once where fewer
    /// are listed.
    template <class Read>
    static Rounds draw(const Json& config, std::string_view key, Read readRound, std::size_t count) {
        Rounds rounds = read(config, key, readRound);
        engine::shuffleList(rounds._rounds);
        rounds.playOnly(count);
        return rounds;
    }

    /// Plays only the first `count` of the rounds, all for more; set before the first is played.
    void playOnly(std::size_t count) { _played = std::min(count, _rounds.size()); }
    /// Every round, also one that is not played: to put them, or their items, in a random order before the first.
    std::vector<Round>& all() { return _rounds; }
    const std::vector<Round>& all() const { return _rounds; }

    const Round& current() const { return _rounds[_index]; }
    Round& current() { return _rounds[_index]; }
    /// A round by its place in the order of play.
    const Round& at(std::size_t index) const { return _rounds.at(index); }
    /// The number of rounds that are done.
    std::size_t getIndex() const { return _index; }
    /// The number of rounds that are played.
    std::size_t getCount() const { return _played; }
    bool isLast() const { return _index + 1 >= _played; }
    /// Goes on to the next round; false, and no further, after the last.
    bool advance() {
        if (isLast()) return false;
        ++_index;
        return true;
    }
    /// Goes on to the next round, and from the last back to the first: for a game that plays its rounds again until
    /// the child is done (the gym's ticks).
    void advanceRound() {
        if (!advance()) _index = 0;
    }

private:
    std::vector<Round> _rounds;
    std::size_t _played = _rounds.size();
    std::size_t _index = 0;
};

}  // namespace commongames
