#pragma once

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/train/TrainWords.h"

class BackgroundNode;
class GAFWrapper;
class TWGameWordTrain_Item;

/// A train pulls in with a wagon that shows a word with a piece left out, and a board shows the word's picture. The
/// child drags the box with the piece into the gap, hears the word, and the train leaves and comes back with the next
/// one, up to four words a game.
class TWGameWordTrain final : public TWGameBase {
public:
    explicit TWGameWordTrain(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of the box with the piece into the gap, once the wagon takes touches.
    std::optional<commongames::Move> nextMove() const override;

private:
    void onStartedGame() override;
    void arrive();
    void onStartGame();
    void onAnswerTrue();
    void onFinishTurn();
    /// The hills run to the right under the train, or stand.
    void runScenery(bool running);

    train::Plan _plan;
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_count_guide_word_train"};
    bool _skipGuide = false;

    engine::Node* _board = nullptr;
    GAFWrapper* _train = nullptr;
    BackgroundNode* _scenery = nullptr;
    engine::Vec2 _trainHome;
    TWGameWordTrain_Item* _wagon = nullptr;
    engine::Node* _picture = nullptr;
    /// Says the task again, until the last word is done.
    /// The first word comes once the train has come in and the task has been said.
    bool _arrived = false;
    bool _introDone = false;
};
