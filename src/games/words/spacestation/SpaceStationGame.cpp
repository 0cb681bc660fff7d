/*
 * Plays the sentences as a chain of timed scripts: startSentence builds the pipes and runs the
 * opening script, which leads to detachAndReveal; the child's drops then arrive in onDropPipe, and
 * the last filled slot starts the ending script, whose final step calls startSentence again. _root
 * acts as the camera and carries the main scripts, while update passes its movement on to the
 * station, the stars and the planet. Distances between pipes are in the station's own units and
 * must be multiplied by _scale before they are compared with the window.
 */
#include "games/words/spacestation/SpaceStationGame.h"

#include <algorithm>
#include <utility>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/SentenceGroup.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"
#include "games/words/spacestation/SpacePipe.h"

using namespace engine;
using namespace commongames;
using station::assets;
using station::pipePitch;

namespace {

// The length that the energy beam is taken to have at scale 1; initPipes stretches it to one pitch
// more than the row, so four pipes give a scale of 5 * pipePitch / 1350.
constexpr float energyWidth = 1350;
/// The right strip joins the last pipe to the ship, as the left one joins the station to the first pipe: its outer
/// end lies so far beyond the last pipe's middle, whatever the sentence's length.
constexpr float rightStripBeyondLastPipe = 113;
constexpr float shipAfterPipes = 230;
constexpr float shipY = -24;
// One below the largest 32-bit int, so the upper layer is drawn over every pipe, whose z is 0, 1
// or 2.
constexpr int upperZ = 2147483646;
constexpr int attachedZ = 1;
constexpr int floatingZ = 2;
/// A slot takes a pipe let go this near it.
constexpr float slotReach = 150;
/// A pipe let go this near the station line, away from every slot, floats off again.
constexpr float lineReach = 150;
/// Where a dragged pipe may go: so far from the left, bottom and top edges, and from the right.
constexpr float dragEdge = 100;
constexpr float dragRightEdge = 150;
/// How far in from those edges a stated move keeps.
constexpr float moveMargin = 12;
/// The strip along the bottom where the screen is dragged, clear of the pipes.
constexpr float panY = 25;
constexpr float barFromTop = 120;
constexpr float barMargin = 160;

// The move is relative, so moves run one after another add up from wherever the node then stands.
Action easedMove(float seconds, Vec2 offset) {
    return easeOut(moveBy(seconds, offset), 1.3f);
}

}  // namespace

SpaceStationGame::SpaceStationGame(const GameSetup& setup)
    : _sentences(station::readSentences(setup)),
      _answers(assets.sound("correct"), assets.sound("wrong"), Channel::effect) {
    initBackground();
    initObjects();
}

// The three nebula pictures are centred 0.99 widths apart, so neighbours overlap by a hundredth of
// a width. The stars and the planet get nodes of their own because update moves and scales them by
// other amounts than _root.
void SpaceStationGame::initBackground() {
    const Size window = visibleSize();
    setBackgroundColor({8, 10, 34, 255});
    _root = add<Node>();
    _root->setPosition({0, window.height / 2});
    for (const float share : {0.5f, 1.49f, 2.48f}) {
        ImageView* nebula = addPicture(*_root, assets.picture("3"), {});
        nebula->setX(share * nebula->getWidth());
    }
    _stars = add<Node>();
    _stars->setPosition(_root->getPosition());
    for (int i = 0; i < 3; ++i) {
        ImageView* stars = addPicture(*_stars, assets.picture("1"), {});
        stars->setX((static_cast<float>(i) + 0.5f) * stars->getWidth());
        stars->run(forever(sequence(fadeTo(0.5f, 100), fadeTo(0.5f, 200))));
    }
    _far = add<Node>();
    _far->setPosition(_root->getPosition());
    ImageView* planet = addPicture(*_far, assets.picture("2"), {});
    planet->setX(0.5f * planet->getWidth());

    // The screen is dragged wherever no pipe is.
    auto* dragArea = add<Layout>(window);
    dragArea->setName("drag_area");
    dragArea->onTouch([this, dragArea](Widget*, TouchPhase phase) {
        onScreenTouched(
            phase, phase == TouchPhase::Began ? dragArea->getTouchBeganPosition() : dragArea->getTouchMovePosition());
    });
}

