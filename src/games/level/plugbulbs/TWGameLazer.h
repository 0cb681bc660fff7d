#pragma once

#include <vector>

#include "games/framework/Guidance.h"
#include "games/framework/TWGameBase.h"
#include "games/framework/Turn.h"
#include "games/level/plugbulbs/TWGameLazerFrame.h"

/// Plugs hang from a row of pictures at the top, and a row of bulbs with the same pictures, in another order, waits
/// below. The child drags each plug into the bulb of its picture, and both light up; once all are in, the rows leave.
class TWGameLazer final : public TWGameBase, public TWGameLazerPlugDelegate {
public:
    explicit TWGameLazer(const commongames::GameSetup& setup);

    void onEnter() override;
    /// The drag of the first plug that is not in yet into its bulb.
    std::optional<commongames::Move> nextMove() const override;

    void onPlugMoving(TWGameLazerFrameTop&, engine::Vec2) override {}
    void onPlugMoved(TWGameLazerFrameTop& frame, engine::Vec2 world) override;

private:
    /// The pictures of the plugs and of the bulbs of one set.
    struct DataSet {
        commongames::Items plugs;
        commongames::Items bulbs;
    };

    void open();
    bool loadQuestion();
    void doAppear();
    void doDisappear();
    void guideAPlug();
    TWGameLazerFrameBottom* bulbOf(const TWGameLazerFrameTop& plug) const;

    std::vector<DataSet> _dataSets;
    std::vector<TWGameLazerFrameTop*> _plugFrames;
    std::vector<TWGameLazerFrameBottom*> _bulbFrames;
    std::size_t _connected = 0;
    commongames::GuideCounter _guideCounter{"key_count_guide_plug_bulbs_1"};
    bool _guideDone = false;
    engine::Timer _guideDelay{*this};
    commongames::Answers _answers;
};
