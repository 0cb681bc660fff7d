#pragma once

#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/plugs/PlugLevels.h"

class GamePlugInBulb2_Item;
namespace commongames {
class SpeakerButton;
}

/// Plugs on ropes stand on the left and bulbs on the right, each with a word or a picture. The child drags each plug
/// into the bulb that belongs to it, and both light up; when all are lit the panels slide away and the next level
/// comes.
class GamePlugInBulb2 final : public TWGameBase {
public:
    explicit GamePlugInBulb2(const commongames::GameSetup& setup);

    void onEnter() override;
    void onFinishGame() override;
    /// The drag of the first plug that is not in yet into its bulb, once the panels have come in.
    std::optional<commongames::Move> nextMove() const override;

private:
    void onStartedGame() override;
    void onLoadLevel();
    void onStartGame();
    void onDropPlug(GamePlugInBulb2_Item& plug);
    void onFinishLevel();
    GamePlugInBulb2_Item* bulbOf(const GamePlugInBulb2_Item& plug) const;

    plugs::Plan _plan;
    /// A plug that no bulb takes is heard wrong as it springs back; a right one as it lights its bulb.
    commongames::Answers _answers;
    std::size_t _connectedCount = 0;
    int _topOrder = 0;
    commongames::GuideCounter _guideCounter{"key_count_guide_plug_bulbs_2"};
    bool _skipGuide = false;

    engine::Node* _leftPanel = nullptr;
    engine::Node* _rightPanel = nullptr;
    /// Under both panels: the plugs' ropes.
    engine::Node* _ropes = nullptr;
    commongames::SpeakerButton* _speaker = nullptr;
    std::vector<GamePlugInBulb2_Item*> _leftItems;
    std::vector<GamePlugInBulb2_Item*> _rightItems;
};
