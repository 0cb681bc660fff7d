// What a game asks of the child, and how it answers.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/media/SequenceAudio.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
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

/// The name of a game's button of an answer, by which the tap on it is found: "answer_" and the answer's word.
std::string answerName(std::string_view word);
/// A tap on the game's button of the word, named by `answerName`, once it has come to rest; none for an empty word.
std::optional<Move> tapOnAnswer(const engine::Node& game, const std::string& word);

/// Where a game's sound is heard: beside whatever else plays, or in the one channel of effects, where each cuts the one
/// before (`playEffect`).
enum class Channel { voice, effect };

/// The sound of one kind of answer: a file, or several of which each answer draws one at random, or none.
class AnswerSound {
public:
    AnswerSound() = default;
    /// One file; an empty name plays nothing.
    AnswerSound(std::string file);  // NOLINT(google-explicit-constructor): a game names its one sound as it is
    AnswerSound(const char* file) : AnswerSound(std::string(file)) {}  // NOLINT(google-explicit-constructor)
    AnswerSound(std::initializer_list<std::string> files) : _files(files) {}
    /// The files named by the pattern and each number from `first` to `last`: {"gym_wrong{}", 1, 2}.
    static AnswerSound numbered(std::string_view pattern, int first, int last);

    /// Plays one of the files, drawn at random where there are several.
    void play(Channel channel) const;
    /// Plays the file of that place, for a game whose sound says which (the football's side of the goal).
    void play(Channel channel, std::size_t place) const;
    /// The file that a draw would play, for a game that plays it in a sequence of its own.
    std::string draw() const;

private:
    std::vector<std::string> _files;
};

/// The child's answers in a game, in one place: each is right or wrong, heard with the game's right or wrong sound, and
/// a right one with the item's voice after it. A question said through `ask` is cut short by the answer to it, so
/// that the child who answers is not talked over.
///
///     _answers({"sounds/typing/correct.mp3"}, {"sounds/typing/wrong.mp3"}, Channel::effect)
///     if (!_answers.answer(card.getWord() == word)) return card.showWrong();
class Answers {
public:
    Answers(AnswerSound right, AnswerSound wrong, Channel channel = Channel::voice)
        : _rightSound(std::move(right)), _wrongSound(std::move(wrong)), _channel(channel) {}

    /// Says the question's voices one after the other, and then calls back; the next answer silences them, and the
    /// call back is then dropped.
    void ask(std::vector<std::string> voices, const engine::Owner& owner, engine::Callback done = {});
    /// Plays the right or the wrong sound and, after a right one, the voice; counts the answer. Returns `right`.
    bool answer(bool right, const std::string& voice = {});
    /// The same with the sound of that place among the right or the wrong ones (the cactus's word, the football's
    /// side), in place of a drawn one.
    bool answerWith(bool right, std::size_t place, const std::string& voice = {});
    /// A right answer whose voice is heard first and the right sound after it, one after the other; counts it.
    void answerAfterVoice(const std::string& voice, const engine::Owner& owner);
    /// Counts the answer and returns the file of its sound, drawn as `answer` draws it, for a game that plays it in a
    /// sequence of its own (the wrong sound and then the question again).
    std::string soundOf(bool right);

    const AnswerSound& rightSound() const { return _rightSound; }
    const AnswerSound& wrongSound() const { return _wrongSound; }
    int getRight() const { return _right; }
    int getWrong() const { return _wrong; }

private:
    bool count(bool right);

    engine::Ref<libs::SequenceAudio> _question;
    AnswerSound _rightSound;
    AnswerSound _wrongSound;
    Channel _channel;
    int _right = 0;
    int _wrong = 0;
};

}  // namespace commongames
