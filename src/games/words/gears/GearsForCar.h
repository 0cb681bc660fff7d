#pragma once

#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"

class GAFWrapper;
class GearsForCar_Gear;
class GearsForCar_Item;

namespace commongames {
class SpeakerButton;
class TouchShield;
}  // namespace commongames

/// A car drives in under three gear sockets. Each round says what to find, and the child drags the fitting card to
/// the sockets; when the level's empty sockets are full the car drives off, and the next level comes.
class GearsForCar final : public TWGameBase {
public:
    explicit GearsForCar(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of a card that fits, at rest, to the sockets; none while no such card takes touches. The cards take
    /// drags while the question is still being said, so this does not wait for isWaitingForChild.
    std::optional<commongames::Move> nextMove() const override;

private:
    using Card = GearsForCar_Item;
    struct Round {
        commongames::DataAdapter question;
        std::vector<std::pair<commongames::DataAdapter, bool>> cards;
    };

    static commongames::Rounds<Round> readRounds(const commongames::GameSetup& setup,
                                                 const commongames::Rounds<int>& levels);
    void buildScene();
    void startLevel();
    void showRound();
    void onPickUp(Card& card);
    void onDrop(Card& card);
    void acceptCard(Card& card);
    void endLevel();

    /// The empty sockets of each level.
    commongames::Rounds<int> _levels;
    /// More rounds than the levels use may be listed: they are shuffled, and the first ones played.
    commongames::Rounds<Round> _rounds;
    bool _showQuestion;
    bool _showWords;
    commongames::Answers _answers;

    commongames::TouchShield* _blocker = nullptr;
    Node* _row = nullptr;
    Node* _strip = nullptr;
    Node* _dropZone = nullptr;
    GAFWrapper* _car = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<GearsForCar_Gear*> _sockets;
    std::vector<Card*> _cards;
};
