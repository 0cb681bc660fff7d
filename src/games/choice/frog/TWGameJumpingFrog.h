#pragma once

#include <deque>
#include <vector>

#include "games/framework/TWGameBase.h"
#include "games/framework/TargetRounds.h"

class GAFWrapper;
class TWGameJumpingFrog_Item;

/// A frog crosses a river by jumping, at each tap, on the lily pad with the target word.
class TWGameJumpingFrog final : public TWGameBase {
public:
    explicit TWGameJumpingFrog(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

private:
    using Pad = TWGameJumpingFrog_Item;

    void addRiver();
    void showGameName() override;
    void showTurn();
    void showTarget();
    void onPadTapped(Pad& pad);
    void setBusy(bool busy);
    /// The game waits for the child while the pads take taps and no target is being presented.
    void updateWaiting();
    void jumpOnPad(Pad& pad);
    void jumpOnBank();
    void jump(engine::Vec2 goal, float finalTilt, engine::Callback landed);
    void nextTurn();

    commongames::TargetRounds _rounds;
    commongames::Answers _answers;
    bool _numberMode;
    bool _busy = true;
    /// While a new target is presented, the pads take no tap.
    bool _veiled = false;
    Node* _content = nullptr;
    GAFWrapper* _frog = nullptr;
    /// The pads of this turn, last, and of the turn before.
    std::deque<std::vector<Pad*>> _rows;
    engine::WeakRef<Pad> _padUnderFrog;
};
