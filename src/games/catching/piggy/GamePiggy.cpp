/*
 * Runs a catching game in which a pig walks or is dragged under falling letters, and the wanted
 * ones pile up in its basket. A prompt names the target two seconds after the instruction; a touch
 * then starts the letters, and gameUpdate tests them against the basket on every step. A catch
 * goes through catchLetter to checkGameEnd, which prompts for the next target or sends the pig off
 * to cheer. _pigState decides which moves are let through, while the walk itself is an action
 * under one of two tags.
 */
#include "games/catching/piggy/GamePiggy.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"piggy"};
constexpr int walkLeftTag = 1;
constexpr int walkRightTag = 2;
constexpr int mostTargets = 4;
constexpr float letterSize = 120;
/// How far below the top edge a word falls, and how fast, in points a second.
constexpr float fallDepth = 800;
constexpr float fallSpeed = fallDepth / 3;
constexpr float walkSpeed = 350;
constexpr float dragReach = 130;
constexpr float idleReminder = 10;
/// The letters in the basket lie in front of the pig and behind the basket, each behind the one before.
constexpr int basketTop = 9;
/// The letters caught of one target pile up in the basket, two side by side with a gap that a child sees, and the
/// third on them between the two, a line higher; so on up. Two of a kind then read as two and not as one number.
constexpr float pileGap = 0.6f;
constexpr float pileRise = 0.8f;
constexpr float pileTilt = 12;
/// What the outline and the little jump into the basket add beside a word of the pile.
constexpr float pileMargin = 8;

const std::vector<std::string> defaultTargets{"a", "b", "c"};
const std::vector<std::string> defaultDistractors{"d", "e", "f", "g", "h", "i", "k", "l", "m", "n", "o",
                                                  "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z"};

/// The middle 60 % of the letter, from 60 below its middle upwards, as high as the letter.
Rect catchRect(const Label& letter) {
    const Size size = letter.getContentSize();
    const Vec2 left = letter.toWorld({0.2f * size.width, 0.5f * size.height - 60});
    const Vec2 right = letter.toWorld({0.8f * size.width, 0.5f * size.height - 60});
    return {left, {right.x - left.x, size.height * letter.getScaleY()}};
}

int readLevel(const GameSetup& setup) {
    const int level = kit::readInt(setup.config, 0, "level", kit::oneOrMore);
    math::requireSetup(level >= 1, "\"level\" must be at least 1");
    return level;
}

}  // namespace

namespace piggy {

// With the bare pig's reach of 130 and a window 1000 wide, x stays between 130 and 870; a pile
// reaching 200 to the right lowers the upper bound to 800.
float keptOnScreen(float x, float windowWidth, Reach reach) {
    return keptWithin(x, reach.left, windowWidth - reach.right);
}

}  // namespace piggy

// readLetters fills _letterAudio while _targets and _wrongLetters are being initialised, so the
// map has to stay declared ahead of both in the class.
GamePiggy::GamePiggy(const GameSetup& setup)
    : _level(readLevel(setup)),
      _targets(readLetters(setup, "correct", defaultTargets)),
      _wrongLetters(readLetters(setup, "wrong", defaultDistractors)),
      _answers(assets.sound("pop_correct"), assets.sound("wrong")) {
    _targets.playOnly(mostTargets);
    _wordPrompt = std::ranges::any_of(
        setup.images, [](const math::ImageRef& image) { return image->getComparisonValue("role") == 1; });
}

// The first voice stored for a text is kept, so a text in both lists has the target's voice, as
// the targets are read first. The fallback stores no voices; letterAudio then builds a path from
// the text.
std::vector<std::string> GamePiggy::readLetters(const GameSetup& setup, std::string_view key,
                                                const std::vector<std::string>& fallback) {
    if (!setup.config.has(key)) return fallback;
    std::vector<std::string> letters;
    for (const DataAdapter& item : setup.needItems(setup.config[key])) {
        math::requireSetup(!item.text.empty(), fmt::format("the item \"{}\" has no text", item.id));
        letters.push_back(item.text);
        _letterAudio.emplace(item.text, item.audio);
    }
    return letters;
}

std::string GamePiggy::letterAudio(const std::string& text) const {
    const auto found = _letterAudio.find(text);
    return found != _letterAudio.end() ? found->second : fmt::format("sample/piggy/{}.mp3", text);
}

