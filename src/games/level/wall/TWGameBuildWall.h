#pragma once

#include <utility>
#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/wall/WallRows.h"

class GAFWrapper;
class TWGameBuildWall_Item;

/// A wall is built a row at a time from the bottom up. Each row is a sentence with a word left out; two word bricks
/// fly in, and the child drags the right one into the gap. A crocodile on top of the wall watches, and smashes the word
/// into place. After the last row the wall slides down and the sun comes up.
class TWGameBuildWall final : public TWGameBase {
public:
    explicit TWGameBuildWall(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of the right word's brick into the gap, once both bricks have landed.
    std::optional<commongames::Move> nextMove() const override;

private:
    enum class Action { idle, wrong, jump, run, smash };

    void onStartedGame() override;
    void playCrocodile(Action action, bool loop, engine::Callback done = {});
    void walkTo(float x, engine::Callback arrived);
    void setFlipped(bool flipped);
    void onStartGame();
    void showItemQuestion();
    void onChooseAnswerFinish();
    void nextTurnPlay();
    /// The crocodile jumps for joy, the cheer is heard after `soundAfter` seconds, and it stands again after
    /// `standAfter`.
    void cheer(float soundAfter, float standAfter);
    void onDoneGame();
    float gapMiddle() const;
    /// Where the row's word bricks may stand across the window.
    std::pair<float, float> brickLane(const TWGameBuildWall_Item& brick) const;

    commongames::Rounds<wall::Row> _rows;
    /// A right word is heard before its sentence is read.
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_count_guide_build_wall"};
    bool _skipGuide = false;
    bool _flipped = false;

    engine::Node* _content = nullptr;
    GAFWrapper* _crocodile = nullptr;
    GAFWrapper* _explosion = nullptr;
    /// Shown from the first instruction until the wall is built.
    std::vector<TWGameBuildWall_Item*> _bricks;
};
