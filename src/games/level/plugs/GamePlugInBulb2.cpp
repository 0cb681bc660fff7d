#include "games/level/plugs/GamePlugInBulb2.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/LevelFrame.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/plugs/GamePlugInBulb2_Item.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"plug_in_bulb2"};
constexpr float countGuideAfter = 20;
constexpr float slideSeconds = 1;
constexpr float floorMargin = 40;
constexpr float roomUnderSpeaker = 108;
constexpr float gapBetweenPairs = 30;

/// Where the pairs of a level stand: one above another from the floor margin up, each pair at its own height.
/// When they do not fit under the speaker at full size, every item is drawn smaller by the same scale.
struct Rows {
    float scale = 1;
    std::vector<float> heights;
};

Rows rowsFor(std::size_t count, float itemHeight, float screenHeight) {
    Rows rows;
    const float room = screenHeight - floorMargin - roomUnderSpeaker;
    const float needed = static_cast<float>(count) * itemHeight + static_cast<float>(count - 1) * gapBetweenPairs;
    rows.scale = std::min(1.f, room / needed);
    for (std::size_t i = 0; i < count; ++i)
        rows.heights.push_back(floorMargin + static_cast<float>(i) * (itemHeight + gapBetweenPairs) * rows.scale);
    return rows;
}

}  // namespace

GamePlugInBulb2::GamePlugInBulb2(const GameSetup& setup) : _plan(plugs::readPlan(setup)) {
    needLayout("csb/game/plug_in_bulb2/GamePlugInBulb2.csb");
    _leftPanel = need("leftPanel");
    _rightPanel = need("rightPanel");
    need("imgGameName");
    _skipGuide = !_guideCounter.isGuideDue();
    countPlayAfter(*this, _guideCounter, countGuideAfter);
}

void GamePlugInBulb2::onEnter() {
    TWGameBase::onEnter();
    shuffleList(_plan.levels);
    for (plugs::Level& level : _plan.levels) shuffleList(level.plugs);
    Node* background = need("bg");
    if (background->getWidth() < visibleSize().width)
        background->setScale(visibleSize().width / background->getWidth());
    _speaker = make<SpeakerButton>();
    _speaker->setVoices({_plan.introAudio});
    addChild(_speaker, overlayZ - 1);
    const float width = visibleSize().width;
    _leftPanel->setPosition({-0.8f * width, 0});
    _rightPanel->setPosition({1.8f * width, 0});
}

void GamePlugInBulb2::onStartedGame() {
    speak({assets.sound("plug_in_bulbs")}, *this, [this] {
        need("imgGameName")->run(sequence(fadeOut(1), call([this] {
                                              onLoadLevel();
                                              onStartGame();
                                          })));
        _speaker->speak();
    });
}

void GamePlugInBulb2::onLoadLevel() {
    _connectedCount = 0;
    _leftPanel->removeAllChildren();
    _rightPanel->removeAllChildren();
    _leftItems.clear();
    _rightItems.clear();
    plugs::Level& level = _plan.levels[_levelIndex];
    std::optional<Rows> rows;
    for (std::size_t i = 0; i < level.plugs.size(); ++i) {
        auto* plug = make<GamePlugInBulb2_Item>(level.plugs[i], true, level.content);
        if (!rows) rows = rowsFor(level.plugs.size(), plug->getHeight(), visibleSize().height);
        plug->setScale(rows->scale);
        plug->setPosition({0, rows->heights[i]});
        plug->getPlug()->onPickUp = [this, audio = level.plugs[i].item.audio] {
            playEffect("sounds/plug_in_bulbs/bulb_drag.mp3");
            playEffect(audio);
            hideTapGuideGame();
        };
        plug->getPlug()->onDrop = [this, plug] { onDropPlug(*plug); };
        _leftPanel->addChild(plug);
        _leftItems.push_back(plug);
    }
    shuffleList(level.bulbs);
    for (std::size_t j = 0; j < level.bulbs.size(); ++j) {
        auto* bulb = make<GamePlugInBulb2_Item>(level.bulbs[j], false, level.content);
        bulb->setScale(rows->scale);
        bulb->setPosition({-bulb->getWidth() * rows->scale, rows->heights[j]});
        _rightPanel->addChild(bulb);
        _rightItems.push_back(bulb);
    }
}

void GamePlugInBulb2::onStartGame() {
    const float width = visibleSize().width;
    _leftPanel->run(easeIn(moveTo(slideSeconds, {0, 0}), 1));
    _rightPanel->run(sequence(easeIn(moveTo(slideSeconds, {width, 0}), 1), call([this] {
                                  setWaitingForChild(true);
                                  if (std::exchange(_skipGuide, true)) return;
                                  if (const std::optional<Move> move = nextMove()) {
                                      showDragGuideGame(move->from, move->to, 1, tapGuideInterval);
                                  }
                              })));
}

GamePlugInBulb2_Item* GamePlugInBulb2::bulbOf(const GamePlugInBulb2_Item& plug) const {
    const auto found = std::ranges::find_if(_rightItems, [&](GamePlugInBulb2_Item* bulb) {
        return !bulb->isConnected() && bulb->getIdAnswer() == plug.getIdAnswer();
    });
    return found == _rightItems.end() ? nullptr : *found;
}

void GamePlugInBulb2::onDropPlug(GamePlugInBulb2_Item& plug) {
    // A bulb takes its plug anywhere between the middle of the screen and its right edge, at its height.
    const Vec2 end = plug.getPlug()->getWorldBox().center();
    GamePlugInBulb2_Item* taker = nullptr;
    for (GamePlugInBulb2_Item* bulb : _rightItems) {
        Rect band = bulb->getWorldBox();
        band = Rect{Vec2{visibleSize().width / 2, band.minY()},
                    Size{band.maxX() - visibleSize().width / 2, band.size.height}};
        if (!bulb->isConnected() && band.contains(end) && bulb->getIdAnswer() == plug.getIdAnswer()) {
            taker = bulb;
            break;
        }
    }
    if (!taker) return plug.movePlugBack();
    hideTapGuideGame();
    const std::size_t level = _levelIndex;
    const std::size_t connected = ++_connectedCount;
    if (connected == _leftItems.size()) setWaitingForChild(false);
    plug.connectToRight(*taker, [this, level, connected] {
        if (level == _levelIndex && connected == _leftItems.size()) onFinishLevel();
    });
}

void GamePlugInBulb2::onFinishLevel() {
    const float width = visibleSize().width;
    ++_levelIndex;
    _leftPanel->run(easeInOut(moveTo(slideSeconds, {-0.8f * width, 0}), 2));
    _rightPanel->run(easeInOut(moveTo(slideSeconds, {1.8f * width, 0}), 2));
    if (_levelIndex < _plan.levelCount) {
        return after(1.2f, "start_next_level", [this] {
            onLoadLevel();
            onStartGame();
            _speaker->speak();
        });
    }
    after(0.5f, "finish_game", [this] { onFinishGame(); });
}

std::optional<Move> GamePlugInBulb2::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    for (const GamePlugInBulb2_Item* plug : _leftItems) {
        if (plug->isConnected() || !plug->getPlug()->isResting()) continue;
        if (const GamePlugInBulb2_Item* bulb = bulbOf(*plug)) {
            return Move::dragFrom(plug->getPlug()->getWorldBox().center(), bulb->getSocket());
        }
    }
    return std::nullopt;
}

void GamePlugInBulb2::onFinishGame() {
    setWaitingForChild(false);
    after(0.5f, [this] { TWGameBase::onFinishGame(); });
}