void SpaceStationGame::initObjects() {
    const Size window = visibleSize();
    _station = add<Node>();
    _station->setName("station");
    addAnimation(*_station, assets.animation("station"), {})->play(true);
    _energy = addAnimation(*_station, assets.animation("energy"), {20, -6});
    // Anchored at its left end, the beam grows only to the right when initPipes changes its scale
    // for the sentence's length.
    _energy->setAnchorPoint({0, 0.5f});
    _energy->setPosition({20, -6});
    _energy->play(true);
    _energy->setVisible(false);
    addPicture(*_station, assets.picture("upper_layer"), {40, -3}, upperZ);
    _astronaut = addAnimation(*_station, assets.animation("astronaut"), {235, -300});
    _astronaut->play(true);
    for (const float y : {-154.f, 160.f}) {
        ImageView* light = addPicture(*_station, assets.picture("6"), {131, y});
        light->setFlippedY(y > 0);
        light->run(forever(sequence(fadeTo(0.25f, 10), fadeTo(0.25f, 255))));
    }
    _ship = addAnimation(*_station, assets.animation("ship"), {window.width, shipY});
    _ship->setName("ship");
    // Each strip is anchored at its outer end, so when the scripts scale its width from 0 to 1 the
    // left one grows rightwards from the station and the right one leftwards from the ship. The
    // right one's x is set again by initPipes for each sentence.
    ImageView* left = addPicture(*_station, assets.picture("5"), {77, -13});
    left->setAnchorPoint({0, 0.5f});
    left->setPosition({77, -13});
    ImageView* right = addPicture(*_station, assets.picture("5"), {1658, -8});
    right->setAnchorPoint({1, 0.5f});
    right->setPosition({1658, -8});
    right->setFlippedX(true);
    for (Node* strip : std::initializer_list<Node*>{left, right}) {
        strip->run(forever(sequence(fadeTo(1, 10), fadeTo(1, 255))));
    }
    _leftStrip = left;
    _rightStrip = right;
    _smoke = addAnimation(*_station, assets.animation("smoke"), {164, 16}, 2);
    _smoke->play(true);
    _smoke->setVisible(false);

    _speaker = add<SpeakerButton>();
    _speaker->setZ(overlayZ - 1);
}

// The _started check keeps a second entry from skipping to the next sentence: the current one
// stays as it was.
void SpaceStationGame::onEnter() {
    TWGameBase::onEnter();
    startUpdates();
    playMusic(assets.sound("bgm"));
    if (!_started) startSentence();
}

void SpaceStationGame::onExit() {
    stopUpdates();
    TWGameBase::onExit();
}

// The station takes the camera's position but not its scale, since the scripts scale it themselves
// by a value that includes _scale. The background follows in part, which gives depth: at a camera
// scale of 1.3 the planet's node has 1.24 and the stars 1.285, and the stars move half as far
// sideways.
void SpaceStationGame::update(float) {
    const Vec2 p = _root->getPosition();
    const float s = _root->getScale();
    _far->setScale((s - 1) * 0.8f + 1);
    _stars->setPosition({p.x * 0.5f, p.y});
    _stars->setScale((s - 1) * 0.95f + 1);
    _station->setPosition(p);
}

bool SpaceStationGame::pans() const {
    return station::pansWhenFitted(sentence().words.size(), visibleSize().width);
}

// Measured in the station's units from its origin; callers multiply by _scale to get a distance in
// the window. It also stands for the far end of the station when the screen is panned.
float SpaceStationGame::shipX() const {
    return pipePitch * static_cast<float>(sentence().words.size()) + shipAfterPipes;
}

void SpaceStationGame::startSentence() {
    // The first call only sets _started and stays on the sentence that is already current, as the
    // && then skips advance(). Later calls advance, and end the game when no sentence is left.
    if (std::exchange(_started, true) && !_sentences.advance()) return onFinishGame();
    _speaker->setVoices({sentence().audio});
    initPipes();
    playStartingScript();
}

