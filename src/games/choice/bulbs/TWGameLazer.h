#pragma once

#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"

class TWGameLazerFrameBottom;
class TWGameLazerFrameTop;

/// The child drags each of up to four plugs to the bulb with the same picture. The game has no id and so no archive:
/// it is made with TWGameBase::createGame, and its files ship with the app.
class TWGameLazer final : public TWGameBase {
public:
    explicit TWGameLazer(const commongames::GameSetup& setup);

    void onEnter() override;

private:
    void open();
    void loadQuestion();
    void setUpGuide();
    void onPlugMoved(TWGameLazerFrameTop& plug, engine::Vec2 world);

    commongames::Items _items;
    std::vector<TWGameLazerFrameTop*> _plugs;
    std::vector<TWGameLazerFrameBottom*> _bulbs;
    commongames::GuideCounter _guideCounter{"key_count_guide_plug_bulbs_1"};
};
