#pragma once

#include <string>
#include <vector>

#include "engine/Object.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/words/robot/Robot_Item.h"

class GAFWrapper;
namespace commongames {
class SpeakerButton;
}
namespace engine {
class Label;
}
namespace libs {
class SequenceAudio;
}

namespace robot {

using Turn = std::vector<Robot_Item::Phonic>;

/// The turns that the configuration's "data" lists, each with its cards, at most four. An entry whose "text" is the
/// id of no item makes no card, and a turn left with no card is passed over.
std::vector<Turn> readTurns(const commongames::GameSetup& setup, int mode);

/// How long the robot waits between the steps of its arrival: while the first turn's intro is heard, at least 2 s.
float stepDelay(int turn, float introSeconds);

}  // namespace robot

/// A robot drives in and a row of cards slides up. The voice says a word, and the child drags the card with it into
/// the robot, whose mouth opens while a card is held. In one mode the cards marked right are the answers; in the other
/// every card is asked for, one after another. When a turn's cards are done the robot celebrates and drives off.
class Robot final : public TWGameBase {
public:
    explicit Robot(const commongames::GameSetup& setup);

    void onEnter() override;
    void hideTapGuideGame() override;
    /// The drag of a card that is asked for, at rest, into the robot.
    std::optional<commongames::Move> nextMove() const override;

private:
    void onStartedGame() override;
    void loadFrames();
    void showGame();
    void openTurn();
    void showGuide();
    void onPickUp(Robot_Item& card);
    void onDrop(Robot_Item& card);
    bool isAnswer(const Robot_Item& card) const;
    void rightDrag(Robot_Item& card);
    void wrongDrag(bool onRobot);
    void onNextStage();
    void nextGame();
    void onSpeakerClicked();
    void setTarget(const Robot_Item::Phonic& phonic);
    void say(std::vector<std::string> files);
    bool isSpeaking() const;
    engine::Vec2 robotPlace() const;
    /// Behind a shield that takes every touch, drags the card that is asked for into the robot, every 1.5 s.
    void playItself();

    int _gameMode;
    commongames::Rounds<robot::Turn> _turns;
    bool _selfPlay;
    bool _ignoreTextWin;
    std::string _introAudio;
    float _introDuration = 0;
    commongames::Answers _answers;
    int _targetIndex = 0;
    int _rightCount = 0;
    int _rightDrops = 0;
    bool _inputEnabled = false;
    bool _dropAccepted = true;
    std::string _targetAudio;
    std::string _targetText;
    robot::Turn _currentCards;
    std::vector<Robot_Item*> _items;

    engine::Node* _rootPanel = nullptr;
    engine::Node* _itemLayout = nullptr;
    engine::Layout* _robotArea = nullptr;
    GAFWrapper* _robotIdle = nullptr;
    GAFWrapper* _robotDragDrop = nullptr;
    GAFWrapper* _robotWin = nullptr;
    engine::Label* _wordLabel = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    engine::Ref<libs::SequenceAudio> _voicePlayer;
    /// The steps of the robot's arrival and of its leaving.
    engine::Timer _step{*this};
    engine::Timer _shake{*this};
    engine::Timer _nextStage{*this};
};
