#pragma once

#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class BackgroundNode;
class GAFWrapper;
namespace engine {
class Button;
}
namespace commongames {
class IdleReminder;
class SpeakerButton;
}  // namespace commongames

/// A policeman chases a thief down a street. Three buttons drop in, a voice says one of them, and the child taps it: a
/// right tap bursts the button and the policeman jumps the rubbish that rolls in and gains on the thief; a wrong one
/// makes him crash into it and fall back, and the question stays. After the last question he catches the thief.
class CatchingThiefGame final : public TWGameBase {
public:
    explicit CatchingThiefGame(const commongames::GameSetup& setup);

    void onEnter() override;

    /// The word that the voice asks for, while the buttons take taps; else empty. Each button is named by
    /// `answerName` for its word.
    std::string getAskedWord() const;
    /// A tap on the button of the asked word.
    std::optional<commongames::Move> nextMove() const override;

private:
    struct Question {
        commongames::Items options;
        commongames::DataAdapter answer;
    };

    static Question readQuestion(const commongames::GameSetup& setup, const Json& entry);
    void addScenery();
    void playStartingScript();
    void showNextQuestion();
    void showQuestion();
    void enableAnswers(bool enabled);
    void onTapped(engine::Button& button, const commongames::DataAdapter& option);
    void onCorrectAnswer(engine::Button& button, const commongames::DataAdapter& option);
    void onWrongAnswer(engine::Button& button);
    GAFWrapper* rollTrash(engine::Vec2 anchor);
    void jump(GAFWrapper& character, float after, bool police);
    void hitTrash(float after, GAFWrapper& trash);
    void remind();
    void playEndingScript();

    commongames::Rounds<Question> _questions;
    std::string _intro;
    /// How many questions have been shown; the one on screen is the current one.
    std::size_t _shown = 0;
    bool _answersEnabled = false;
    commongames::Answers _answers;

    BackgroundNode* _street = nullptr;
    engine::Node* _field = nullptr;
    GAFWrapper* _police = nullptr;
    GAFWrapper* _thief = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    commongames::IdleReminder* _reminder = nullptr;
    engine::Node* _running = nullptr;
    std::vector<engine::Button*> _buttons;
};
