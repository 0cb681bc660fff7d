/*
 * Plays the levels of a plan one after another on two panels that slide in and out. Loading fills
 * both panels while they are off the screen, the slide in then opens the turn, drops are judged
 * against the bulbs, and the last connection sends the panels out again, to the next level or the
 * end of the game. Panels, ropes and item lists are reused, so a load empties them first, and it
 * must come before the slide in, which picks the guide's plug from the new items.
 */
#include "games/level/plugs/GamePlugInBulb2.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/LayoutLoader.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/plugs/GamePlugInBulb2_Item.h"
#include "quiz/content/SetupError.h"

using namespace engine;
using namespace commongames;
using math::requireSetup;
using plugs::assets;

namespace {

constexpr float countGuideAfter = 20;
constexpr float slideSeconds = 1;
/// Within the first part of the cards' slide out.
constexpr float plugsGoSeconds = 0.4f;
constexpr std::string_view itemLayout = "csb/game/plug_in_bulb2/GamePlugInBulb2_Item.csb";

}  // namespace

GamePlugInBulb2::GamePlugInBulb2(const GameSetup& setup)
    : _plan(plugs::readPlan(setup)), _answers(assets.sound("bulb_right"), assets.sound("bulb_wrong"), Channel::effect) {
    needLayout("csb/game/plug_in_bulb2/GamePlugInBulb2.csb");
    _leftPanel = need("leftPanel");
    _rightPanel = need("rightPanel");
    _ropes = make<Node>();
    // Lets the fade of this one node in onFinishLevel reach the ropes inside it.
    _ropes->setCascadeOpacity(true);
    // The ropes hang beside the panels, not in them, and one step below the lower: panels at 3 and
    // 5 put them at 2.
    _leftPanel->getParent()->addChild(_ropes, std::min(_leftPanel->getZ(), _rightPanel->getZ()) - 1);
    need("imgGameName");
    // A level is refused only when its items would be too small to play even in the narrowest window.
    Node* item = loadLayout(itemLayout);
    requireSetup(item, fmt::format("{} cannot be loaded", itemLayout));
    for (const plugs::Level& level : _plan.levels.all()) {
        requireSetup(
            plugs::arrange(level.plugs.size(), item->getContentSize(), narrowestStage).scale >= plugs::smallestScale,
            fmt::format("a level of {} pairs has no room for them", level.plugs.size()));
    }
    // Settled before this play is set to be counted, so its own count cannot change the answer.
    _skipGuide = !_guideCounter.isGuideDue();
    countPlayAfter(_guideCounter, countGuideAfter);
}

void GamePlugInBulb2::onEnter() {
    TWGameBase::onEnter();
    // The order of levels and of plugs is drawn once here; the bulbs are shuffled when their level
    // is loaded.
    shuffleList(_plan.levels.all());
    for (plugs::Level& level : _plan.levels.all()) shuffleList(level.plugs);
    Node* background = need("bg");
    // Only widened, never shrunk: a background 1000 wide in a window of 1250 is scaled by 1.25.
    if (background->getWidth() < visibleSize().width)
        background->setScale(visibleSize().width / background->getWidth());
    _speaker = make<SpeakerButton>();
    _speaker->setVoices({_plan.introAudio});
    addChild(_speaker, overlayZ - 1);
    const float width = visibleSize().width;
    // The same places that onFinishLevel slides to, so all slides in start alike. Both panels
    // travel 0.8 of the width, the left one to 0 and the right one to the right edge.
    _leftPanel->setPosition({-0.8f * width, 0});
    _rightPanel->setPosition({1.8f * width, 0});
}

