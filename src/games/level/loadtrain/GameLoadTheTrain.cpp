/*
 * Plays each level as a chain of timed callbacks. onStartGame fills the wagons and drives the
 * train in, showItem lays out the dimmed items, and playItem opens one of them for dragging.
 * onDrop judges each plate let go, and onRightAnswer goes on to the next wagon, the next group or
 * the end of the level. _wagonIndex ties the steps together: it names the wagon being loaded and,
 * modulo the group size, the item that serves it. Drops count only while the game waits for the
 * child, which playItem switches on and a right drop switches off.
 */
#include "games/level/loadtrain/GameLoadTheTrain.h"

#include <algorithm>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/loadtrain/GameLoadTheTrain_Item.h"
#include "games/level/loadtrain/GameLoadTheTrain_Wagon.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"load_the_train"};
// Wagons stand edge to edge, so moving the panel by one pitch brings the next wagon exactly to
// where its neighbour stood.
constexpr float pitch = GameLoadTheTrain_Wagon::size.width;
constexpr float itemsY = 192;
constexpr float itemStep = 256;
constexpr float driveInSeconds = 2.5f;
constexpr float guideAfter = 3;
constexpr int highlightFrom = 2;

}  // namespace

GameLoadTheTrain::GameLoadTheTrain(const GameSetup& setup)
    : _plan(loadtrain::readPlan(setup)), _answers(assets.sound("win"), assets.sound("wrong")) {
    needLayout("csb/game/load_the_train/GameLoadTheTrain.csb");
    _runPanel = need("runPanel");
    for (const char* name : {"duongray", "objectPanel", "imgGameName"}) need(name);
}

void GameLoadTheTrain::onEnter() {
    TWGameBase::onEnter();
    // The shuffle comes before any level is read, so index 0, where the guide is shown, means the
    // first level played and not the first in the plan.
    shuffleList(_plan.levels.all());
    const float width = visibleSize().width;
    const float rail = need("duongray")->getY();
    _head = addAnimation(*_runPanel, assets.animation("dau_tau/dau_tau"), {width / 2 - 400, rail + 95}, 2);
    _head->playSequence("run", true);
    float x = _head->getX() + _head->getWidth() * 0.25f + 2;
    // The wagons are made once and reused by every level. mostWagons must not be less than the
    // wagon count of any level, because _wagons is indexed by _wagonIndex.
    for (std::size_t i = 0; i < _plan.mostWagons; ++i) {
        auto* wagon = make<GameLoadTheTrain_Wagon>();
        wagon->setPosition({x, rail});
        _runPanel->addChild(wagon, 1);
        _wagons.push_back(wagon);
        x += pitch;
    }
    Node* objects = need("objectPanel");
    // The loop variable is a reference to the pointer, so the assignment fills the slot in _items
    // that itemOf reads later.
    for (GameLoadTheTrain_Item*& item : _items) {
        item = make<GameLoadTheTrain_Item>(
            [this](GameLoadTheTrain_Item& item, std::size_t index) { onDrop(item, index); });
        item->setVisible(false);
        item->setPosition({0, itemsY});
        for (std::size_t i = 0; i < loadtrain::choices; ++i) {
            item->getPicture(i).onPickUp = [this] {
                hideTapGuideGame();
                playEffect(assets.sound("drag"));
            };
        }
        objects->addChild(item);
    }
    _speaker = make<SpeakerButton>();
    addChild(_speaker, overlayZ - 1);
    // The train drives in from beyond the right edge, whatever the window.
    _runPanel->setX(width);
    playMusic(assets.sound("music"));
}

void GameLoadTheTrain::onStartedGame() {
    playEffect(assets.sound("gameName"));
    // The game starts after 2.1 seconds, before the fade, so the train already rolls in while the
    // title disappears. The title removes itself last, since its own actions carry the whole
    // sequence.
    need("imgGameName")->run(sequence(delayFor(2.1f), call([this] { onStartGame(); }), fadeOut(0.5f), removeSelf()));
}

// The flag also serves as the loop argument: "run" repeats until the train stops, while "idle" is
// played once.
void GameLoadTheTrain::moveTheTrain(bool run) {
    // The level's words are not said again while the train runs.
    if (run) _speaker->silence();
    _speaker->setTouchEnabled(!run);
    _head->playSequence(run ? "run" : "idle", run);
    for (GameLoadTheTrain_Wagon* wagon : _wagons) wagon->setRunning(run);
    // The old sound goes before a new one is made, so two calls in a row with true still leave a
    // single loop playing.
    if (_trainSound) _trainSound->removeFromParent();
    _trainSound = nullptr;
    if (!run) return;
    _trainSound = make<LoopedSound>(assets.sound("train"));
    addChild(_trainSound);
}

