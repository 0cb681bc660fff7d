#pragma once

#include <vector>

#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"
#include "games/words/whackamole/WhackAMole_Mole.h"

namespace WhackAMole {

/// Seconds between two moles rising: at the start of each word, and at the quickest and the slowest.
constexpr float startInterval = 1.5f;
constexpr float shortestInterval = 0.5f;
constexpr float longestInterval = 2.5f;

/// A hit quicker than the moles come speeds them up; a slower one slows them down.
float paceAfterHit(float interval, float timeUp);
/// A mole that goes down slows them down.
float paceAfterHide(float interval);

}  // namespace WhackAMole

/// Moles rise from their holes in a field, each with a sign of the word that the child hears, and the child hits them.
/// After so many hits on one word the next comes, and after the last the game is over. The quicker the child, the
/// quicker the moles.
class WhackAMoleGame final : public TWGameBase, public WhackAMole::HitMoleListener {
public:
    explicit WhackAMoleGame(const commongames::GameSetup& setup);

    void onEnter() override;
    void onClosedGame(bool finished) override;
    /// A tap on a mole that is up, the one on top first.
    std::optional<commongames::Move> nextMove() const override;

    void onMoleHit(float timeUp, WhackAMole::Mole& mole) override;
    void onMoleHide() override;

private:
    void onStartedGame() override;
    void showGameName() override;
    void initBackground();
    void startGame();
    void initMoles();
    void update(float seconds) override;

    commongames::Rounds<commongames::DataAdapter> _items;
    int _hitsPerWord;
    bool _showImage;
    bool _number;
    int _hitsLeft;
    commongames::DataAdapter _target;
    float _riseCountdown = WhackAMole::startInterval;
    float _riseInterval = WhackAMole::startInterval;
    std::vector<WhackAMole::Mole*> _moles;
    engine::Node* _field = nullptr;
    engine::Node* _background = nullptr;
    engine::Node* _background2 = nullptr;
    bool _scrollPending = true;
    bool _molesPlaced = false;
    engine::Timer _instruction{*this};
    engine::Timer _rise{*this};
};
