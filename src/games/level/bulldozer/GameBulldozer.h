#pragma once

#include <string_view>

#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/bulldozer/BulldozerHouses.h"

class GAFWrapper;
class GameBulldozer_Item;
namespace commongames {
class LoopedSound;
}  // namespace commongames

/// Zumbo drives a bulldozer to a block of four, six or nine houses, each with a picture and a word. A word is called,
/// and the child taps its house, which the bulldozer knocks down; a wrong house and the word is called again. When
/// every house is down the whole block blows up.
class GameBulldozer final : public TWGameBase {
public:
    explicit GameBulldozer(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// A tap on a house with the called word that still stands.
    std::optional<commongames::Move> nextMove() const override;

private:
    enum class Zumbo { idle, run, wrong };

    void onStartedGame() override;
    void onPreGame();
    void onStartGame();
    void callAText();
    void waitForTap();
    void onTapHouse(std::size_t index);
    void knockDown(std::size_t index);
    void onFinishLevel();
    void playZumbo(Zumbo state);
    void loopEngine(std::string_view sound);
    void updateSign();
    const bulldozer::House& called() const { return _plan.calls.current(); }

    bulldozer::Plan _plan;
    /// A right house is heard as it is struck, a wrong one before its word.
    commongames::Answers _answers;
    int _reminderCount = 0;
    engine::Timer _reminder{*this};
    engine::Timer _signWatch{*this};

    engine::Node* _objects = nullptr;
    engine::Node* _plot = nullptr;
    engine::Node* _housePanel = nullptr;
    engine::Node* _sign = nullptr;
    GAFWrapper* _bulldozer = nullptr;
    GAFWrapper* _explosion = nullptr;
    GameBulldozer_Item* _block = nullptr;
    commongames::LoopedSound* _engineSound = nullptr;
};
