// A stop of a scene game at which a question is asked and one of three answers is right.
#pragma once

#include <string>

#include "games/framework/DataAdapter.h"
#include "games/framework/Turn.h"

namespace commongames {

constexpr int gateAnswerCount = 3;

/// What a gate asks, and the three answers that it offers.
struct GateQuestion {
    /// Asks the question; may be empty, and then the question is not heard.
    std::string voice;
    DataAdapter right;
    /// The right one and two others, in the order in which they are shown. No two show the same.
    Items answers;
    /// The answers show their pictures; otherwise their words.
    bool showPictures = false;

    /// What the answer shows: its picture or its word. Answers are told apart, and judged, by this.
    const std::string& shownOf(const DataAdapter& answer) const;
    bool isRight(const DataAdapter& answer) const { return shownOf(answer) == shownOf(right); }
};

/// The right answer and two others, drawn from the candidates that show something else than the right one and than
/// each other; the three are shuffled. Each candidate is looked at once, so the draw always ends; fewer than two that
/// differ fail the set-up, and so does a picture or a word that an answer lacks.
GateQuestion makeGate(std::string voice, DataAdapter right, const Items& candidates, bool showPictures);

/// Judges the answers at the gate that is open. The first right answer shuts the gate at that moment, so that a
/// second tap, or another answer still on the screen, counts for nothing until the next gate opens.
class QuestionGate {
public:
    enum class Verdict { ignored, wrong, right };

    QuestionGate(AnswerSound rightSound, AnswerSound wrongSound, Channel channel = Channel::voice)
        : _answers(std::move(rightSound), std::move(wrongSound), channel) {}

    /// Says the question; the answer that the gate judges cuts it short (`Answers::ask`).
    void ask(std::vector<std::string> voices, const engine::Owner& owner, engine::Callback done = {}) {
        _answers.ask(std::move(voices), owner, std::move(done));
    }
    void open() { _open = true; }
    void shut() { _open = false; }
    bool isOpen() const { return _open; }

    /// While the gate is open: plays the right or the wrong sound, and after a right one the voice, and counts.
    Verdict judge(bool right, const std::string& voice = {});
    /// The same with the sound of that place among the right or the wrong ones (`Answers::answerWith`).
    Verdict judgeWith(bool right, std::size_t place, const std::string& voice = {});

    int getRight() const { return _answers.getRight(); }
    int getWrong() const { return _answers.getWrong(); }

private:
    Answers _answers;
    bool _open = false;
};

}  // namespace commongames