void GamePiggy::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music_bg"));
    if (!_pig) {
        buildScene();
        animateMoveToCenter();
    }
}

void GamePiggy::buildScene() {
    const Size window = visibleSize();
    _centre = window.center();
    coverScreen(*addPicture(*this, "games/piggy/bg.jpg", _centre));
    _pig = addAnimation(*this, "gaf/piggy/Piggy/Piggy.gaf", {-150, _centre.y - 155}, 1);
    _pig->playSequence("idle", true);
    _basket =
        addPicture(*_pig, assets.picture("basket"), {0.5f * _pig->getWidth(), _pig->getHeight() - 108}, basketTop + 1);
    _goodJob = addAnimation(*this, "gaf/piggy/goodjob/goodjob.gaf", {_centre.x, window.height - 100}, 1);
    _goodJob->play(true);
    _goodJob->setVisible(false);
    _targetLabel = addLabel(*this, target(), 160, {0.5f * window.width, window.height - 180});
    _targetLabel->setOpacity(0);
    _arrows = add<Node>();
    _arrows->setZ(99);
    _arrows->setCascadeOpacity(true);
    _arrows->setOpacity(0);
    addPicture(*_arrows, assets.picture("right"), _centre + Vec2{240, -140});
    addPicture(*_arrows, assets.picture("right"), _centre + Vec2{-240, -140})->setFlippedX(true);
}

void GamePiggy::startWalkSound() {
    _walkSound.every({.interval = 0.7f, .firstAfter = 0}, [] { playSound(assets.sound("Walk")); });
}

void GamePiggy::stopWalkSound() {
    _walkSound.cancel();
}

// Starts the prompt and the walk together: the target is named after two seconds, the pig arrives
// after three. Touches are listened for on arrival, so registerTouchListener is the first to
// report that the game waits for the child.
void GamePiggy::animateMoveToCenter() {
    // Has to come first: once the state is walkingRight, its call to animateIdle would stop the
    // walk that starts here.
    playAudioGetTheSound();
    startWalkSound();
    _pig->getAnimationObject()->setFlippedX(false);
    _pig->playSequence("run", true);
    _pig->stopAction(walkRightTag);
    _pig->run(sequence(moveTo(3, {_centre.x, _pig->getY()}), call([this] {
                           playSound(assets.sound("pig_sound"));
                           _pigState = PigState::walkingRight;
                           animateIdle();
                           registerTouchListener();
                       })),
              walkRightTag);
    _pigState = PigState::walkingRight;
}

void GamePiggy::animateMoveLeft(float x) {
    walkTowards(x, PigState::walkingLeft);
}

void GamePiggy::animateMoveRight(float x) {
    walkTowards(x, PigState::walkingRight);
}

// The state changes even when the pig already stands at x, so that animateIdle does its work when
// the finger lifts and ends the walking sound.
void GamePiggy::walkTowards(float x, PigState way) {
    if (_pigState == way || _pigState == PigState::ending) return;
    startWalkSound();
    _pig->getAnimationObject()->setFlippedX(way == PigState::walkingLeft);
    _pig->playSequence("run", true);
    walkTo(keptOnScreen(x));
    _pigState = way;
}

// The distance sets the time: 700 points take two seconds. Both tags are stopped so that one walk
// runs at a time. If the pig already stands at x, a running walk and _walkGoal are left as they
// are.
void GamePiggy::walkTo(float x) {
    const float seconds = std::abs(x - _pig->getX()) / walkSpeed;
    if (seconds <= 0) return;
    _pig->stopAction(walkLeftTag);
    _pig->stopAction(walkRightTag);
    _pig->run(moveTo(seconds, {x, _pig->getY()}), x < _pig->getX() ? walkLeftTag : walkRightTag);
    _walkGoal = x;
}

// Asks the actions and not _pigState: animateIdle may start a walk and still set the state to
// idle, and a drag sets a walking state with no walk.
bool GamePiggy::isWalking() const {
    return _pig->hasAction(walkLeftTag) || _pig->hasAction(walkRightTag);
}

