// The rounds of a game, as its configuration lists them.
#pragma once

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

    /// Before the first round is played: puts the rounds in a random order, and keeps the first `count` of them.
    void shuffle(std::size_t count) {
        engine::shuffleList(_rounds);
        if (count >= 1 && count < _rounds.size()) _rounds.resize(count);
    }

    const Round& current() const { return _rounds[_index]; }
    Round& current() { return _rounds[_index]; }
    /// The number of rounds that are done.
    std::size_t getIndex() const { return _index; }
    std::size_t getCount() const { return _rounds.size(); }
    bool isLast() const { return _index + 1 == _rounds.size(); }
    /// Goes on to the next round; false, and no further, after the last.
    bool advance() {
        if (isLast()) return false;
        ++_index;
        return true;
    }

private:
    std::vector<Round> _rounds;
    std::size_t _index = 0;
};

}  // namespace commongames
