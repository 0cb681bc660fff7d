/*
 * Runs the bulldozer game as a chain of callbacks: the name is said, the scene scrolls to the
 * plot, the houses appear, and then words are called until the plan has no more. `callAText`
 * speaks, `waitForTap` opens the game to taps, and `onTapHouse` closes it again and leads back to
 * `callAText`, after a right house by way of `knockDown`. The waiting flag keeps taps out while
 * something is said or driven, and `_reminderCount` decides when the right houses blink.
 */
#include "games/level/bulldozer/GameBulldozer.h"

#include <fmt/format.h>

#include "core/media/GAFWrapper.h"
#include "engine/Stage.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/level/bulldozer/GameBulldozer_Item.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"bulldozer"};
constexpr float remindAfter = 5;
// Silences and wrong taps both add to the count that is compared with this.
constexpr int blinkFromReminder = 2;
constexpr float scrollSeconds = 5.5f;
/// The blade of a destroy sequence strikes its house so long after the sequence starts.
constexpr float hitAfter = 1.6f;
/// From the plot's right edge to the bulldozer's middle. The destroy sequences drive from here to their houses.
constexpr float bulldozerBeside = 140;

}  // namespace

GameBulldozer::GameBulldozer(const GameSetup& setup)
    : _plan(bulldozer::readPlan(setup)),
      _answers(assets.sound("Smash_wall_correct"), assets.sound("bulldozer_wrong"), Channel::effect) {
    needLayout("csb/game/bulldozer/GameBulldozer.csb");
    _objects = need("objectLayout");
    _plot = need("imgNenNha");
    _housePanel = need("housePanel");
    _sign = need("imgTextBuilding");
    need("layout_touch");
    _objects->need("bg");
}

void GameBulldozer::onEnter() {
    TWGameBase::onEnter();
    addChild(make<LoopedSound>(assets.sound("music")));

    const Size window = visibleSize();
    const Rect plot = _plot->getBoundingBox();
    const Vec2 beside{plot.maxX() + bulldozerBeside, window.height / 2};
    _bulldozer = addAnimation(*need("layout_touch"), assets.animation("xe_ui/Xe_ui"), beside, 10);
    playZumbo(Zumbo::run);

    // The block of six has an explosion of its own; four and nine share the other, and
    // `onFinishLevel` picks the sequence in it.
    const std::string explosion = _plan.houses.size() == 6 ? "nha_no6/nha_no6" : "nha_no/nha_no";
    _explosion = addAnimation(*_plot, assets.animation(explosion), _plot->getContentSize().center(), 20);
    _explosion->setVisible(false);
    _sign->setZ(10000);

    _block = make<GameBulldozer_Item>(_plan.houses);
    _block->setAnchorPoint(anchor::center);
    _block->setPosition(plot.center());
    _housePanel->addChild(_block);
    // The handler keeps the cell's index, which `knockDown` also needs to choose the bulldozer's
    // sequence.
    for (std::size_t i = 0; i < _block->getCells().size(); ++i) {
        Layout* cell = _block->getCells()[i].cell;
        cell->setTouchEnabled(true);
        cell->onClick([this, i] { onTapHouse(i); });
    }
    // The scene starts shifted so that the right edge of "bg" lies 30 past the window's: with a
    // window 1000 wide and an edge at 3000, x is -1970. The scroll in `onPreGame` then brings x to
    // 0.
    _objects->setX(window.width + 30 - _objects->need("bg")->getBoundingBox().maxX());
}

void GameBulldozer::onStartedGame() {
    onPreGame();
}

void GameBulldozer::onPreGame() {
    speak({assets.sound("gameName")}, *this, [this] {
        after(1.5f, [] { playEffect(assets.sound("bulldozer_running_sound")); });
        _signWatch.everyStep([this](float) { updateSign(); });
        _objects->run(sequence(moveTo(scrollSeconds, {0, 0}), call([this] {
                                   playZumbo(Zumbo::idle);
                                   speak({assets.sound("intro"), _plan.introAudioPath}, *this);
                                   // The start is timed from the end of the scroll and does not
                                   // wait for the intro's voice, so a long intro can still be
                                   // heard when the houses appear.
                                   after(3.2f, [this] { onStartGame(); });
                               })));
    });
}

void GameBulldozer::updateSign() {
    // The sign by the road is passed as the plot comes up.
    const float plotMiddle = _plot->getWorldBox().center().x;
    // Until the sign's left edge is within 100 of the plot's middle, or left of it, nothing
    // happens. Then the watch is cancelled with the fade, or each further step would start another
    // one.
    if (_sign->getWorldBox().minX() > plotMiddle + 100) return;
    _sign->run(fadeOut(0.5f));
    _signWatch.cancel();
}

void GameBulldozer::onStartGame() {
    _block->showHouses(0.5f);
    after(0.5f, [this] { callAText(); });
}

