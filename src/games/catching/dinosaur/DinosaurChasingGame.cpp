/*
 * Plays one chase for each set of words, going through Starting, Playing and Ending by way of
 * setState(). In play the goat holds its place while the backgrounds scroll and a single rock is
 * moved towards it on every step. update() puts the rock back on the right once it has left on the
 * left, and that wrap is also when the next bubble is made or the ending begins. Whether the goat
 * is in the air as the rock passes decides between a pop and crash(). The two scripts move goat
 * and dinosaur by actions, so taps count in Playing alone.
 */
#include "games/catching/dinosaur/DinosaurChasingGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "core/media/BackgroundNode.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/catching/dinosaur/Goat.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Guidance.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Props.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr float goatY = 210;
constexpr float rockY = 170;
constexpr float jumpHeight = 150;
// A jump of 150 lasts about 0.77 s, in which ground moving at 650 covers about 500. So a jump
// begun within this distance of the rock is still on when the rock arrives.
constexpr float nearDistance = 500;
constexpr float shortRespawn = 1800;
// At a pace of 650 this takes about 5.5 s, longer than the goat's 3.6 s and the dinosaur's 3.95 s
// in crash(). A much shorter way would bring the next rock while they are still out of place.
constexpr float crashRespawn = 3600;
constexpr float groundPace = 650;
constexpr float bubbleSize = 150;
constexpr int shakeTag = 1;
constexpr int zoomTag = 2;

constexpr AssetFolder assets{"dinosaurchasing"};

}  // namespace

DinosaurChasingGame::DinosaurChasingGame(const GameSetup& setup)
    : _sets(
          Rounds<Items>::read(setup.config, "data", [this, &setup](const Json& set) { return readChase(setup, set); })),
      _answers(assets.sound("correct"), assets.sound("wrong")),
      _bubblesToPop(kit::readInt(setup.config, 0, "number_tap")) {
    setContentSize(visibleSize());
    addScenery();
}