// Returns at once in the idle state, so whatever starts a movement must set a walking state, or
// the sound and the run would go on after it.
void GamePiggy::animateIdle() {
    if (_pigState == PigState::idle || _pigState == PigState::ending) return;
    stopWalkSound();
    _pig->playSequence("idle", true);
    // Stopped here as well as in walkTo, which returns before its own stops when the pig already
    // stands within bounds.
    _pig->stopAction(walkLeftTag);
    _pig->stopAction(walkRightTag);
    // Stopped on its way in under a pile, the pig still comes in as far as the pile is seen whole.
    walkTo(keptOnScreen(_pig->getX()));
    _pigState = PigState::idle;
}

// Called on entry, for each new target and after ten seconds without a touch. New letters stop
// until the child touches again, but those in the air fall on and can still be caught.
void GamePiggy::playAudioGetTheSound() {
    animateIdle();
    _idleTime = 0;
    _waitingForTouch = true;
    _targetNamed = false;
    setWaitingForChild(false);
    _falling.cancel();
    speak({assets.sound(_wordPrompt ? "move_the_pig_word" : "move_the_pig")}, *this);
    // A touch before the target is named moves the pig, but does not start the letters.
    _prompt.after(2, [this] {
        playSound(letterAudio(target()));
        _targetLabel->setOpacity(255);
        _arrows->setOpacity(255);
        _targetNamed = true;
        setWaitingForChild(_touchLayer != nullptr);
        if (!_update.pending()) _update.everyStep([this](float seconds) { gameUpdate(seconds); });
    });
}

void GamePiggy::registerTouchListener() {
    _touchLayer = add<Layout>(visibleSize());
    _touchLayer->setName("piggy_layer_touch");
    _touchLayer->addTouchListener({
        .began = [this](const Touch& touch) { return onTouchBegan(touch.location); },
        .moved = [this](const Touch& touch) { onTouchMoved(touch.delta().x); },
        .ended = [this](const Touch&) { onTouchEnded(); },
    });
    if (_targetNamed) setWaitingForChild(true);
}

bool GamePiggy::onTouchBegan(Vec2 point) {
    _idleTime = 0;
    if (_waitingForTouch && _targetNamed) {
        _targetLabel->stopAllActions();
        _targetLabel->run(fadeOut(0.5f));
        _arrows->run(sequence(fadeOut(0.5f), call([this] { _arrows->setVisible(false); })));
        _falling.every(1.3f, [this] { addFallingLetter(); });
        _waitingForTouch = false;
    }
    if (_pigState == PigState::ending) return true;
    if (point.distanceTo(_pig->getWorldPosition()) <= dragReach) {
        startWalkSound();
        _dragging = true;
        // Stands for either direction here: a walking state lets animateIdle act when the finger
        // lifts, and onTouchMoved turns the pig by the drag itself.
        _pigState = PigState::walkingLeft;
        _pig->playSequence("run", true);
    } else if (point.x < _pig->getX()) {
        animateMoveLeft(point.x);
    } else {
        animateMoveRight(point.x);
    }
    return true;
}

// Each step is bounded anew and movement beyond a bound is dropped, so when the finger turns back
// the pig follows at once. A step with no sideways part keeps the way it faces.
void GamePiggy::onTouchMoved(float deltaX) {
    _idleTime = 0;
    if (!_dragging || _pigState == PigState::ending) return;
    if (deltaX != 0) _pig->getAnimationObject()->setFlippedX(deltaX < 0);
    _pig->setX(keptOnScreen(_pig->getX() + deltaX));
}

void GamePiggy::onTouchEnded() {
    animateIdle();
    _idleTime = 0;
    _dragging = false;
}

void GamePiggy::addFallingLetter() {
    std::string text = target();
    // At 40 about four letters in ten come from the wrong list, at 15 about one in six.
    // catchLetter compares the text, so a wrong-list entry spelled like the target counts as
    // right.
    if (randomInt(0, 100) <= _wrongChance) text = pickOne(_wrongLetters);
    Label* letter = addLabel(*this, text, letterSize, {}, 5);
    const auto [left, right] = laneClearOfCorners(letter->getWidth());
    // It comes in wholly from above the top edge.
    const float above = letter->getHeight() / 2;
    letter->setPosition({left + randomFloat() * (right - left), getHeight() + above});
    // The speed is the same for every letter: one 120 high starts 60 above the edge and covers 860
    // points in about 3.2 seconds. It leaves _fallingLetters before it removes itself, so that the
    // list keeps no pointer to a removed label.
    letter->run(sequence(moveBy((fallDepth + above) / fallSpeed, {0, -fallDepth - above}),
                         call([this, letter] { std::erase(_fallingLetters, letter); }), removeSelf()));
    _fallingLetters.push_back(letter);
    playSound(assets.sound("falling"));
}