void GameBulldozer::callAText() {
    // Taps are shut out until the word has been said; `waitForTap` lets them in again.
    setWaitingForChild(false);
    speak({_plan.findAudioPath}, *this, [this] {
        if (_reminderCount >= blinkFromReminder) {
            for (std::size_t i = 0; i < _block->getCells().size(); ++i) {
                // Houses may repeat, so every standing one with the word blinks, and a tap on any
                // of them is right.
                const GameBulldozer_Item::Cell& cell = _block->getCells()[i];
                if (!cell.crashed && cell.house.text == called().text) _block->blink(i);
            }
        }
        speak({called().audioPath}, *this, [this] { waitForTap(); });
    });
}

void GameBulldozer::waitForTap() {
    setWaitingForChild(true);
    // Without a tap the word is called again after 5 seconds. After two such silences the count is
    // 2, and the third call of the word comes with the blinking.
    _reminder.after(remindAfter, [this] {
        ++_reminderCount;
        callAText();
    });
}

void GameBulldozer::onTapHouse(std::size_t index) {
    GameBulldozer_Item::Cell& cell = _block->getCells()[index];
    if (!isWaitingForChild() || cell.crashed) return;
    setWaitingForChild(false);
    // A reminder left running would call the word again over the answer.
    _reminder.cancel();
    if (cell.house.text == called().text) {
        // The next word starts from 0, so help given for this one does not carry over.
        _reminderCount = 0;
        // Marked at once, although the house falls only at the blow, so that it no longer counts
        // as a house to tap or to blink.
        cell.crashed = true;
        return knockDown(index);
    }
    ++_reminderCount;
    playZumbo(Zumbo::wrong);
    // `soundOf` counts the wrong answer and hands over its sound, so that the child hears the
    // sound, the word of the tapped house, and then the called word again, one after the other.
    speak({_answers.soundOf(false), cell.house.audioPath}, *this, [this] { callAText(); });
}

void GameBulldozer::knockDown(std::size_t index) {
    const std::size_t houses = _plan.houses.size();
    // Sequences are numbered by the block's size. The first house is "destroy_1_1" in a block of
    // four, "destroy_4" in a block of six and "destroy_1" in a block of nine; the last of six and
    // the last of nine both come to "destroy_9".
    const std::size_t aim = houses == 6 ? index + 4 : index + 1;
    const std::string sequence = houses == 4 ? fmt::format("destroy_{}_{}", aim, aim) : fmt::format("destroy_{}", aim);
    _answers.answer(true);
    // The sequence drives the bulldozer to the house and back, where it stands.
    _bulldozer->playSequence(sequence, false, [this](auto*, const std::string&) {
        playZumbo(Zumbo::idle);
        if (!_plan.calls.advance()) return onFinishLevel();
        callAText();
    });
    after(hitAfter, [this, index] {
        // Five moves of 0.2 seconds shake the panel for one second and end at {0, 0}. The
        // namespace is written out because the local string `sequence` hides the function.
        _housePanel->run(engine::sequence(moveTo(0.2f, {-3, 0}), moveTo(0.2f, {2, 0}), moveTo(0.2f, {-2, 0}),
                                          moveTo(0.2f, {1, 0}), moveTo(0.2f, {0, 0})));
        _block->knockDown(index);
    });
}

void GameBulldozer::onFinishLevel() {
    _explosion->setVisible(true);
    // The houses vanish as the explosion starts over them, and the rubble, which lies in a panel
    // of its own, is faded separately.
    _block->hidePanel();
    _explosion->playSequence(_plan.houses.size() == 4 ? "house_2" : "house_1", false,
                             [this](auto*, const std::string&) { after(1, [this] { onFinishGame(); }); });
    playEffect(assets.sound("Building_destroy_win_stage"));
    _block->clearRubble();
}

void GameBulldozer::playZumbo(Zumbo state) {
    switch (state) {
        case Zumbo::idle:
            _bulldozer->playSequence("idle", true);
            loopEngine("idle");
            break;
        case Zumbo::run:
            _bulldozer->playSequence("run", true);
            loopEngine("run");
            break;
        case Zumbo::wrong:
            // This one plays once and then falls back to idle, which also starts the idle engine
            // loop afresh; the loop heard before goes on meanwhile.
            _bulldozer->playSequence("wrong", false, [this](auto*, const std::string&) { playZumbo(Zumbo::idle); });
            break;
    }
}

void GameBulldozer::loopEngine(std::string_view sound) {
    // The engine ticks over while the bulldozer stands, and roars while it runs: one loop at a time.
    if (_engineSound) _engineSound->removeFromParent();
    _engineSound = make<LoopedSound>(assets.sound(sound));
    addChild(_engineSound);
}

std::optional<Move> GameBulldozer::nextMove() const {
    // Outside the wait a tap would be ignored, so no move is offered.
    if (!isWaitingForChild()) return std::nullopt;
    for (const GameBulldozer_Item::Cell& cell : _block->getCells()) {
        if (!cell.crashed && cell.house.text == called().text) return Move::tapAt(cell.cell->getWorldBox().center());
    }
    return std::nullopt;
}

void GameBulldozer::onFinishGame() {
    setWaitingForChild(false);
    closeAfter(0.5f);
}