Items DinosaurChasingGame::readChase(const GameSetup& setup, const Json& set) {
    Items items;
    for (const Json& entry : needArray(set, "images")) {
        const std::string key = entry.getRawString("", {"item", "img_path"});
        DataAdapter item = itemOrWord(setup, key, "sounds/dinosaurchasing/letters/");
        // A key with no image in the setup takes the drawn letter as its picture if that file
        // exists; otherwise the item keeps the path it came with. Plurals are gathered only from
        // keys that have an image.
        if (!findImage(setup.images, key)) {
            const std::string drawn = assets.picture("letters/" + key);
            if (files::exists(drawn)) item.path = drawn;
        } else {
            // A word shown as its text still has its plural said in the chase's first bubbles.
            if (readModeFlag(entry, false, {"item", "is_text"})) item.path.clear();
            if (!item.pluralText.empty()) {
                DataAdapter& plural = _plurals.emplace_back();
                plural.text = item.pluralText;
                plural.audio = item.pluralAudio;
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

void DinosaurChasingGame::addScenery() {
    const Size window = visibleSize();
    Node* world = add<Node>();
    world->setScale(1.01f);
    _stage = world->add<Node>();
    struct Layer {
        int number;
        float speed;
        float scale;
    };
    // The ground must stay last, since _ground is taken from the back of the list and sets the
    // speed of the rock. Its pace is also the one that playEndingScript() reckons with.
    for (const Layer layer : {Layer{1, 150, BackgroundNode::coverScreen}, Layer{2, 200, 1.3f}, Layer{3, 250, 1.3f},
                              Layer{4, 350, 1.5f}, Layer{5, groundPace, 1}}) {
        BackgroundNode* background = BackgroundNode::createBackground(
            assets.picture(fmt::format("bg{}_1", layer.number)), assets.picture(fmt::format("bg{}_2", layer.number)),
            layer.speed, layer.scale);
        if (layer.number > 1) background->setBackgroundAnchor(BackgroundAnchor::Bottom);
        if (layer.number == 5) background->setY(-100);
        _stage->addChild(background);
        _backgrounds.push_back(background);
    }
    _ground = _backgrounds.back();
    _layer = make<Node>();
    _stage->addChild(_layer, 1);

    _goat = make<Goat>();
    _goat->setPosition({400, goatY});
    _layer->addChild(_goat, 1);
    _dino = addAnimation(*_layer, assets.animation("dino"), {-300, 380});
    _dino->playSequence("run", true);

    _rock = addPicture(*_layer, assets.picture("1"), {window.width / 2, rockY});
    _rock->setVisible(false);
    // Bubble, boom and effect are children of the rock, so they travel with it and vanish when it
    // is hidden; their positions are in the rock's own space.
    const Vec2 bubbleAt{_rock->getWidth() / 2 + 10, 250};
    _bubble = addAnimation(*_rock, assets.animation("bubble"), bubbleAt);
    _bubble->play(true);
    _boom = addAnimation(*_rock, assets.animation("boom"), {_rock->getWidth() / 2, 0}, 3);
    _boom->setVisible(false);
    _effect = addAnimation(*_rock, assets.animation("effect"), bubbleAt, 3);
    _effect->setVisible(false);
    _cave = addPicture(*_layer, assets.picture("cave"), {2 * window.width, 320});
    _cave->setAnchorPoint({1, 0.5f});
    // The goat, at 1, runs between the cave at the back and this front layer at 2, which is what
    // makes it disappear inside. Both are anchored at their right edge and have to be moved
    // together.
    _caveTop = addPicture(*_layer, assets.picture("cave_top_layer"), _cave->getPosition(), 2);
    _caveTop->setAnchorPoint({1, 0.5f});

    auto* taps = add<Layout>(window);
    taps->setTouchEnabled(true);
    taps->setSwallowTouches(true);
    taps->setName("tap_area");
    taps->onTouch([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Began) jumpGoat();
    });
    _reminder = add<IdleReminder>(7.f, 7.f, [] { playSound(assets.sound("Come on, tap the bubble")); });
}

void DinosaurChasingGame::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("bg_music"));
    _chase.everyStep([this](float seconds) { update(seconds); });
    setState(State::Starting);
}

float DinosaurChasingGame::groundSpeed() const {
    return _ground->getMovingSpeed();
}

// Backgrounds and goat share one scale, so slow motion stretches the jump and the scrolling alike.
// Actions, such as the dinosaur's runs, do not go by it.
void DinosaurChasingGame::setTimeScale(float scale) {
    _timeScale = scale;
    for (BackgroundNode* background : _backgrounds) background->setSpeedScale(scale);
    _goat->setTimeScale(scale);
}

void DinosaurChasingGame::setState(State state) {
    if (state == _state) return;
    _state = state;
    // The child jumps the goat over the rocks of a chase.
    setWaitingForChild(state == State::Playing);
    if (state == State::Starting) playStartingScript();
    if (state == State::Playing) {
        // The start position must be set before the bubble is made; playStartingScript() then
        // moves the rock closer for the first bubble.
        _rock->setX(_respawn);
        showNextBubble();
    }
    if (state == State::Ending) playEndingScript();
    // From here on _state is read, not the argument: with no bubbles to pop, showNextBubble() has
    // already gone on to Ending, and the rock must not be shown again.
    _rock->setVisible(_state == State::Playing);
    _dino->setZ(_state == State::Ending ? 3 : 0);
    if (_state != State::Ending) {
        _cave->setVisible(false);
        _caveTop->setVisible(false);
    }
}

void DinosaurChasingGame::showNextBubble() {
    if (_state != State::Playing) return;
    _nextPending = false;
    // The count is checked here and not at the pop, so the ending waits until the last rock has
    // left the screen.
    if (_popped == _bubblesToPop) return setState(State::Ending);
    if (_label) _label->removeFromParent();
    if (_picture) _picture->removeFromParent();
    _label = nullptr;
    _picture = nullptr;

    const int count = static_cast<int>(_items.size());
    // The words are shuffled again each time all of them have had a turn: with 5 words, at 0, 5
    // and 10 pops.
    if (_popped % count == 0) shuffleList(_items);
    // The first three bubbles, at 0, 1 and 2 pops, draw a random plural if there are any. Later
    // ones go through the shuffled words in order.
    const DataAdapter record = _popped <= 2 && !_plurals.empty() ? pickOne(_plurals) : _items[_popped % count];
    std::string text = record.text;
    // Single letters alternate between cases: "b" stays as it is at 4 pops and becomes "B" at 5.
    if (_popped % 2 == 1 && text.size() == 1) text[0] = static_cast<char>(std::toupper(text[0]));
    const Vec2 at = _bubble->getPosition() + Vec2{0, 5};
    _label = addLabel(*_rock, "", 80, at, 1);
    setTextToFit(*_label, text, 80, {bubbleSize, bubbleSize}, 36);
    _label->setName("bubble_word");
    _bubbleAudio = record.audio;
    if (!record.path.empty()) {
        _picture = addPicture(*_rock, record.path, at, 1);
        fitInto(*_picture, {bubbleSize, bubbleSize});
        // Under a picture the label is only hidden, because onReachedRock() shows it when the
        // bubble pops.
        _label->setVisible(false);
    }
}

void DinosaurChasingGame::update(float seconds) {
    if (!_rock) return;
    float x = _rock->getX() - groundSpeed() * seconds;
    if (x < -_rock->getWidth()) {
        // After three pops in a row the rocks come closer together: 0.8 * 1800 = 1440 instead of
        // 1800. Adding to x, rather than setting it, keeps the distance exact however far the last
        // step overshot.
        x += _streak < 3 ? _respawn : 0.8f * _respawn;
        _bubble->setVisible(true);
        // After a crash nothing is pending, so the same word comes round again.
        if (_nextPending) showNextBubble();
    }
    _rock->setX(x);
    const float goat = _goat->getX();
    if (!_rockNear) {
        // The rock has to be seen ahead of the goat before it can count as reached. This makes
        // each passing count once, as onReachedRock() clears the flag and the rock is then behind
        // the goat until it wraps.
        if (_rock->isVisible() && goat < x && x < goat + nearDistance) _rockNear = true;
        return;
    }
    if (_rock->isVisible() && goat > x) onReachedRock();
}

float DinosaurChasingGame::getDistanceToRock() const {
    if (_state != State::Playing || !_rock->isVisible() || !_bubble->isVisible()) return -1;
    return _rock->getX() - _goat->getX();
}

bool DinosaurChasingGame::isGoatInTheAir() const {
    // A stumble counts as well, since jumpGoat() refuses a tap in either case.
    return _goat->isJumping() || _stumbling;
}

void DinosaurChasingGame::jumpGoat() {
    if (_goat->isJumping() || _stumbling || _state != State::Playing) return;
    setTimeScale(1);
    _goat->jump(jumpHeight, {});
    const float ahead = _rock->getX() - _goat->getX();
    // Slow motion and zoom start only for a rock that is close ahead; any other jump runs at full
    // speed. The scale is set before groundSpeed() is read for the length of the zoom.
    if (_rock->isVisible() && ahead > 0 && ahead < nearDistance) {
        _reminder->restart();
        setTimeScale(0.5f);
        _stage->stopAction(zoomTag);
        _stage->run(scaleTo(nearDistance / groundSpeed(), 1.5f), zoomTag);
    }
}

void DinosaurChasingGame::onReachedRock() {
    _rockNear = false;
    setTimeScale(1);
    _stage->stopAction(zoomTag);
    _stage->run(scaleTo(nearDistance / groundSpeed(), 1), zoomTag);
    // This has to be noted before the branch: a pop asks for a new bubble at the next wrap, and a
    // crash keeps the old one.
    _nextPending = _goat->isJumping();
    if (!_goat->isJumping()) return crash();

    _respawn = shortRespawn;
    ++_streak;
    _bubble->setVisible(false);
    if (_label) {
        // The word leaves the rock for the layer, or it would scroll away with it. The target, the
        // middle of the window at three quarters of its height, is corrected by the stage's own
        // offset. showNextBubble() removes the label later.
        _label->reparent(_layer, 4);
        _label->setVisible(true);
        _label->run(
            sequence(spawn(scaleTo(0.25f, 2), moveTo(0.25f, visibleSize().at(0.5f, 0.75f) - _stage->getPosition())),
                     delayFor(0.5f), fadeOut(0.25f)));
    }
    if (_picture) _picture->setVisible(false);
    _answers.answer(true, _label ? _bubbleAudio : std::string());
    ++_popped;
    _effect->setPosition(_bubble->getPosition());
    _effect->setVisible(true);
    _effect->play(false, [this] { _effect->setVisible(false); });
}

void DinosaurChasingGame::crash() {
    const Size window = visibleSize();
    _respawn = crashRespawn;
    _streak = 0;
    _answers.answer(false);
    _boom->setVisible(true);
    _boom->play(false, [this] { _boom->setVisible(false); });

    _stumbling = true;
    // Only a goat on the ground gets here, so this is its running place, to which the last move
    // brings it back. Jumps stay blocked until that move is over.
    const Vec2 at = _goat->getPosition();
    _goat->playOnce("wrong");
    _goat->run(sequence(moveTo(2, {0.75f * window.width, at.y}), moveTo(0.6f, {0.5f * window.width, at.y}),
                        delayFor(0.5f), moveTo(0.5f, at), call([this] { _stumbling = false; })));
    const Vec2 dino = _dino->getPosition();
    _dino->run(sequence(delayFor(0.05f), call([this] {
                            startShaking();
                            playSound(assets.sound("roar"));
                        }),
                        easeOut(moveTo(1.5f, {0.25f * window.width, dino.y}), 2.5f), moveTo(2.4f, dino),
                        call([this] { stopShaking(); })));
}

void DinosaurChasingGame::startShaking() {
    // Stopping by tag first keeps a single shake running when this is called twice; the footsteps
    // are likewise added only if none are playing.
    _stage->stopAction(shakeTag);
    _stage->run(forever(Shake::create(0.3f, 5, 5)), shakeTag);
    if (!_footsteps) _footsteps = _dino->add<LoopedSound>(assets.sound("dino_footstep"));
}

void DinosaurChasingGame::stopShaking() {
    _stage->stopAction(shakeTag);
    if (_footsteps) _footsteps->removeFromParent();
    _footsteps = nullptr;
}

void DinosaurChasingGame::playStartingScript() {
    const Size window = visibleSize();
    _popped = 0;
    _items = _sets.current();
    // The last ending left the scale at 0, which would keep the scenery still.
    setTimeScale(1);
    _dino->setPosition({-800, _dino->getY()});
    _goat->setPosition({-500, goatY});
    const float dinoWidth = _dino->getWidth();
    const float goatWidth = _goat->getWidth();
    _dino->playSequence("run", true);
    _dino->run(sequence(moveTo(2, {window.width - 700, _dino->getY()}), moveBy(0.4f, {-dinoWidth / 8, 0}),
                        moveBy(1.2f, {-dinoWidth / 8, 0}), delayFor(0.3f), moveBy(0.5f, {-dinoWidth / 6, 0}),
                        delayFor(0.5f), moveTo(0.8f, {-dinoWidth / 2, _dino->getY()}),
                        call([this] { stopShaking(); })));
    _goat->run(sequence(
        moveTo(2, {window.width - goatWidth / 2, goatY}), moveTo(0.8f, {window.width - goatWidth, goatY}),
        moveTo(0.8f, {window.width - goatWidth / 2, goatY}), call([this, window] {
            _rock->setX(2 * window.width - _rock->getWidth());
            speak({assets.sound("guide")}, *this, [this, window] {
                _reminder->restart();
                setState(State::Playing);
                // This must follow setState(), which has just put the rock at _respawn; the first
                // rock should appear right at the edge of the window.
                _rock->setX(window.width + 30);
            });
        }),
        moveTo(0.8f, {0.5f * window.width, goatY}), delayFor(0.5f), moveTo(0.8f, {0.25f * window.width, goatY})));
    startShaking();
    after(1.2f, [] { playSound(assets.sound("roar")); });
}

void DinosaurChasingGame::playEndingScript() {
    _reminder->stop();
    _rock->setVisible(false);
    after(0.1f, [this] {
        const Size window = visibleSize();
        // The cave covers _respawn - 10 at the pace of the ground, so it seems to stand on it:
        // 1790 / 650 is about 2.75 s.
        const float seconds = (_respawn - 10) / groundPace;
        for (ImageView* part : {_cave, _caveTop}) {
            part->setVisible(true);
            part->setPosition({window.width + _respawn, part->getY()});
            part->run(moveTo(seconds, {window.width + 10, part->getY()}));
        }
        // When the cave has arrived the scenery stops and the goat itself moves on, one window
        // width at the same pace of 650, so its run looks unbroken.
        _goat->run(sequence(delayFor(seconds), call([this] { setTimeScale(0); }),
                            moveTo(window.width / groundPace, {_goat->getX() + window.width, goatY})));
        _dino->run(sequence(delayFor(seconds), call([this] {
                                after(1.1f, [] { playSound(assets.sound("roar")); });
                                startShaking();
                            }),
                            moveTo(2, {window.width - 900, _dino->getY()}), call([this] {
                                _dino->playSequence("stop");
                                stopShaking();
                                playSound(assets.sound("roar"));
                                after(2.5f, [this] {
                                    // With another set to play the chase starts over; without one
                                    // the game is finished.
                                    if (!_sets.advance()) return onFinishGame();
                                    setState(State::Starting);
                                });
                            })));
    });
}