void GamePlugInBulb2::onStartedGame() {
    speak({assets.sound("plug_in_bulbs")}, *this, [this] {
        // The level is loaded only once the title has faded, while the speaker starts with the
        // fade.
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
    _ropes->removeAllChildren();
    // onFinishLevel has faded the node out, and the new ropes would stay unseen without this.
    _ropes->setOpacity(255);
    _rightPanel->removeAllChildren();
    _leftItems.clear();
    _rightItems.clear();
    plugs::Level& level = _plan.levels.current();
    std::optional<plugs::Arrangement> arrangement;
    for (std::size_t i = 0; i < level.plugs.size(); ++i) {
        auto* plug = make<GamePlugInBulb2_Item>(level.plugs[i], true, level.content);
        // Worked out once, from the first plug's size. The bulbs below take the same scale and
        // places, which keeps the two sides alike.
        if (!arrangement) arrangement = plugs::arrange(level.plugs.size(), plug->getContentSize(), visibleSize());
        plug->setScale(arrangement->scale);
        plug->setPosition(arrangement->place(i, plug->getContentSize()));
        // _topOrder goes on rising through the levels, 1, 2, 3 and so on, so the plug picked up
        // last lies on top.
        plug->getPlug()->onPickUp = [this, plug, audio = level.plugs[i].item.audio] {
            // The plug in the hand is drawn over every other.
            plug->setZ(++_topOrder);
            playEffect("sounds/plug_in_bulbs/bulb_drag.mp3");
            playEffect(audio);
        };
        plug->getPlug()->onDrop = [this, plug] { onDropPlug(*plug); };
        plug->layRopeIn(*_ropes);
        _leftItems.push_back(plug);
    }
    // The outer plugs are drawn over the inner ones that their ropes cross.
    for (auto plug = _leftItems.rbegin(); plug != _leftItems.rend(); ++plug) _leftPanel->addChild(*plug);
    shuffleList(level.bulbs);
    for (std::size_t j = 0; j < level.bulbs.size(); ++j) {
        auto* bulb = make<GamePlugInBulb2_Item>(level.bulbs[j], false, level.content);
        bulb->setScale(arrangement->scale);
        const Vec2 place = arrangement->place(j, bulb->getContentSize());
        // Mirrors the plug's place, as the right panel's origin comes to rest at the screen's
        // right edge. With a place of 50, a width of 200 and a scale of 0.5, x is -150, and the
        // bulb ends 50 short of the edge.
        bulb->setPosition({-place.x - bulb->getWidth() * arrangement->scale, place.y});
        _rightPanel->addChild(bulb);
        _rightItems.push_back(bulb);
    }
    // The plugs' words share one size, and so do the bulbs'.
    for (const std::vector<GamePlugInBulb2_Item*>* row : {&_leftItems, &_rightItems}) {
        std::vector<Label*> words;
        for (GamePlugInBulb2_Item* item : *row) {
            if (auto* word = item->find<Label>("text")) words.push_back(word);
        }
        shareOneSize(words);
    }
}

void GamePlugInBulb2::onStartGame() {
    const float width = visibleSize().width;
    _leftPanel->run(easeIn(moveTo(slideSeconds, {0, 0}), 1));
    // Both slides last equally long, so the end of this one serves for both. The turn opens only
    // now, and the guide's points are taken now, since they are world positions that would be
    // wrong while the panels move.
    _rightPanel->run(sequence(easeIn(moveTo(slideSeconds, {width, 0}), 1), call([this] {
                                  setWaitingForChild(true);
                                  // The first level alone can show the guide, as the flag is set
                                  // from here on.
                                  if (std::exchange(_skipGuide, true)) return;
                                  // The hand shows the way of a plug taken at random, to its bulb.
                                  std::vector<Move> moves;
                                  for (const GamePlugInBulb2_Item* plug : _leftItems) {
                                      if (const GamePlugInBulb2_Item* bulb = bulbOf(*plug)) {
                                          moves.push_back(Move::dragFrom(plug->getPlug()->getWorldBox().center(),
                                                                         bulb->getSocket()));
                                      }
                                  }
                                  if (moves.empty()) return;
                                  const Move move = pickOne(moves);
                                  showDragGuideGame(move.from, move.to, 1, tapGuideInterval);
                              })));
}

// Bulbs already connected are passed over, so if two share an answer the second is found once the
// first is taken. Null when none is left.
GamePlugInBulb2_Item* GamePlugInBulb2::bulbOf(const GamePlugInBulb2_Item& plug) const {
    const auto found = std::ranges::find_if(_rightItems, [&](GamePlugInBulb2_Item* bulb) {
        return !bulb->isConnected() && bulb->getIdAnswer() == plug.getIdAnswer();
    });
    return found == _rightItems.end() ? nullptr : *found;
}

void GamePlugInBulb2::onDropPlug(GamePlugInBulb2_Item& plug) {
    // A bulb takes its plug anywhere between the middle of the screen, or the bulb beside it on that side, and its
    // right edge, at its height.
    const Vec2 end = plug.getPlug()->getWorldBox().center();
    GamePlugInBulb2_Item* taker = nullptr;
    for (GamePlugInBulb2_Item* bulb : _rightItems) {
        const Rect box = bulb->getWorldBox();
        float left = visibleSize().width / 2;
        for (const GamePlugInBulb2_Item* other : _rightItems) {
            const Rect beside = other->getWorldBox();
            // A bulb is beside this one if it ends at its left edge, give or take 1, and their
            // heights overlap; merely touching in height does not count.
            if (other != bulb && beside.maxX() <= box.minX() + 1 && beside.minY() < box.maxY() &&
                beside.maxY() > box.minY()) {
                left = std::max(left, beside.maxX());
            }
        }
        // In a window 1000 wide, with bulbs at 600 to 750 and 760 to 910 in one line, the first
        // takes drops from 500 to 750 and the second from 750 to 910.
        const Rect band{Vec2{left, box.minY()}, Size{box.maxX() - left, box.size.height}};
        // A drop on a bulb with another answer finds no taker, and so counts as wrong just like a
        // drop beside them all.
        if (!bulb->isConnected() && band.contains(end) && bulb->getIdAnswer() == plug.getIdAnswer()) {
            taker = bulb;
            break;
        }
    }
    if (!taker) {
        _answers.answer(false);
        return plug.movePlugBack();
    }
    // The hand shows the way until a plug is in its bulb: a plug that went back leaves it showing.
    hideTapGuideGame();
    const std::size_t level = _plan.levels.getIndex();
    // Counted at the drop and kept by the callback. Of four plugs only the connection numbered 4
    // ends the level, and the level's index keeps a late callback from ending another one.
    const std::size_t connected = ++_connectedCount;
    // Closed before the last plug has flown in, so nextMove offers nothing meanwhile.
    if (connected == _leftItems.size()) setWaitingForChild(false);
    plug.connectToRight(*taker, _answers.soundOf(true), [this, level, connected] {
        if (level == _plan.levels.getIndex() && connected == _leftItems.size()) onFinishLevel();
    });
}

void GamePlugInBulb2::onFinishLevel() {
    const float width = visibleSize().width;
    // The plugs stand in the bulbs, and their cables cross between the panels: they go as the cards leave, in
    // opposite ways.
    _ropes->run(fadeOut(plugsGoSeconds));
    for (GamePlugInBulb2_Item* plug : _leftItems) plug->getPlug()->run(fadeOut(plugsGoSeconds));
    _leftPanel->run(easeInOut(moveTo(slideSeconds, {-0.8f * width, 0}), 2));
    _rightPanel->run(easeInOut(moveTo(slideSeconds, {1.8f * width, 0}), 2));
    if (_plan.levels.advance()) {
        // Longer than the slide of 1 s, so the panels are out of sight before they are emptied and
        // filled.
        return after(1.2f, [this] {
            onLoadLevel();
            onStartGame();
            _speaker->speak();
        });
    }
    // This half second and the one in onFinishGame add up to the 1 s of the slide out.
    after(0.5f, [this] { onFinishGame(); });
}

std::optional<Move> GamePlugInBulb2::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    for (const GamePlugInBulb2_Item* plug : _leftItems) {
        // A plug in the hand or on its way back is passed over, as its position would not be a
        // place to drag from.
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