void SpaceStationGame::initPipes() {
    // The lists are emptied as the old nodes are removed, so no pointer to a pipe or slot of the
    // last sentence remains in them.
    for (Node* pipe : std::exchange(_pipes, {})) pipe->removeFromParent();
    for (Node* slot : std::exchange(_slots, {})) slot->removeFromParent();
    const std::vector<station::Word>& words = sentence().words;
    const auto n = static_cast<float>(words.size());
    // The scale must be known before the room is worked out, because pipes are placed in station
    // units: a window 1000 wide at a scale of 0.8 has room for 1250.
    _scale = station::fitScale(words.size(), visibleSize().width);
    // A floating pipe stays in the window, or, where the screen pans, short of the station's far end in sight there.
    const float room = pans() ? shipX() : visibleSize().width / _scale;
    for (std::size_t i = 0; i < words.size(); ++i) {
        auto* pipe = make<SpacePipe>();
        pipe->setName("pipe");
        // The whole row starts n pitches to the left of its home, and the opening script slides it
        // back by the same amount. With four pipes the first starts at -3 pitches and ends at 1,
        // the last goes from 0 to 4.
        pipe->setPosition({pipePitch * (static_cast<float>(i) + 1) - pipePitch * n, 0});
        pipe->setWord(words[i]);
        pipe->hideText();
        pipe->setFloatRoom(room);
        _station->addChild(pipe, 0);
        _pipes.push_back(pipe);
    }
    _energy->setScaleX((n + 1) * pipePitch / energyWidth);
    _rightStrip->setX(pipePitch * n + rightStripBeyondLastPipe);
    _ship->setPosition({shipX(), shipY});
}

// Everything that the last ending script moved, scaled or turned is put back here first, so a
// sentence starts alike whatever came before. The steps then run on _root, which makes its own
// pans wait their turn among them.
void SpaceStationGame::playStartingScript() {
    const Size window = visibleSize();
    _leftStrip->setScaleX(0);
    _rightStrip->setScaleX(0);
    _ship->setScale(0.75f);
    _ship->setRotation(0);
    _root->stopAllActions();
    _root->setPosition({0, window.height / 2});
    _root->setScale(1.3f);
    _station->setScale(1.3f * _scale);
    _root->run(scaleTo(1.5f, 1));
    _station->run(scaleTo(1.5f, _scale));
    _astronaut->setPosition({400, -600});
    _smoke->setVisible(false);
    _energy->setVisible(false);
    if (_sentences.getIndex() == 0) _speaker->speak();

    const bool moving = pans();
    const float ship = shipX() * _scale;
    const float n = static_cast<float>(_pipes.size());
    std::vector<Action> steps{delayFor(3),
                              delayFor(1),
                              call([this] { _leftStrip->run(scaleTo(0.2f, 1, 1)); }),
                              delayFor(0.15f),
                              call([this, n] {
                                  for (SpacePipe* pipe : _pipes) pipe->run(easedMove(1.6f, {pipePitch * n, 0}));
                                  playEffect(assets.sound("fadein"));
                              }),
                              call([this] { _ship->run(sequence(delayFor(1), easeOut(scaleTo(0.4f, 1), 1.3f))); })};
    // Where the sentence is wider than the window the camera goes to the ship's end and later
    // comes back by the same distance, so it is at x = 0 again when the pipes break off.
    if (moving) steps.push_back(easedMove(2, {window.width - ship, 0}));
    steps.push_back(delayFor(0.5f));
    steps.push_back(call([this] { _rightStrip->run(scaleTo(0.2f, 1, 1)); }));
    steps.push_back(delayFor(1));
    if (moving) steps.push_back(easedMove(1, {ship - window.width, 0}));
    steps.push_back(call([this, moving, ship, window] {
        // The pipes float off, and the astronaut comes to weld beside the child's work.
        const auto count = static_cast<float>(sentence().detached.size());
        // detachAndReveal sends off one pipe a second, so waiting as many seconds as there are
        // pipes lets the last one leave before the camera returns and the astronaut comes.
        std::vector<Action> welding{delayFor(1), call([this] { detachAndReveal(); }), delayFor(count)};
        if (moving) welding.push_back(easedMove(1, {ship - window.width, 0}));
        welding.push_back(call([this] {
            _astronaut->run(easeOut(moveTo(1, {235, -300}), 1.3f));
            playEffect(assets.sound("astronaut"));
        }));
        welding.push_back(delayFor(1));
        welding.push_back(call([this] {
            if (_weld) _weld->removeFromParent();
            _weld = make<LoopedSound>(assets.sound("weld"));
            _astronaut->addChild(_weld);
        }));
        _root->run(sequence(std::move(welding)));
    }));
    _root->run(sequence(std::move(steps)));
}

