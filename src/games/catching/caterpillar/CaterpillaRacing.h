#pragma once

#include <vector>

#include "games/catching/caterpillar/CaterpillaRacing_Item.h"
#include "games/framework/Rounds.h"
#include "games/framework/TWGameBase.h"

class GAFWrapper;
namespace commongames {
class LoopedSound;
}

namespace caterpillar {

/// The places of the bubbles across a road tile of this width, from its left end.
std::vector<float> bubbleColumns(float roadWidth);
/// The road's speed after a tap that comes so many half seconds after the last: quick taps speed it up, slow ones
/// slow it down.
float paceAfterTap(float speed, int idleTicks);

}  // namespace caterpillar

/// A caterpillar races an ant and a snail along a road. Each bubble above it that the child taps says its word and
/// flies into the caterpillar's mouth, which grows a segment; the quicker the taps, the faster the road. When enough
/// are eaten the goal comes, fireworks follow, and then the next race.
class CaterpillaRacing final : public TWGameBase, private CaterpillaRacing_ItemDelegate {
public:
    explicit CaterpillaRacing(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;

    int getEatenCount() const { return _eaten; }
    float getSpeed() const { return _speed; }

private:
    void loadFrame();
    void gameConfig();
    void createBubble(engine::Node& tile, float scale);
    void showIntroGame();
    void startGame();
    void bg_update();
    void onNextStage();
    void onNextGame();
    void onClickedDelegate(CaterpillaRacing_Item& item) override;
    void growTail();
    void setRunSound(bool on);

    int _tapGoal;
    /// Each race shows its own words or pictures.
    commongames::Rounds<CaterpillaData::Game> _stages;
    std::vector<engine::Vec2> _slots;
    int _eaten = 0;
    float _speed = 300;
    int _idleTicks = 0;
    engine::Vec2 _finish;
    bool _finishing = false;
    bool _loaded = false;

    engine::Node* _root = nullptr;
    engine::Node* _start = nullptr;
    engine::Node* _track = nullptr;
    engine::Node* _snailHolder = nullptr;
    engine::Node* _antHolder = nullptr;
    engine::Node* _caterpillarHolder = nullptr;
    GAFWrapper* _snail = nullptr;
    GAFWrapper* _ant = nullptr;
    GAFWrapper* _head = nullptr;
    commongames::LoopedSound* _runSound = nullptr;
    engine::Node* _shield = nullptr;
    engine::Node* _ending = nullptr;
    /// Moves the road on, a step every half second, until the goal has come.
    engine::Timer _roadStep{*this};
    /// Keeps the ant and the snail near the caterpillar's head.
    engine::Timer _racers{*this};
    /// Lays the road out ahead, and sees the goal reached.
    engine::Timer _roadCheck{*this};
};
