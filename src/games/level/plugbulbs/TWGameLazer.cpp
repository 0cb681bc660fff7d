#include "games/level/plugbulbs/TWGameLazer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/DraggablePiece.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "quiz/content/SetupError.h"

using namespace engine;
using namespace commongames;
using plugbulbs::assets;

namespace {

constexpr std::string_view plugLayout = "csb/game/plugthebulbs/start_point.csb";
constexpr std::string_view bulbLayout = "csb/game/plugthebulbs/end_point.csb";
constexpr std::size_t plugsInASet = 4;
constexpr float frameGap = 35;
constexpr float countGuideAfter = 20;
/// The guide hand takes its plug this long after the rows start coming in, shows its first drag a second later, and
/// then one every 5 s.
constexpr float guideArmedAfter = 2;
constexpr float guideFirstAfter = 1;
constexpr float guideInterval = 5;

/// The items that the ids name, each compared byte for byte; an id that names none is left out, and named.
Items readItems(const GameSetup& setup) {
    const Json& ids = setup.config["text_info"];
    for (const Json& id : ids.getArray()) {
        if (!setup.findExactly(id.getRawString("")))
            logWarning("\"text_info\" names no item \"{}\"; it is left out", id.getRawString(""));
    }
    Items items = setup.needKnownItems(ids);
    requirePictures(items);
    return items;
}

/// Puts the frames side by side from the row's left edge, and makes the row as wide as they are.
template <class Frame>
void fillRow(Node& row, const std::vector<Frame*>& frames) {
    row.removeAllChildren();
    float x = 0;
    for (Frame* frame : frames) {
        frame->setPosition({x, 0});
        row.addChild(frame);
        x = std::floor(x + frame->getWidth() + frameGap);
    }
    row.setContentSize({x - frameGap, row.getHeight()});
}

}  // namespace

TWGameLazer::TWGameLazer(const GameSetup& setup)
    : _answers("sounds/plug_the_bulbs/bulb_right.mp3", "sounds/plug_the_bulbs/bulb_wrong.mp3") {
    Items items = readItems(setup);
    needLayout("csb/game/plugthebulbs/game_lazer.csb");
    need("top_frames");
    need("bottom_frames");
    for (const std::string_view layout : {plugLayout, bulbLayout}) {
        math::requireSetup(loadLayout(layout, {{"onBgFrame", [] {}}}) != nullptr,
                           fmt::format("{} cannot be loaded", layout));
    }
    shuffleList(items);
    items.resize(std::min(items.size(), plugsInASet));
    _dataSets.push_back({items, items});
    poseTimeline(*this, "logo");
    _guideDone = !_guideCounter.isGuideDue();
    countPlayAfter(_guideCounter, countGuideAfter);
}

void TWGameLazer::onEnter() {
    TWGameBase::onEnter();
    // The opening comes 2 s after the game, sooner than the other games' start.
    after(2, [this] { open(); });
}

void TWGameLazer::open() {
    speak({assets.sound("plug_in_bulbs"), assets.sound("instruction")}, *this);
    playTimeline(*this, "logo", [this] {
        if (loadQuestion()) doAppear();
    });
}

bool TWGameLazer::loadQuestion() {
    if (_dataSets.empty()) return false;
    DataSet set = _dataSets.front();
    _connected = 0;
    _plugFrames.clear();
    _bulbFrames.clear();
    shuffleList(set.plugs);
    shuffleList(set.bulbs);
    for (const DataAdapter& record : set.plugs) {
        _plugFrames.push_back(make<TWGameLazerFrameTop>(record, true));
        _plugFrames.back()->setDelegate(this);
    }
    for (const DataAdapter& record : set.bulbs) _bulbFrames.push_back(make<TWGameLazerFrameBottom>(record, true));
    fillRow(*need("top_frames"), _plugFrames);
    fillRow(*need("bottom_frames"), _bulbFrames);
    doLayout(*this);
    return true;
}

void TWGameLazer::doAppear() {
    playTimeline(*this, "appear", [this] { setWaitingForChild(true); });
    if (std::exchange(_guideDone, true)) return;
    _guideDelay.after(guideArmedAfter, [this] { guideAPlug(); });
}

void TWGameLazer::guideAPlug() {
    // A plug taken at random shows the way into its bulb, the same plug every time, until the first plug is in.
    if (_plugFrames.empty()) return;
    const TWGameLazerFrameTop* plug = pickOne(_plugFrames);
    const TWGameLazerFrameBottom* bulb = bulbOf(*plug);
    if (!bulb) return;
    showDragGuideGame(plug->getPlug().getWorldBox().center(), bulb->getSocket(), guideFirstAfter, guideInterval);
}

TWGameLazerFrameBottom* TWGameLazer::bulbOf(const TWGameLazerFrameTop& plug) const {
    const auto found = std::ranges::find_if(_bulbFrames, [&](const TWGameLazerFrameBottom* bulb) {
        return !bulb->isTaken() && bulb->getRecord().id == plug.getRecord().id;
    });
    return found == _bulbFrames.end() ? nullptr : *found;
}

void TWGameLazer::onPlugMoved(TWGameLazerFrameTop& frame, Vec2 world) {
    // A bulb takes the plug of its own picture, dropped on it or just above it.
    const auto taker = std::ranges::find_if(_bulbFrames, [&](const TWGameLazerFrameBottom* bulb) {
        return !bulb->isTaken() && bulb->getDropArea().contains(world) && bulb->getRecord().id == frame.getRecord().id;
    });
    if (taker == _bulbFrames.end()) {
        _answers.answer(false);
        return;
    }
    const std::string rightSound = _answers.soundOf(true);
    _guideDone = true;
    _guideDelay.cancel();
    hideTapGuideGame();
    frame.connectToBottom(**taker, rightSound);
    if (++_connected < _plugFrames.size()) return;
    setWaitingForChild(false);
    after(2, [this] { doDisappear(); });
}

void TWGameLazer::doDisappear() {
    _dataSets.pop_back();
    playTimeline(*this, "disappear", [this] {
        if (loadQuestion()) return doAppear();
        onFinishGame();
    });
}

std::optional<Move> TWGameLazer::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    for (const TWGameLazerFrameTop* plug : _plugFrames) {
        if (plug->isConnected() || !plug->getPlug().isResting()) continue;
        if (const TWGameLazerFrameBottom* bulb = bulbOf(*plug)) {
            return Move::dragFrom(plug->getPlug().getWorldBox().center(), bulb->getSocket());
        }
    }
    return std::nullopt;
}