// Measures the labels on the pig now, a finished pile that is still fading included. A word whose
// right edge lies 180 from the pig's middle gives a right reach of 188.
piggy::Reach GamePiggy::reach() const {
    piggy::Reach reach;
    const float middle = _pig->getWorldPosition().x;
    for (const Ref<Node>& child : _pig->getChildren()) {
        if (child.get() == _basket || !dynamic_cast<Label*>(child.get())) continue;
        const Rect box = child->getWorldBox();
        reach.left = std::max(reach.left, middle - box.minX() + pileMargin);
        reach.right = std::max(reach.right, box.maxX() - middle + pileMargin);
    }
    return reach;
}

float GamePiggy::keptOnScreen(float x) const {
    return piggy::keptOnScreen(x, getWidth(), reach());
}

Rect GamePiggy::basketBand() const {
    const Vec2 p = _basket->getWorldPosition();
    return {{p.x - 150, p.y - 10}, {300, 20}};
}

void GamePiggy::gameUpdate(float seconds) {
    _idleTime += seconds;
    if (_idleTime >= idleReminder) playAudioGetTheSound();
    const Rect band = basketBand();
    // The index moves on only past a letter that is not caught, because erasing one brings the
    // next into its place. The size is read anew each time, as catchLetter may end in
    // hideAllLetters and empty the list.
    for (std::size_t i = 0; i < _fallingLetters.size();) {
        Label* letter = _fallingLetters[i];
        if (!catchRect(*letter).intersects(band)) {
            ++i;
            continue;
        }
        // Taken out before the catch is handled: hideAllLetters removes what is still in the list
        // at once, while a caught letter fades out with the pile.
        std::erase(_fallingLetters, letter);
        catchLetter(*letter);
    }
}

void GamePiggy::catchLetter(Label& letter) {
    // Also drops the end of the falling sequence, which would remove the letter from the basket.
    letter.stopAllActions();
    if (_answers.answer(letter.getShownText() == target(), letterAudio(target()))) {
        ++_consecutiveRight;
        ++_totalRight;
        _consecutiveWrong = 0;
        // The third right catch in a row brings wrong letters back to 40. The drop to 15 below
        // comes with the fourth wrong catch since the last right one, as the count is compared
        // before it goes up.
        if (_consecutiveRight == 3) _wrongChance = 40;
        // Into the basket, on the pile of this target's catches; each behind the ones before.
        const int place = _totalRight - 1 - _level * static_cast<int>(_targets.getIndex());
        const int layer = place / 3;
        const int inLayer = place % 3;
        const float side = inLayer == 2 ? 0.f : inLayer == 0 ? -1.f : 1.f;
        const int line = 2 * layer + (inLayer == 2 ? 1 : 0);
        letter.reparent(_pig, std::max(1, basketTop + _basketZ--));
        letter.setRotation(side * pileTilt);
        // Measured tilted, as it is seen.
        const Size size = letter.getBoundingBox().size;
        // For a width of 100 the middles lie 80 to either side, which leaves 60 between the two
        // words.
        letter.setPosition({0.5f * _pig->getWidth() + side * (1 + pileGap) * size.width / 2,
                            _basket->getY() + 55 + static_cast<float>(line) * pileRise * size.height});
        letter.run(jumpBy(0.3f, {randomFloat(-15, 15) / 5, 0}, 30));
        // A pile that grows beyond the window's edge brings the pig in, so that all of it is seen; a walk under way
        // ends as far in.
        const float heading = isWalking() ? _walkGoal : _pig->getX();
        if (const float x = keptOnScreen(heading); x != heading) walkTo(x);
        return checkGameEnd();
    }
    _consecutiveRight = 0;
    if (_consecutiveWrong++ >= 3) _wrongChance = 15;
    letter.run(sequence(jumpBy(0.8f, {randomBool() ? -250.f : 250.f, -400}, 280), removeSelf()));
}

