/*
 * Moves a frog up a river, one row of pads for each turn, towards a bank at the end. The child
 * taps the pad with the target word. A right tap makes the frog jump and the river scroll, and the
 * landing advances the rounds and builds the next row, or sends the frog to the bank when the
 * rounds are finished. Taps count only while no jump or wrong answer is being played out, and the
 * game reports that it waits for the child only if no target is being presented either.
 */
#include "games/choice/frog/TWGameJumpingFrog.h"

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/Text.h"
#include "games/choice/frog/TWGameJumpingFrog_Item.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/ScrollingTiles.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float padHeight = 0.65f;
/// How far downstream the opening looks.
constexpr float openingScroll = 1702;

constexpr int riverZ = -1;
constexpr int bubbleZ = 10;
constexpr int padZ = 12;
constexpr int frogZ = 10000;

constexpr AssetFolder assets{"jumpingfrog"};

}  // namespace

TWGameJumpingFrog::TWGameJumpingFrog(const GameSetup& setup)
    : _rounds(setup),
      _answers({}, assets.sound("jumpingfrog_wrong")),
      _numberMode(readTrueOnlyMode(setup.config, "number")) {
    needLayout("csb/game/jumpingfrog/GameJumpingFrog.csb");
    _content = need("content");
    // The opening shows the river this far along, and the scroll after the title brings it back by
    // the same amount.
    _content->setY(openingScroll);
    addRiver();
}

void TWGameJumpingFrog::addRiver() {
    addChild(make<ScrollingTiles>("games/jumpingfrog/jumpingfrog_bg.png", _content), riverZ);
    for (const Vec2 place : {Vec2{0.3, 0.75}, Vec2{0.3, 0.4}, Vec2{0.7, 0.5}}) {
        addAnimation(*this, "gaf/bubble/bubble.gaf", visibleSize().at(place), bubbleZ)->play(true);
    }
    const Vec2 start{getWidth() / 2, 100};
    addAnimation(*_content, "gaf/beo_start/beo_start.gaf", start, padZ)->play(true);
    _frog = addAnimation(*_content, "gaf/frog/frog.gaf", start, frogZ);
    _frog->playSequence("idle", true);
}

void TWGameJumpingFrog::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("jumpingfrog_bg"));
    after(2, [this] {
        showTurn();
        showGameName();
    });
}

void TWGameJumpingFrog::showGameName() {
    speak({assets.sound("gameName")}, *this,
          [this] { playSound(assets.sound(_numberMode ? "instruction_number" : "instruction_word")); });
    ImageView* title = addPicture(*this, "games/jumpingfrog/jumpingfrog_title.png", visibleSize().center(), overlayZ);
    title->setScale(0);
    // The title is gone after 0.5 + 1 + 0.5 = 2 seconds, just when the river starts to scroll.
    title->run(sequence(easeBackOut(scaleTo(0.5f, 1)), delayFor(1), fadeOut(0.5f), removeSelf()));
    _content->run(
        sequence(delayFor(2), easeSineOut(moveBy(2.5f, {0, -openingScroll})), call([this] { showTarget(); })));
}

void TWGameJumpingFrog::showTurn() {
    std::vector looks{1, 2, 3};
    // Each pad of a row gets a look of its own. There are three looks, so a row must not have more
    // than three choices.
    shuffleList(looks);
    std::vector<Pad*>& row = _rows.emplace_back();
    for (const DataAdapter& word : _rounds.drawChoices()) {
        const int column = static_cast<int>(row.size());
        auto* pad = row.emplace_back(make<Pad>(word, looks[column]));
        pad->setPosition(placeOfChoice(_rounds.getTurn(), column, padHeight));
        pad->onClick([this, pad] { onPadTapped(*pad); });
        pad->setScale(0);
        // The row takes taps once its pads have grown to full size, which ends the busy time that
        // began with the tap before.
        pad->run(sequence(easeBackOut(scaleTo(0.75f, 1)), call([this] { setBusy(false); })));
        _content->addChild(pad, padZ);
    }
    need<Text>("text")->setText(_rounds.getTarget().text);
    need("btrefresh")->setVisible(true);
}

void TWGameJumpingFrog::showTarget() {
    const DataAdapter& target = _rounds.getTarget();
    // Kept apart from the busy flag, because the pads may finish growing while the target is still
    // on show, and neither may end the other's wait.
    _veiled = true;
    updateWaiting();
    presentTarget(*this, make<Pad>(target, randomInt(1, Pad::lookCount)), target.audio, 2, [this] {
        _veiled = false;
        updateWaiting();
    });
}

