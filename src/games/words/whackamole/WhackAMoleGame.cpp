/*
 * Runs a hitting game word by word: the title card leads to startGame, which sets up the moles and
 * speaks the instruction, and then a timer drives update, which lets moles rise at a changing
 * interval. Each mole reports back through onMoleHit and onMoleHide, and both shift that interval.
 * The hit that uses up a word's count stops the timer, sends the other moles down and leads to the
 * next word or the close. The moles are built once and reused, so startGame resets them for each
 * word.
 */
#include "games/words/whackamole/WhackAMoleGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using WhackAMole::assets;
using WhackAMole::Mole;

namespace {

constexpr float paceStep = 0.25f;
/// Moles rise only while so many are down.
constexpr int fewestDown = 5;
constexpr float fieldScale = 1.05f;
/// How far left of the middle of a mole's animation its hole stands; the field makes up for it, so that the rows of
/// holes are centred in the window.
constexpr float holeLeftOfMiddle = 30;
/// The holes in the field, in cells 350 wide and 400 high about the middle of the window's height.
std::vector<Vec2> holes(float height) {
    // Two rows of three stand 200 below and above the middle, and two holes sit between them, half
    // a cell to the side. In a window 800 high the rows lie at 200, 400 and 600.
    const float middle = height / 2;
    return {{-350, middle - 200}, {0, middle - 200},   {350, middle - 200}, {-350, middle + 200},
            {0, middle + 200},    {350, middle + 200}, {-175, middle},      {175, middle}};
}

}  // namespace

namespace WhackAMole {

// At an interval of 1.5 s, a hit 1 s after the rise gives 1.25 s and one after 2 s gives 1.75 s. A
// hit exactly at the interval counts as quick.
float paceAfterHit(float interval, float timeUp) {
    return timeUp > interval ? std::min(interval + paceStep, longestInterval)
                             : std::max(interval - paceStep, shortestInterval);
}

float paceAfterHide(float interval) {
    return std::min(interval + paceStep, longestInterval);
}

}  // namespace WhackAMole

WhackAMoleGame::WhackAMoleGame(const GameSetup& setup)
    : _items(exactItemsSkippingUnknown(setup, setup.config["games"])),
      _hitsPerWord(kit::readInt(setup.config, 0, "hitTimes", kit::oneOrMore)),
      _showImage(readTrueOnlyMode(setup.config, "show_image")),
      _number(readTrueOnlyMode(setup.config, "number")),
      _hitsLeft(_hitsPerWord) {
    // With a count of 0 the first hit would take _hitsLeft to -1, past the 0 that onMoleHit waits
    // for, and the word would not end.
    math::requireSetup(_hitsPerWord >= 1, "\"hitTimes\" must be at least 1");
    if (_showImage) requirePictures(_items.all());
    for (const DataAdapter& item : _items.all()) {
        math::requireSetup(!item.text.empty(), fmt::format("the item \"{}\" has no word", item.id));
    }
    shuffleList(_items.all());
    // The words are played from the last drawn to the first.
    std::ranges::reverse(_items.all());
    initBackground();
}

void WhackAMoleGame::initBackground() {
    const Size window = visibleSize();
    const float lift = 1.1f * window.height;
    for (Node** sprite : {&_background, &_background2}) {
        *sprite = addPicture(*this, "games/whackamole2/1.jpg", window.center());
        const Size size = (*sprite)->getContentSize();
        (*sprite)->setScale(1.1f * std::max(window.width / size.width, window.height / size.height));
    }
    _background->setName("bg");
    _background2->setName("bg2");
    _background2->setPosition(window.center() - Vec2{0, lift});
    _field = add<Node>();
    _field->setScale(fieldScale);
    _field->setPosition({window.width * 0.5f + holeLeftOfMiddle * fieldScale, 0});
    _background->run(sequence(moveBy(1, {0, lift}), call([this, window, lift] {
                                  _background->setPosition(window.center() - Vec2{0, lift});
                              })));
    _background2->run(moveBy(1, {0, lift}));
}

void WhackAMoleGame::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music"));
}

void WhackAMoleGame::onStartedGame() {
    showGameName();
}

void WhackAMoleGame::showGameName() {
    showTitleCard(*this, assets.picture("game_name"), {assets.sound("game_name")}, [this] { startGame(); });
}

