#pragma once

#include <deque>
#include <string>
#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/TargetRounds.h"

class GAFWrapper;
namespace commongames {
class ScrollingTiles;
}  // namespace commongames
class TWGameLandThePlane_Item;

/// A plane hops from island to island, landing at each tap on the one that carries the target.
class TWGameLandThePlane final : public TWGameBase {
public:
    explicit TWGameLandThePlane(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

private:
    using Island = TWGameLandThePlane_Item;

    void onStartedGame() override { showGameName(); }
    void showGameName() override;
    void takeOff();
    void showTurn();
    void showTarget();
    void onIslandTapped(Island& island);
    void lockTaps(bool locked);
    /// The game waits for the child while the islands take taps and no target is being presented.
    void updateWaiting();
    void fly(engine::Vec2 goal, float finalTilt, engine::Callback arrived);
    void onLanded();
    void nextTurn();

    commongames::TargetRounds _rounds;
    /// A right island says its word; a wrong one clouds over, in silence.
    commongames::Answers _answers;
    bool _showImage;
    std::string _introAudio;
    bool _tapsLocked = true;
    bool _veiled = false;
    Node* _content = nullptr;
    /// The clouds drifting past, below the islands.
    commongames::ScrollingTiles* _clouds = nullptr;
    GAFWrapper* _plane = nullptr;
    /// The islands of this turn, last, and of the turn before.
    std::deque<std::vector<Island*>> _rows;
};
