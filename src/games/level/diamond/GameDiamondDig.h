#pragma once

#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/diamond/DiamondLevels.h"

class GAFWrapper;
class GameDiamondDig_Item;

/// A question stands at the top, a picture or a word, and is read; below lie two stones, each with a word. The child
/// taps the stone whose word belongs to the question: a wrong one gets a blow of the axe and stays, the right one is
/// lifted and smashed open to show a diamond, and the next question comes.
class GameDiamondDig final : public TWGameBase {
public:
    explicit GameDiamondDig(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// A tap on the right stone, while the question waits for one.
    std::optional<commongames::Move> nextMove() const override;

private:
    void onStartedGame() override;
    void onPreGame();
    void onStartGame();
    void showQuestion(const diamond::Level& level);
    void onTapStone(GameDiamondDig_Item& stone);
    void swingAxe(const GameDiamondDig_Item& stone, const std::string& sequence, engine::Callback done);
    void digTrueItem(GameDiamondDig_Item& stone);

    diamond::Plan _plan;
    commongames::Answers _answers;
    commongames::GuideCounter _guideCounter{"key_count_guide_diamond_dig"};

    engine::Node* _objects = nullptr;
    engine::Node* _introNode = nullptr;
    GAFWrapper* _introStone = nullptr;
    GAFWrapper* _axe = nullptr;
    std::vector<GameDiamondDig_Item*> _stones;
};