void WhackAMoleGame::startGame() {
    _target = _items.current();
    _instruction.after(1, [this] {
        const std::string instruction = assets.sound(_number ? "instruction_number" : "instruction_word");
        speak({instruction}, *this, [this] {
            // The moles start to rise as the word is said.
            speak({_target.audio}, *this);
            _rise.everyStep([this](float seconds) { update(seconds); });
            setWaitingForChild(true);
        });
    });
    initMoles();
    for (Mole* mole : _moles) {
        mole->resetMole();
        mole->setText(_target);
    }
    // Each word starts again at 1.5 s, which also drops the slowing caused by the moles that
    // onMoleHit sent down.
    _riseCountdown = WhackAMole::startInterval;
    _riseInterval = WhackAMole::startInterval;
}

void WhackAMoleGame::initMoles() {
    const Size window = visibleSize();
    if (_moles.empty()) {
        for (const Vec2 hole : holes(window.height)) {
            auto* mole = make<Mole>(assets.animation("mole"), _showImage, *this);
            mole->setPosition(hole);
            _field->addChild(mole);
            _moles.push_back(mole);
        }
    }
    // The background scrolls here for the first word only, in the same second in which the moles
    // come up from a window's height below.
    if (std::exchange(_scrollPending, false)) {
        for (Node* sprite : {_background, _background2}) sprite->run(moveBy(1, {0, 1.1f * window.height}));
    }
    for (Mole* mole : _moles) {
        mole->playSequence("ground", true);
        mole->setText(_target);
        if (!_molesPlaced) {
            mole->setPosition(mole->getPosition() - Vec2{0, window.height});
            mole->run(moveBy(1, {0, window.height}));
        }
    }
    _molesPlaced = true;
}

// The countdown starts again even when fewer than five moles are down, so that turn is lost and
// the next chance comes a whole interval later. With eight moles, one rises only while at most
// three are up, so no more than four are up at once.
void WhackAMoleGame::update(float seconds) {
    _riseCountdown -= seconds;
    if (_riseCountdown >= 0) return;
    _riseCountdown = _riseInterval;
    std::vector<Mole*> down;
    std::ranges::copy_if(_moles, std::back_inserter(down), [](const Mole* mole) { return !mole->isUp(); });
    if (std::ssize(down) >= fewestDown) pickOne(down)->rise();
}

void WhackAMoleGame::onMoleHit(float timeUp, Mole& mole) {
    stopAllActions();
    run(Shake::create(0.3f, 40, 40));
    // The mole just hit goes on top at 8, while the others sink by one step but not below 1.
    for (Mole* each : _moles) each->setZ(std::max(each->getZ(), 2) - 1);
    mole.setZ(static_cast<int>(_moles.size()));
    _riseInterval = WhackAMole::paceAfterHit(_riseInterval, timeUp);
    if (--_hitsLeft != 0) return;

    _rise.cancel();
    setWaitingForChild(false);
    for (Mole* each : _moles) {
        if (each == &mole || !each->isUp()) continue;
        each->hide();
        // Set after hide, so that the mole still plays its descent now. If its three-second timer
        // runs out before resetMole, the descent is not played a second time.
        each->setDown(true);
    }
    if (!_items.advance()) return closeAfter(0.5f);
    _hitsLeft = _hitsPerWord;
    after(1.5f, [this] { startGame(); });
}

void WhackAMoleGame::onMoleHide() {
    _riseInterval = WhackAMole::paceAfterHide(_riseInterval);
    playSound(assets.sound(fmt::format("down_{}", randomInt(1, 2))));
}

std::optional<Move> WhackAMoleGame::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    const Mole* top = nullptr;
    for (const Mole* mole : _moles) {
        // Moles already hit are left out because they refuse touches. At equal depth the later
        // mole in the list wins.
        if (mole->isUp() && !mole->isBeingHit() && (!top || mole->getZ() >= top->getZ())) top = mole;
    }
    if (!top) return std::nullopt;
    return Move::tapAt(top->toWorld(top->hitRect().center()));
}

// resetMole cancels the timer of a standing mole, which would otherwise still call hide and,
// through it, onMoleHide.
void WhackAMoleGame::onClosedGame(bool finished) {
    for (Mole* mole : _moles) mole->resetMole();
    TWGameBase::onClosedGame(finished);
}