void SpaceStationGame::detachAndReveal() {
    const Size window = visibleSize();
    const bool moving = pans();
    const float ship = shipX() * _scale;
    const std::vector<std::size_t>& detached = sentence().detached;
    const auto count = static_cast<float>(detached.size());

    std::vector<station::Word> words;
    std::vector<Vec2> homes;
    for (const std::size_t index : detached) {
        words.push_back(_pipes[index]->getWord());
        homes.push_back(_pipes[index]->getPosition());
    }
    // Only the detached words change places among themselves. The shuffle may leave a word where
    // it was, and a single detached pipe keeps its own.
    shuffleList(words);
    const std::vector<std::optional<Vec2>> targets = station::pickTargets(homes, station::floatPoints(_pipes.size()));
    for (std::size_t k = 0; k < detached.size(); ++k) {
        SpacePipe* pipe = _pipes[detached[k]];
        // The slot must copy the pipe's word before setWord below replaces it, or it would ask for
        // the shuffled word instead of the one that belongs there.
        auto* slot = make<SpacePipeSlot>(pipe->getWord());
        slot->setName("slot");
        slot->setPosition(pipe->getPosition());
        _station->addChild(slot, 0);
        _slots.push_back(slot);

        pipe->setWord(words[k]);
        const std::optional<Vec2> target = targets[k];
        // The pipe and its target are captured by value, because the call runs up to several
        // seconds after this method has returned. Without a target the pipe picks its own place to
        // float to.
        pipe->run(sequence(delayFor(static_cast<float>(k)), call([this, pipe, target] {
                               if (target) {
                                   pipe->detach(*target);
                               } else {
                                   pipe->detach();
                               }
                               pipe->setZ(floatingZ);
                               pipe->setReleaseCallback([this](SpacePipe& released) { onDropPipe(released); });
                           })));
        // The camera follows in equal shares that together cover the hidden part: with three pipes
        // and 600 hidden, it moves 200 to the left three times, half a second each, and is done
        // after 1.5 of the 3 seconds that the opening script waits.
        if (moving) {
            _root->run(
                sequence(delayFor(static_cast<float>(k) * 0.5f), easedMove(0.5f, {-(ship - window.width) / count, 0})));
        }
    }

    // The text appears, and the child's turn begins, a second after the last pipe has broken off,
    // as that one leaves at count - 1 seconds.
    std::vector<Action> steps{delayFor(count), call([this, moving] {
                                  for (SpacePipe* pipe : _pipes) pipe->revealText();
                                  _moveEnabled = moving;
                                  setWaitingForChild(true);
                              })};
    run(sequence(std::move(steps)));
}

// Positions of pipe and slot are compared in the station's units, where the line is y = 0. The
// first slot in row order within reach decides. Out of reach of all slots, a pipe stays where it
// was let go unless it is too near the line, where it floats off again.
void SpaceStationGame::onDropPipe(SpacePipe& pipe) {
    const auto near = std::ranges::find_if(_slots, [&pipe](const SpacePipeSlot* slot) {
        return slot->getPosition().distanceTo(pipe.getPosition()) <= slotReach;
    });
    if (near == _slots.end()) {
        if (std::abs(pipe.getY()) < lineReach) pipe.detach();
        return;
    }
    SpacePipeSlot* slot = *near;
    if (!station::fitsSlot(slot->getWord(), pipe.getWord())) {
        ImageView* red = addPicture(pipe, assets.picture("4_2"), SpacePipe::size.center(), 3);
        red->run(sequence(delayFor(0.1f), fadeOut(1.2f), removeSelf()));
        pipe.detach();
        _answers.answer(false);
        return;
    }
    // The slot's position is read before the slot is removed, and the slot leaves the list at
    // once, not on landing, so no other pipe can be fitted to it meanwhile. The right answer is
    // reported only when the pipe lands.
    pipe.attach(slot->getPosition(), [this] { _answers.answer(true); });
    pipe.setZ(attachedZ);
    slot->removeFromParent();
    _slots.erase(near);
    if (!_slots.empty()) return;
    setWaitingForChild(false);
    hideTapGuideGame();
    playEndingScript();
}

