// What a game asks of the child, and how it answers.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/Geometry.h"

namespace engine {
class Node;
class Owner;
}  // namespace engine

namespace commongames {

/// The move that a game waits for: a tap at a point, or a drag from one point to another, in window coordinates. The
/// idle hand shows it, and a player's solver makes it by touches.
struct Move {
    enum class Kind { tap, drag };

    static Move tapAt(engine::Vec2 point) { return {Kind::tap, point, point}; }
    static Move dragFrom(engine::Vec2 from, engine::Vec2 to) { return {Kind::drag, from, to}; }

    Kind kind = Kind::tap;
    engine::Vec2 from;
    /// Where a drag lets go; for a tap, the same point.
    engine::Vec2 to;
};

/// A tap on the game's button of the word, named "answer_" and the word, once it has come to rest; none for an empty
/// word.
std::optional<Move> tapOnAnswer(const engine::Node& game, const std::string& word);

/// The child's answers in a game: each is right or wrong, with its sound, and a right one with the item's voice.
class Answers {
public:
    /// The game's own right and wrong sounds; an empty name plays nothing.
    Answers(std::string rightSound, std::string wrongSound)
        : _rightSound(std::move(rightSound)), _wrongSound(std::move(wrongSound)) {}

    /// Plays the right or the wrong sound and, after a right one, the voice; counts the answer. Returns `right`.
    bool answer(bool right, const std::string& voice = {});
    /// A right answer whose voice is heard first and the right sound after it, one after the other; counts it.
    void answerAfterVoice(const std::string& voice, const engine::Owner& owner);

    int getRight() const { return _right; }
    int getWrong() const { return _wrong; }

private:
    std::string _rightSound;
    std::string _wrongSound;
    int _right = 0;
    int _wrong = 0;
};

}  // namespace commongames
