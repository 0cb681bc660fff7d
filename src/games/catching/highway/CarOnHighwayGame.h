#pragma once

#include <string>
#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;
namespace engine {
class Button;
}
namespace commongames {
class SpeakerButton;
}

/// A car drives down a highway. For each question a roadblock sign blinks, word buttons pop up and a voice asks for one
/// word: the right button makes the car swerve round the roadblock, a wrong one makes it crash into it, and the child
/// tries again. After the last question the car speeds away with nitro.
class CarOnHighwayGame final : public TWGameBase {
public:
    explicit CarOnHighwayGame(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

    /// The word that the voice asks for, while the buttons wait for a tap; else empty. Each button is named
    /// by `answerName` for its word.
    std::string getAskedWord() const;
    /// A tap on the button of the asked word.
    std::optional<commongames::Move> nextMove() const override;

private:
    struct Question {
        commongames::Items answers;
        commongames::DataAdapter correct;
    };

    static Question readQuestion(const commongames::GameSetup& setup, const Json& entry);
    void addScenery();
    void addSideObject();
    void driveIn();
    void showNextQuestion();
    void showQuestion();
    void setAnswerable(bool answerable);
    void onTapped(engine::Button& button, const commongames::DataAdapter& answer);
    void dodge();
    void crash();
    GAFWrapper* addRoadblock();
    void playEnding();
    void askForWord(engine::Callback done = {});

    commongames::Rounds<Question> _questions;
    /// Once the last question has its answer.
    bool _allAnswered = false;
    /// Taps count only while the question on screen waits for an answer.
    bool _answerable = false;
    commongames::Answers _answers;
    int _lane = 1;
    int _sideObjectZ = 0;

    engine::Node* _road = nullptr;
    engine::Node* _sideObjects = nullptr;
    engine::Node* _front = nullptr;
    GAFWrapper* _car = nullptr;
    engine::Node* _engineSound = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<engine::Button*> _buttons;
    engine::Timer _sideSpawner{*this};
};
