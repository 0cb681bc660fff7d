#pragma once

#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/words/cactus/CactusWords.h"

class GAFWrapper;
class MexicanCactus_Item;

namespace commongames {
class IdleReminder;
class SpeakerButton;
class TouchShield;
}  // namespace commongames

/// Cactuses on the rocks carry the parts of a spoken word in a wrong order, and the child drags them into the right
/// one. Then the parts light up one by one, the cactuses dance, and the next word comes.
class MexicanCactus final : public TWGameBase {
public:
    explicit MexicanCactus(const commongames::GameSetup& setup);

    void onEnter() override;
    /// Fills the places from the left: a drag of a cactus that fits the first wrong place onto a point a little
    /// beyond the middle of the one that stands there, so that its other neighbour is not touched. None while the
    /// cactuses move or the game does not wait.
    std::optional<commongames::Move> nextMove() const override;

private:
    using Cactus = MexicanCactus_Item;

    void addScenery();
    void showWord();
    void placeCactuses(float seconds);
    void showGuide(float delay);
    void onPickUp(Cactus& cactus);
    void onDrop(Cactus& cactus);
    void checkOrder();
    void lightUp(std::size_t index);
    void celebrateWord();
    void setBlocked(bool blocked);

    /// The words, each a round.
    commongames::Rounds<cactus::Word> _words;
    commongames::Answers _answers;
    /// The cactuses of the word, by part, and the place of each.
    std::vector<Cactus*> _cactuses;
    std::vector<int> _slots;
    /// The cactuses of a word are drawn smaller where a row of them at their size would reach past the window.
    float _cactusScale = 1;

    Node* _root = nullptr;
    commongames::TouchShield* _blocker = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    commongames::IdleReminder* _reminder = nullptr;
    GAFWrapper* _confetti = nullptr;
    engine::Timer _guide{*this};
    engine::Timer _check{*this};
};
