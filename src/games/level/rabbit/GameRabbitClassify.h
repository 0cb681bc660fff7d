#pragma once

#include <vector>

#include "games/framework/DraggablePiece.h"
#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/rabbit/RabbitLevels.h"

class GAFWrapper;
namespace commongames {
class LoopedSound;
}  // namespace commongames

/// Things ride a belt from left to right, and a rabbit watches one to three labelled boxes. The child drags each thing
/// into the box of its kind; a right one lights the next lamp on the top panel, and a wrong one flies back. When all
/// the lamps are lit the boxes sink and come back with the names of the next level.
class GameRabbitClassify final : public TWGameBase {
public:
    explicit GameRabbitClassify(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of the first thing on the screen that belongs in a box, into that box.
    std::optional<commongames::Move> nextMove() const override;

private:
    struct BeltItem {
        commongames::DraggablePiece* piece = nullptr;
        const rabbit::Item* item = nullptr;
        bool placed = false;
    };

    /// A thing of one box glides from the belt into it while the belt stands, with the hand beside it.
    void showDemonstration(engine::Callback done);
    /// The box cheers a thing dropping into it: it sparkles, and bounces a moment later.
    void cheerIn(engine::Node& box);
    const rabbit::Level& level() const { return _plan.levels.current(); }
    void onStartedGame() override;
    void rideTitle();
    /// The belt's endless run to the right, from where it stands.
    void runBelt();
    void onLoadLevel();
    void onStartGame();
    void moveBelt();
    void onDrop(BeltItem& belt);
    void placeTrueItem(BeltItem& belt, engine::Node& box);
    /// The rabbit cheers; the right thing lands on the box's rim, is heard right and drops in as the box cheers, and
    /// then a lamp lights.
    void dropInto(commongames::DraggablePiece& piece, engine::Node& box);
    void lightNextLamp();
    void onFinishLevel();
    void playBunny(const std::string& sequence);
    engine::Node* boxUnder(const commongames::DraggablePiece& piece) const;

    rabbit::Plan _plan;
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_show_guide_classify"};
    bool _skipGuide = false;

    engine::Node* _belt = nullptr;
    engine::Node* _topPanel = nullptr;
    GAFWrapper* _rabbit = nullptr;
    std::vector<engine::Node*> _boxes;
    std::vector<BeltItem> _beltItems;
    std::vector<engine::Node*> _lamps;
    std::size_t _litLamps = 0;
    engine::Timer _levelEnd{*this};
    engine::Timer _beltStep{*this};
    /// The music of a level, from a second after its question until the level is done.
    commongames::LoopedSound* _music = nullptr;
};