void TWGameJumpingFrog::onPadTapped(Pad& pad) {
    if (_busy) return;
    setBusy(true);
    if (!_answers.answer(_rounds.isTarget(pad.getWord()), _rounds.getTarget().audio)) {
        pad.whenWrongAnswer();
        after(0.5f, [this] { setBusy(false); });
        return;
    }
    // The newest row is the one in play, so it alone has to be shut.
    for (Pad* each : _rows.back()) each->setEnabled(false);
    after(0.2f, whileAlive(pad, [this](Pad& pad) { jumpOnPad(pad); }));
}

void TWGameJumpingFrog::setBusy(bool busy) {
    _busy = busy;
    updateWaiting();
}

void TWGameJumpingFrog::updateWaiting() {
    setWaitingForChild(!_busy && !_veiled);
}

void TWGameJumpingFrog::jumpOnPad(Pad& pad) {
    jump(pad.getPosition(), 0, whileAlive(pad, [this](Pad& pad) {
             // Set on landing, so that the next take-off sinks the pad that the frog leaves.
             _padUnderFrog = &pad;
             playSound(assets.sound("jumpingfrog_frog2"));
             for (Pad* each : _rows.back()) {
                 // This has to come before the next turn, which may change the target and puts a
                 // new row at the back of the list.
                 if (!_rounds.isTarget(each->getWord())) each->fadeWord();
             }
             nextTurn();
         }));
    after(1.15f, whileAlive(pad, [](Pad& pad) { pad.sink(); }));
    // Each jump scrolls the river by half the screen's height while the frog is in the air.
    _content->run(sequence(delayFor(0.25f), moveBy(1, {0, -getHeight() / 2})));
}

void TWGameJumpingFrog::jumpOnBank() {
    // The bank must already stand, as it is added when the last turn begins. The frog lands at
    // -50, -20, 10 or 40 from its middle, at random.
    const Vec2 goal = need("land_finish")->getPosition() + Vec2{-50 + 30 * randomInt(0, 3), 0};
    need("btrefresh")->setVisible(false);
    jump(goal, 10.f * randomInt(-1, 1), [this] { onFinishGame(); });
}

void TWGameJumpingFrog::jump(Vec2 goal, float finalTilt, Callback landed) {
    const auto takeOff = [this] {
        // There is no such pad on the first jump, when the frog leaves its starting place.
        if (_padUnderFrog) _padUnderFrog->sink();
        playSound(assets.sound("jumpingfrog_frog"));
    };
    const Action flight =
        spawn(jumpTo(1, goal, 250), sequence(delayFor(0.05f), scaleTo(0.25f, 1.5f), delayFor(0.3f), scaleTo(0.35f, 1)),
              sequence(delayFor(0.85f), rotateTo(0.15f, finalTilt)));
    const Action squash = sequence(scaleTo(0.25f, 0.9f), delayFor(0.3f), scaleTo(0.265f, 1));
    _frog->playSequence("jump");
    // The turn takes 0.3 seconds and the flight 1, so the landing callback runs at 1.3 seconds.
    _frog->run(sequence(rotateTo(0.3f, headingTo(_frog->getPosition(), goal)), call(takeOff), flight, call(landed)));
    // Runs beside the jump and starts to squash the frog 0.15 seconds before that landing.
    _frog->run(sequence(delayFor(1.15f), squash, call([this] { _frog->playSequence("idle", true); })));
}

void TWGameJumpingFrog::nextTurn() {
    _rounds.advance();
    if (_rounds.isFinished()) return after(1.5f, [this] { jumpOnBank(); });

    // The front row is the one that the frog has already left. The row under it stays, so at most
    // two rows exist once the new one is added.
    if (_rows.size() > 1) {
        for (Pad* pad : _rows.front()) pad->removeFromParent();
        _rows.pop_front();
    }
    showTurn();
    if (_rounds.isNewTarget()) showTarget();
    if (_rounds.isLastTurn()) {
        ImageView* bank = addPicture(*_content, "games/jumpingfrog/jumpingfrog_finish.png", {});
        // The jump to the bank finds it by this name.
        bank->setName("land_finish");
        bank->setPosition(placeOfChoice(_rounds.getTurn(), 1, 1.5f) - Vec2{0, bank->getHeight() / 2});
    }
}

void TWGameJumpingFrog::onFinishGame() {
    playSound(assets.sound("jumpingfrog_win"));
    closeAfter(2);
}