void GameLoadTheTrain::onStartGame() {
    _wagonIndex = 0;
    onLoadLevel();
    moveTheTrain(true);
    playEffect(assets.sound("horn"));
    after(2, [] { playEffect(assets.sound("horn")); });
    // The panel stands at the window's width here, put there by onEnter for the first level and by
    // finishLevel for later ones.
    _runPanel->run(sequence(easeIn(moveTo(driveInSeconds, {0, 0}), 1), call([this] { moveTheTrain(false); })));
    removeChildByName("aImage");
    if (level().showIntroImage) {
        ImageView* picture = addPicture(*this, level().introImage, visibleSize().center(), 1);
        picture->setName("aImage");
        picture->setScale(0.01f);
        picture->run(scaleTo(0.5f, 1));
    }
    _speaker->setVoices({level().introAudio});
    // Three seconds is longer than the 2.5 second drive, so the train has stopped before the items
    // appear and the words are spoken.
    after(3, [this] {
        showItem();
        speak({level().introAudio}, *this, [this] {
            // The picture is looked up by name because a level without showIntroImage has none;
            // such a level goes straight on to playItem.
            if (Node* picture = getChildByName("aImage")) {
                picture->stopAllActions();
                // It stays in sight above the train, 150 high, and a wide one clear of the pause.
                const float scale = 150 / picture->getContentSize().height;
                const auto [left, right] = laneClearOfCorners(picture->getContentSize().width * scale);
                const Vec2 place{keptWithin(visibleSize().width * 0.5f - 256, left, right), 650};
                picture->run(spawn(moveTo(0.5f, place), scaleTo(0.5f, scale)));
            }
            playItem(0);
        });
    });
}

// Items are dealt once for the whole level, so _itemData[i] always belongs to the level's wagon i,
// and showItem can pick any group out of it.
void GameLoadTheTrain::onLoadLevel() {
    _itemData.clear();
    for (const loadtrain::Wagon& wagon : level().wagons) _itemData.push_back(loadtrain::dealItems(wagon));
    for (std::size_t i = 0; i < _wagons.size(); ++i) {
        const bool used = i < level().wagons.size();
        _wagons[i]->setVisible(used);
        if (used) _wagons[i]->loadString(level().wagons[i].answer);
    }
}

// Expects _wagonIndex to stand on the first wagon of a group; only then does _items[i] match what
// itemOf returns for wagon _wagonIndex + i. With six wagons in groups of four, the second call
// comes at index 4 and shows min(6 - 4, 4) = 2 items.
void GameLoadTheTrain::showItem() {
    playEffect(assets.sound("show_up"));
    for (GameLoadTheTrain_Item* item : _items) {
        item->setVisible(false);
        item->setPlayable(false);
    }
    const std::size_t count = std::min(level().wagons.size() - _wagonIndex, loadtrain::groupSize);
    const float width = visibleSize().width;
    // The gap grows with the window: at a width of 1024 the factor is 1 and items stand 256 apart,
    // at 2048 it is 1.5 and they stand 384 apart.
    const float spread = 1 + (width - 1024) / 2048;
    for (std::size_t i = 0; i < count; ++i) {
        GameLoadTheTrain_Item& item = *_items[i];
        item.setOpacity(0);
        item.setVisible(true);
        item.loadData(_itemData[_wagonIndex + i]);
        item.setPlayable(false);
        item.setCascadeOpacity(true);
        // Items stay dim and untouchable until playItem brings up the one whose turn it is.
        item.run(fadeTo(0.5f, 100));
        // Centres the row: two items get offsets -0.5 and 0.5, three get -1, 0 and 1.
        const float offset = static_cast<float>(i) - static_cast<float>(count - 1) / 2;
        item.setX(width / 2 + itemStep * spread * offset);
    }
}

// The argument must equal _wagonIndex, because onDrop accepts plates only from
// itemOf(_wagonIndex). Touches open after the fade, and the wrong count starts again for each
// wagon.
void GameLoadTheTrain::playItem(std::size_t wagon) {
    _wrongCount = 0;
    GameLoadTheTrain_Item& item = itemOf(wagon);
    item.run(sequence(fadeIn(0.2f), call([this, &item] {
                          item.setPlayable(true);
                          setWaitingForChild(true);
                          guideFirstWagon();
                      })));
}

void GameLoadTheTrain::guideFirstWagon() {
    // Only the game's first wagon is shown, and shown again once a plate let go has left it empty.
    if (_plan.levels.getIndex() == 0 && _wagonIndex == 0) showNextMoveGuide(guideAfter, guideAfter);
}