void SpaceStationGame::playEndingScript() {
    const Size window = visibleSize();
    const bool moving = pans();
    const float ship = shipX() * _scale;
    _moveEnabled = false;
    // Kept because the flight moves the planet's node 2000 to the left; the last step puts it back
    // for the next sentence.
    const Vec2 farHome = _far->getPosition();
    const float n = static_cast<float>(_pipes.size());

    std::vector<Action> steps{delayFor(1.5f), call([this] {
                                  _astronaut->run(easeIn(moveTo(1.5f, {400, -1200}), 1.3f));
                                  playEffect(assets.sound("sfx2_opt"));
                                  if (_weld) _weld->removeFromParent();
                                  _weld = nullptr;
                              })};
    if (moving) steps.push_back(easeInOut(moveTo(0.8f, {0, window.height / 2}), 1.3f));
    steps.push_back(call([this] {
        _smoke->setVisible(true);
        _energy->setVisible(true);
        playEffect(assets.sound("powerup"));
        _station->run(Shake::create(2.5f, 20, 20));
        _root->run(Shake::create(2.5f, 20, 20));
    }));
    steps.push_back(delayFor(1));
    steps.push_back(call([this, window] {
        // The sentence stands at the top while it is read, written and said whole as its own item has them: "A
        // square has four corners." The pipes' words, each on its own, would read "hình hình vuông" in Vietnamese,
        // where the word before the shape's picture and the shape's name both say "hình".
        if (_bar) _bar->removeFromParent();
        _bar = make<SentenceGroup>(window.width - 2 * barMargin);
        _bar->setName("sentence_bar");
        _bar->setPosition({window.width / 2, window.height - barFromTop});
        addChild(_bar, overlayZ - 2);
        _bar->repeatSentence({{.text = sentence().text, .audioPath = sentence().audio}}, 0, {});
    }));
    if (moving) steps.push_back(easeOut(moveTo(2.5f, {window.width - ship, window.height / 2}), 1.3f));
    steps.push_back(delayFor(1));
    steps.push_back(call([] { playEffect(assets.sound("sfx1_opt")); }));
    steps.push_back(delayFor(0.5f));
    steps.push_back(call([this, n] {
        _energy->setVisible(false);
        // One pitch more than the row is long takes even the last pipe past the station's origin:
        // with four pipes it goes from 4 pitches to -1.
        for (SpacePipe* pipe : _pipes) pipe->run(moveBy(3.5f, {-pipePitch * (n + 1), 0}));
        _rightStrip->run(scaleTo(0.25f, 0, 1));
    }));
    steps.push_back(delayFor(2.5f));
    steps.push_back(call([this, window] {
        // As a child of the game the ship no longer shrinks or moves with the station, and its
        // moves are in window coordinates, so window.center() is the middle of the screen.
        _ship->reparent(this, 5);
        _station->run(scaleTo(1, 0.4f * _scale));
        _ship->run(spawn(moveTo(0.7f, window.center()), scaleTo(0.7f, 0.4f)));
        playEffect(assets.sound("ship"));
    }));
    steps.push_back(scaleTo(0.7f, 0.95f));
    steps.push_back(call([this] { _ship->run(rotateTo(0.8f, 90)); }));
    steps.push_back(delayFor(0.8f));
    steps.push_back(call([this] {
        _ship->playSequence("fly", true);
        _ship->run(sequence(easeOut(moveBy(0.8f, {-50, 0}), 1.6f), easeIn(moveBy(1.5f, {2500, 0}), 1.6f)));
        _far->run(easeInOut(moveBy(2, {-2000, 0}), 1.6f));
    }));
    steps.push_back(delayFor(1));
    steps.push_back(easeIn(moveBy(1.5f, {-1600, 0}), 1.3f));
    steps.push_back(delayFor(2.5f));
    // The ship must be back under the station before startSentence, which places it in station
    // units and resets its scale and rotation. If no sentence is left, the game finishes from this
    // step.
    steps.push_back(call([this, farHome] {
        _ship->stopAllActions();
        _ship->reset();
        _ship->reparent(_station, 0);
        _far->stopAllActions();
        _far->setPosition(farHome);
        if (_bar) _bar->removeFromParent();
        _bar = nullptr;
        startSentence();
    }));
    _root->run(sequence(std::move(steps)));
}

