/*
 * Builds a row of plugs and a row of bulbs from one list of at most four items and has the child
 * pair them by item text. Once the opening has played, each plug reports the point where it was
 * let go, and the game answers by sending it back or connecting it to a bulb. When the last plug
 * is connected, the closing animation plays and the game finishes.
 */
#include "games/choice/bulbs/TWGameLazer.h"

#include <algorithm>

#include "engine/Random.h"
#include "games/choice/bulbs/TWGameLazerFrame.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr std::size_t mostPlugs = 4;
constexpr float gap = 35;
constexpr std::string_view guideTimer = "delay_show_guide_bulbs_1";

// Takes the items by value, so each row gets an order of its own and the caller's list keeps its
// order.
template <class Frame>
std::vector<Frame*> fillRow(Node& row, Items items) {
    shuffleList(items);
    std::vector<Frame*> frames;
    for (const DataAdapter& item : items) appendToRow(row, frames.emplace_back(make<Frame>(item)), gap);
    return frames;
}

}  // namespace

TWGameLazer::TWGameLazer(const GameSetup& setup) : _items(setup.needKnownItems(setup.config["text_info"])) {
    requirePictures(_items);
    shuffleList(_items);
    if (_items.size() > mostPlugs) _items.resize(mostPlugs);
    needLayout("csb/game/plugthebulbs/game_lazer.csb");
    poseTimeline(*this, "logo");
}

void TWGameLazer::onEnter() {
    TWGameBase::onEnter();
    after(2, "delay_onenter", [this] { open(); });
    after(20, [this] { _guideCounter.countPlay(); });
}

void TWGameLazer::open() {
    speak({"sounds/plugthebulbs/plug_in_bulbs.mp3", "sounds/plugthebulbs/instruction.mp3"}, *this);
    playTimeline(*this, "logo", [this] {
        loadQuestion();
        playTimeline(*this, "appear", [this] { setWaitingForChild(true); });
        if (_guideCounter.isGuideDue()) after(2, guideTimer, [this] { setUpGuide(); });
    });
}

void TWGameLazer::loadQuestion() {
    _plugs = fillRow<TWGameLazerFrameTop>(*need("top_frames"), _items);
    _bulbs = fillRow<TWGameLazerFrameBottom>(*need("bottom_frames"), _items);
    for (TWGameLazerFrameTop* plug : _plugs) {
        plug->onPlugMoved = [this, plug](Vec2 world) { onPlugMoved(*plug, world); };
    }
}

void TWGameLazer::setUpGuide() {
    constexpr Vec2 towardsEdge{0, 125};
    const TWGameLazerFrameTop* plug = pickOne(_plugs);
    // The result needs no check for the end, because both rows are made from the same items and so
    // each plug has a bulb of its name.
    const Node* bulb = *std::ranges::find(_bulbs, plug->getObjectName(), &TWGameLazerFrame::getObjectName);
    showDragGuideGame(toLocal(plug->getWorldBox().center() - towardsEdge),
                      toLocal(bulb->getWorldBox().center() + towardsEdge), 1, 5);
}

void TWGameLazer::onPlugMoved(TWGameLazerFrameTop& plug, Vec2 world) {
    const auto bulb = std::ranges::find_if(_bulbs, [&](const TWGameLazerFrameBottom* each) {
        // A connected bulb is passed over, so two items with the same text can each still find a
        // free bulb.
        return !each->isConnected() && each->catches(world) && each->getObjectName() == plug.getObjectName();
    });
    if (bulb == _bulbs.end()) return plug.movePlugBack();

    // The guide may still be waiting for its two seconds or already be on show, so both are ended.
    cancelTimer(guideTimer);
    hideTapGuideGame();
    plug.connectToBottom(**bulb);
    if (std::ranges::all_of(_plugs, &TWGameLazerFrame::isConnected)) {
        setWaitingForChild(false);
        after(2, [this] { playTimeline(*this, "disappear", [this] { onFinishGame(); }); });
    }
}