void GameLoadTheTrain::onDrop(GameLoadTheTrain_Item& item, std::size_t index) {
    DraggablePiece& picture = item.getPicture(index);
    hideTapGuideGame();
    if (!isWaitingForChild()) return picture.springBack();
    // A plate of another item, or one that was only tapped, goes back without counting as an
    // answer. A drop beside the wagon, below, is not counted either.
    if (&item != &itemOf(_wagonIndex) || !picture.wasMoved()) {
        picture.springBack();
        return guideFirstWagon();
    }
    GameLoadTheTrain_Wagon& wagon = *_wagons[_wagonIndex];
    // The finger, not the plate, says where the plate was let go.
    if (!wagon.getWorldBox().contains(picture.getTouchEndPosition())) {
        picture.springBack();
        // After two wrong plates on the wagon, every plate that goes back shows the right one again.
        if (_wrongCount >= highlightFrom) item.highLightItem(wagon.getItem().text);
        return guideFirstWagon();
    }
    // Plates are judged by their text and not by their index, so two plates with the same text
    // would both be right.
    if (!_answers.answer(item.getItem(index).text == wagon.getItem().text)) {
        picture.springBack();
        if (++_wrongCount >= highlightFrom) item.highLightItem(wagon.getItem().text);
        return guideFirstWagon();
    }
    // No other plate moves while this one travels to the wagon.
    setWaitingForChild(false);
    item.setPlayable(false);
    // On arrival the dragged plate is hidden and the wagon's own plate appears in its place, in
    // the same colour. The next step waits for this callback, so the index does not move while the
    // plate travels.
    picture.lockAt(wagon.getCargoPosition(), [this, &item, index, &wagon] {
        item.setDone(index);
        wagon.loadColor(item.getColor(index));
        wagon.showCargo(true);
        onRightAnswer();
    });
}

void GameLoadTheTrain::onRightAnswer() {
    playEffect(assets.sound("horn"));
    _head->playSequence("win", false, [this](auto*, const std::string&) { _head->playSequence("idle", true); });
    // The end of the level must be tested first. With groups of four, a level of four wagons ends
    // at index 3, which also closes a group, and nextGroup would then step past the last wagon.
    // With six wagons, indexes 0 to 2 and 4 play the next item, 3 calls nextGroup and 5 finishes.
    if (_wagonIndex + 1 == level().wagons.size()) return after(0.5f, [this] { finishLevel(); });
    if (_wagonIndex % loadtrain::groupSize != loadtrain::groupSize - 1) return playItem(++_wagonIndex);
    after(0.5f, [this] { nextGroup(); });
}

void GameLoadTheTrain::nextGroup() {
    moveTheTrain(true);
    // _wagonIndex still names the last loaded wagon. At index 3 of six wagons, min(6 - 3 - 1, 4) =
    // 2 are left, so the panel moves 404 and wagon 5 stops where wagon 3 stood. In a window 1010
    // wide the speed is 404 a second, and the move takes one second.
    const std::size_t left = std::min(level().wagons.size() - _wagonIndex - 1, loadtrain::groupSize);
    for (GameLoadTheTrain_Item* item : _items) item->run(fadeOut(0.5f));
    const float distance = pitch * static_cast<float>(left);
    const float speed = visibleSize().width / driveInSeconds;
    _runPanel->run(sequence(moveBy(distance / speed, {-distance, 0}), call([this] {
                                moveTheTrain(false);
                                // The index moves on before showItem, which reads the new group
                                // from it.
                                ++_wagonIndex;
                                showItem();
                                after(0.5f, [this] { playItem(_wagonIndex); });
                            })));
}

void GameLoadTheTrain::finishLevel() {
    // The train leaves an empty scene after the last level, with nothing left to say again.
    if (_plan.levels.isLast()) _speaker->setShown(false);
    playEffect(assets.sound("show_image"));
    for (GameLoadTheTrain_Item* item : _items) item->run(fadeOut(0.5f));
    if (Node* picture = getChildByName("aImage")) {
        // Without its name, the leaving picture can no longer be found by the lookups that a later
        // level makes for its own picture.
        picture->setName("");
        picture->run(sequence(delayFor(0.7f), removeSelf()));
    }
    // Measured from the last wagon this level uses, not the last one made, since the rest are
    // hidden. If later groups have already shifted the panel left, the train simply ends further
    // out.
    const float distance = _wagons[level().wagons.size() - 1]->getX() + pitch;
    const float speed = visibleSize().width / driveInSeconds;
    moveTheTrain(true);
    _runPanel->run(sequence(easeInOut(moveBy(distance / speed, {-distance, 0}), 1), call([this] {
                                // The panel goes back beyond the right edge before onStartGame
                                // drives it in again, and the plan advances first so that level()
                                // already gives the new level.
                                _runPanel->setX(visibleSize().width);
                                moveTheTrain(false);
                                if (!_plan.levels.advance()) return onFinishGame();
                                onStartGame();
                            })));
}

std::optional<Move> GameLoadTheTrain::nextMove() const {
    if (!isWaitingForChild() || _wagonIndex >= level().wagons.size()) return std::nullopt;
    const GameLoadTheTrain_Item& item = itemOf(_wagonIndex);
    const GameLoadTheTrain_Wagon& wagon = *_wagons[_wagonIndex];
    for (std::size_t i = 0; i < loadtrain::choices; ++i) {
        // Matches by text, as onDrop does. While the right plate is not resting there is no move
        // to offer.
        if (item.getItem(i).text == wagon.getItem().text && item.getPicture(i).isResting()) {
            return Move::dragFrom(item.getPicture(i).getWorldBox().center(), wagon.getWorldBox().center());
        }
    }
    return std::nullopt;
}

void GameLoadTheTrain::onFinishGame() {
    // With waiting switched off, nextMove offers nothing and any late drop springs back.
    setWaitingForChild(false);
    closeAfter(0.5f);
}