void SpaceStationGame::onScreenTouched(TouchPhase phase, Vec2 touch) {
    if (!_moveEnabled) return;
    if (phase == TouchPhase::Began) {
        _lastTouch = touch;
        return;
    }
    if (phase != TouchPhase::Moved) return;
    // The camera's x stays between the point where the ship's end meets the window's right edge
    // and 0: with a window of 1000 and a station 1400 long, from -400 to 0. The min keeps the
    // lower bound from rising above 0 when all fits.
    const float x =
        std::clamp(_root->getX() + touch.x - _lastTouch.x, std::min(0.f, visibleSize().width - shipX() * _scale), 0.f);
    _root->setPosition({x, _root->getY()});
    // Stored even when the clamp held the screen still, so a drag turned back at the end moves it
    // at once.
    _lastTouch = touch;
}

// Gives one drag at a time; a slot far off takes several calls, each worked out afresh from where
// things then stand. World positions are used throughout, so the station's scale and pan are
// already in them.
std::optional<Move> SpaceStationGame::nextMove() const {
    if (!isWaitingForChild() || _slots.empty()) return std::nullopt;
    const Size window = visibleSize();
    const float left = dragEdge + moveMargin;
    const float right = window.width - dragRightEdge - moveMargin;
    // Of the pipes that could be taken, the one drawn on top.
    const SpacePipe* pipe = nullptr;
    for (const auto& child : _station->getChildren()) {
        if (const auto* each = dynamic_cast<const SpacePipe*>(child.get()); each && each->isDraggable()) pipe = each;
    }
    if (!pipe) return std::nullopt;
    const auto fitting = std::ranges::find_if(
        _slots, [pipe](const SpacePipeSlot* slot) { return station::fitsSlot(slot->getWord(), pipe->getWord()); });
    if (fitting == _slots.end()) return std::nullopt;
    // The pipe is taken by a part of it that no corner button covers, and keeps that grip.
    Vec2 grip;
    // The middle is tried first, then three points lower down; if all are covered, the last is
    // used. The same offset is added to the goal, so the pipe's middle, not the finger, ends on
    // the slot.
    for (const Vec2 offset : {Vec2{0, 0}, Vec2{0, -30}, Vec2{-55, -30}, Vec2{55, -30}}) {
        grip = offset;
        const Vec2 point = pipe->getWorldPosition() + offset;
        const auto covers = [point](const Node* button) { return button && button->getWorldBox().contains(point); };
        if (!covers(_speaker) && !covers(getChildByName("button_skip_game"))) break;
    }
    const Vec2 from = pipe->getWorldPosition() + grip;
    const Vec2 to = (*fitting)->getWorldPosition() + grip;
    // The distance is cut to what the screen can still move, and the drag starts at the side that
    // leaves room for it. With a window of 1000, the camera at -100 and its lowest x at -400, a
    // wish for -500 becomes -300: from x = 988 to 688.
    const auto pan = [&](float by) {
        const float lowest = std::min(0.f, window.width - shipX() * _scale);
        by = std::clamp(_root->getX() + by, lowest, 0.f) - _root->getX();
        const float start = by > 0 ? moveMargin : window.width - moveMargin;
        return Move::dragFrom({start, panY}, {start + by, panY});
    };
    // A pipe is taken wherever it lies on the screen: only where it goes is kept from the edges.
    if (_moveEnabled && (from.x < moveMargin || from.x > window.width - moveMargin)) {
        return pan(std::clamp(from.x, left, right) - from.x);
    }
    const float reachable = std::clamp(to.x, left, right);
    // Stopping short of the slot is enough while the pipe stays within slotReach, less the margin:
    // 138. In a window of 1000 the right limit is 838, so a slot at 900 is 62 off and can be
    // filled, while one at 1000 is 162 off and needs a pan.
    if (std::abs(reachable - to.x) < slotReach - moveMargin) return Move::dragFrom(from, {reachable, to.y});
    if (!_moveEnabled) return Move::dragFrom(from, {reachable, to.y});
    // The slot lies beyond the edge: the pipe goes to that edge, away from the line, and then the screen follows.
    const float edge = to.x < left ? left : right;
    if (std::abs(from.x - edge) > moveMargin) {
        // At 200 from the middle the pipe lies beyond lineReach, so onDropPipe leaves it at the
        // edge instead of sending it off.
        return Move::dragFrom(from, {edge, window.height / 2 + (from.y < window.height / 2 ? -1.f : 1.f) * 200});
    }
    // The pipe moves with the screen, so this pan carries it from the edge near the slot to the
    // opposite one, and brings the slot in by as much: 726 in a window of 1000.
    return pan(to.x < left ? right - left : left - right);
}