void GamePiggy::checkGameEnd() {
    // Compared before advance changes the index: with two catches a target, targets end at totals
    // of 2, 4, 6 and so on.
    if (_totalRight != _level * static_cast<int>(_targets.getIndex() + 1)) return;
    if (_targets.advance()) {
        _targetLabel->setText(target());
        hideAllLetters();
        return playAudioGetTheSound();
    }
    hideAllLetters();
    _update.cancel();
    _falling.cancel();
    _touchLayer->removeAllListeners();
    setWaitingForChild(false);
    endGame();
}

// The pile on the pig fades over 0.8 seconds, but falling letters go at once. The exchange empties
// the list before the labels are removed, which also ends the loop in gameUpdate.
void GamePiggy::hideAllLetters() {
    for (const Ref<Node>& child : _pig->getChildren()) {
        if (child.get() != _basket && dynamic_cast<Label*>(child.get()))
            child->run(sequence(fadeOut(0.8f), removeSelf()));
    }
    for (Label* letter : std::exchange(_fallingLetters, {})) letter->removeFromParent();
}

void GamePiggy::endGame() {
    playSound(assets.sound("end_music"));
    // From here walkTowards, animateIdle and drags do nothing, so animateMoveOut starts its run
    // and its move directly.
    _pigState = PigState::ending;
    animateMoveOut();
}

void GamePiggy::animateMoveOut() {
    startWalkSound();
    _pig->getAnimationObject()->setFlippedX(false);
    _pig->playSequence("run", true);
    const Vec2 goal{2 * _centre.x + 400, _pig->getY()};
    const float seconds = goal.distanceTo(_pig->getPosition()) / 400;
    _pig->stopAction(walkLeftTag);
    _pig->stopAction(walkRightTag);
    _pig->run(sequence(moveTo(std::max(seconds, 0.f), goal), call([this] {
                           playSound(assets.sound("Hooray"));
                           playSound(assets.sound("crowd_cheering"));
                           animateWin();
                           stopWalkSound();
                       })),
              walkRightTag);
}

void GamePiggy::animateWin() {
    _pig->playSequence("win", true);
    _pigState = PigState::ending;
    TouchShield::addTo(*this, colors::black.withAlpha(100), 0);
    _goodJob->setZ(2);
    _goodJob->setPosition(_goodJob->getPosition() + Vec2{0, 300});
    _goodJob->setVisible(true);
    _goodJob->run(easeInOut(moveBy(0.5f, {0, -300}), 3));
    for (const Ref<Node>& child : _pig->getChildren()) {
        if (child.get() != _basket && dynamic_cast<Label*>(child.get())) child->setVisible(false);
    }
    _pig->setZ(2);
    _pig->setScale(2.3f);
    _pig->setPosition({_centre.x, -300});
    _pig->run(sequence(easeInOut(moveBy(0.5f, {0, 600}), 3), delayFor(2), call([] { playSound(assets.sound("jump")); }),
                       easeInOut(moveBy(0.5f, {0, -600}), 3), call([this] {
                           stopMusic();
                           _goodJob->setVisible(false);
                           onFinishGame();
                       })));
}

std::optional<Move> GamePiggy::nextMove() const {
    if (!isWaitingForChild() || _pigState == PigState::ending) return std::nullopt;
    const Vec2 pig = _pig->getWorldPosition();
    // This tap lies 190 above the pig, outside the 130 that would start a drag, and straight over
    // it, so it starts the letters without sending the pig anywhere.
    if (_waitingForTouch) return Move::tapAt({pig.x, pig.y + dragReach + 60});
    const Rect band = basketBand();
    const Label* lowest = nullptr;
    for (const Label* letter : _fallingLetters) {
        // Letters whose catch box has already sunk to the band are passed over.
        if (letter->getShownText() != target() || catchRect(*letter).minY() < band.maxY()) continue;
        if (!lowest || letter->getY() < lowest->getY()) lowest = letter;
    }
    if (!lowest) return std::nullopt;
    const float x = keptOnScreen(lowest->getWorldPosition().x);
    if (std::abs(x - pig.x) < 30) return std::nullopt;
    return Move::dragFrom(pig, {x, pig.y});
}
