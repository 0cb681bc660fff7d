#pragma once

#include <map>
#include <vector>

#include "games/framework/QuestionGate.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;
class LetterCloud;
class TickGroup;

namespace commongames {
class IdleReminder;
class LoopedSound;
class SpeakerButton;
}  // namespace commongames

/// Zumbo runs on a treadmill under three clouds. The child hears what to find and taps the cloud that shows it: each
/// right answer lights a tick, and the more are lit, the faster Zumbo goes; a wrong one makes him fall and climb back.
/// When all ticks are lit he feels good, and the game ends.
class GymGame final : public TWGameBase {
public:
    enum class State { none, intro, question, checking, waiting, celebrate, ending };
    enum class Pace { fadeIn, fall, walk, jog, run, fadeOut };

    explicit GymGame(const commongames::GameSetup& setup);

    void onEnter() override;
    /// A tap on the cloud with the right answer.
    std::optional<commongames::Move> nextMove() const override;

    Pace getPace() const { return _pace; }
    State getGameState() const { return _state; }

private:
    struct Question {
        commongames::GateQuestion gate;
        /// The box of each answer's picture, by its id.
        std::map<std::string, engine::Size> boxes;
    };

    void buildScene();
    void startGame();
    void nextQuestion();
    void setGameState(State state);
    void onSelectLetter(const std::string& letter);
    void onClickedSpeaker();
    void setPace(Pace pace);
    void changePace(Pace from, Pace to);
    void followTicks();
    void emptyClouds();

    static Question readQuestion(const commongames::GameSetup& setup, const Json& entry);

    commongames::Rounds<Question> _questions;
    int _ticks;
    bool _readAnswer;
    std::string _instruction;
    commongames::QuestionGate _gate;
    const Question* _current = nullptr;

    State _state = State::none;
    Pace _pace = Pace::fadeOut;
    bool _speakerReplay = false;

    Node* _gameLayer = nullptr;
    Node* _endingLayer = nullptr;
    std::vector<LetterCloud*> _clouds;
    TickGroup* _tickGroup = nullptr;
    GAFWrapper* _zumbo = nullptr;
    GAFWrapper* _treadmill = nullptr;
    GAFWrapper* _ending = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    commongames::IdleReminder* _reminder = nullptr;
    commongames::LoopedSound* _steps = nullptr;
    engine::Timer _enter{*this};
};
