/*
 * Runs up to four turns in which a spoken word is answered by dragging its card to a robot. The
 * setup is first checked and cut into turns; after the title card, loadFrames builds the robot and
 * showGame lays out a turn through a chain of timers that ends in openTurn. A right drop leads
 * through onDrop and onNextStage either back to waiting or to nextGame, which celebrates and then
 * calls showGame again or closes the game. In mode 0 the cards marked right share one word, while
 * in mode 1 the cards are asked for one by one.
 */
#include "games/words/robot/Robot.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <ranges>

#include "core/media/GAFWrapper.h"
#include "core/media/SequenceAudio.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using robot::Turn;

namespace {

constexpr AssetFolder assets{"robot"};
constexpr std::size_t maxTurns = 4;
constexpr std::string_view guideName = "guide_gaf";
constexpr float robotHeight = 0.65f;
constexpr float wordSize = 180;
constexpr float wordFloor = 80;
constexpr int rowZ = 10;
constexpr int cardZ = 12;
/// Above the playing field, below the skip button.
constexpr int speakerZ = 20000;
/// Over everything, the skip button too.
/// How long a card that plays itself takes to reach the robot.
constexpr float carrySeconds = 0.7f;

/// The first item whose text under "id" is the text, byte for byte: not even its spaces are evened out.
math::ImageRef itemWithId(const GameSetup& setup, const std::string& text) {
    const auto found = std::ranges::find_if(setup.images, [&text](const math::ImageRef& image) {
        return image->getTextValue("id", math::MathLanguage::English).text == text;
    });
    return found == setup.images.end() ? nullptr : *found;
}

int readMode(const Json& config) {
    math::requireSetup(config["game_mode"].isInt(), "\"game_mode\" must be 0 or 1");
    return readNumberMode(config, 0, "game_mode", {0, 1});
}

}  // namespace

namespace robot {

// Turns the setup into checked turns. A card without a known item is dropped with a warning, and a
// turn that has no card left is dropped too, so showGame and showGuide can count on one card at
// least.
std::vector<Turn> readTurns(const GameSetup& setup, int mode) {
    std::vector<Turn> turns;
    for (const Json& element : needArray(setup.config, "data")) {
        Turn turn;
        for (const Json& entry : needArray(element, "game")) {
            const Json item = entry["item"];
            math::requireSetup(item["text"].isString(), "each card's \"item\" needs its \"text\"");
            const std::string text = item.getRawString("", "text");
            const math::ImageRef image = itemWithId(setup, text);
            if (!image) {
                logWarning("the robot has no card \"{}\"", text);
                continue;
            }
            Robot_Item::Phonic phonic{DataAdapter(*image), {}, readTrueOnly(item, "is_right")};
            if (item["image"].isString()) {
                if (const math::ImageRef picture = findImage(setup.images, item.getRawString("", "image"))) {
                    phonic.imagePath = picture->path;
                }
            }
            turn.push_back(std::move(phonic));
        }
        if (turn.empty()) continue;
        Items items;
        for (const Robot_Item::Phonic& phonic : turn) items.push_back(phonic.item);
        requirePictures(items);
        if (mode == 0) {
            // The word asked for is that of a card marked right, and a card is taken by its word: cards marked right
            // with two words would leave one of them never asked for, and the turn never done.
            const auto right = std::ranges::find_if(turn, &Robot_Item::Phonic::isRight);
            math::requireSetup(right != turn.end(),
                               fmt::format("the turn of \"{}\" has no card marked right", items.front().id));
            for (const Robot_Item::Phonic& phonic : turn) {
                math::requireSetup(!phonic.isRight || phonic.item.text == right->item.text,
                                   fmt::format("the cards marked right in the turn of \"{}\" carry two words, \"{}\" "
                                               "and \"{}\"",
                                               items.front().id, right->item.text, phonic.item.text));
            }
        }
        turns.push_back(std::move(turn));
    }
    math::requireSetup(!turns.empty(), "no turn has a card");
    // Of six turns listed the first four are played. The checks above have run on all six, so a
    // fault in the sixth still stops the setup.
    if (turns.size() > maxTurns) turns.resize(maxTurns);
    return turns;
}

// Gives the wait that showGame uses twice in a turn. In the first turn it is half the intro, so
// that the two together last as long as the intro: 6 s give 3 s each. A short intro of 3 s gives 2
// s, not 1.5.
float stepDelay(int turn, float introSeconds) {
    return turn == 0 ? std::max(0.5f * introSeconds, 2.f) : 1.f;
}

}  // namespace robot

Robot::Robot(const GameSetup& setup)
    : _gameMode(readMode(setup.config)),
      _turns(robot::readTurns(setup, _gameMode)),
      _selfPlay(setup.selfPlay),
      _ignoreTextWin(readTrueOnly(setup.config, "ignore_text_win")),
      _introAudio(assets.sound("intro")),
      _answers(assets.sound("correct"), assets.sound("wrong")) {
    if (setup.config["game_intro"].isString()) {
        _introAudio = setup.needItem(setup.config.getRawString("", "game_intro")).audio;
    }
    needLayout("csb/game/Robot/Robot.csb");
    _rootPanel = need("root_panel");
    _itemLayout = _rootPanel->need("item_layout");
    _voicePlayer = libs::SequenceAudio::create({}, "game robot audio sequence");
}

void Robot::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("rl_bg"));
    _introDuration = audio::lengthOf(_introAudio);
    if (_selfPlay) playItself();
}

void Robot::playItself() {
    playNextMoves([this](const Move& move) {
        // The move carries a place and no card, so the card is found by its position. Exact
        // equality works because nextMove read move.from from the same card, as long as that card
        // hasn't moved since.
        const auto card = std::ranges::find_if(
            _items, [&move](const Robot_Item* each) { return each->getWorldPosition() == move.from; });
        if (card == _items.end()) return;
        // Carried as a finger would: picked up, taken to the robot and let go there.
        Robot_Item& carried = **card;
        // With touches off the child can't take the carried card, and nextMove doesn't offer it a
        // second time.
        carried.setTouchEnabled(false);
        carried.setZ(100);
        onPickUp(carried);
        carried.run(sequence(moveTo(carrySeconds, carried.getParent()->toLocal(move.to)),
                             call([this, &carried] { onDrop(carried); })));
    });
}

void Robot::onStartedGame() {
    showTitleCard(*this, assets.picture("game_name"), {assets.sound("game_name")}, [this] { loadFrames(); });
}

void Robot::loadFrames() {
    if (_robotIdle) return;
    const Size screen = visibleSize();
    // An area without a picture, it is both the place where cards are dropped and a button that
    // repeats the word. On a screen of 1920 by 1080 it covers 576 by 324. It stays put while the
    // robot sways, so the target doesn't move under a drag.
    _robotArea = make<Layout>(screen * 0.3f);
    _robotArea->setName("robot_area");
    _robotArea->setAnchorPoint(anchor::center);
    _robotArea->setPosition(screen.at(0.5f, 0.6f));
    _rootPanel->addChild(_robotArea, 1);
    _robotArea->onClick([this] { onSpeakerClicked(); });
    _robotArea->setTouchEnabled(false);

    _speaker = add<SpeakerButton>();
    _speaker->setZ(speakerZ);
    _speaker->onClick([this] { onSpeakerClicked(); });
    _speaker->setVisible(false);

    _robotIdle = addAnimation(*_rootPanel, assets.animationInFolder("robot_idle_wrong"), {}, 2);
    _robotIdle->setName("robot");
    _robotIdle->playSequence("idle", true);
    _itemLayout->setZ(rowZ);
    showGame();
}

Vec2 Robot::robotPlace() const {
    return visibleSize().at(0.5f, robotHeight);
}

void Robot::showGame() {
    const Size screen = visibleSize();
    for (Robot_Item* card : std::exchange(_items, {})) card->removeFromParent();
    _rightCount = 0;
    _rightDrops = 0;
    _targetIndex = 0;

    _robotIdle->stopAllActions();
    _robotIdle->setVisible(true);
    _robotIdle->playSequence("idle", true);
    _robotIdle->setPosition({-screen.width, robotHeight * _rootPanel->getHeight()});

    _currentCards = _turns.current();
    // In mode 1 this order is the order of asking. The cards on screen are shuffled on their own
    // further down, so their places don't give that order away.
    shuffleList(_currentCards);
    for (const Robot_Item::Phonic& phonic : _currentCards) {
        auto* card = make<Robot_Item>(phonic);
        card->setTouchEnabled(false);
        card->onPickUp = [this, card] { onPickUp(*card); };
        card->onDrop = [this, card] { onDrop(*card); };
        // The last card marked right is the one that is asked for.
        if (phonic.isRight && _gameMode == 0) {
            ++_rightCount;
            setTarget(phonic);
        }
        _items.push_back(card);
    }
    shuffleList(_items);
    std::vector<Label*> words;
    for (Robot_Item* card : _items) {
        if (auto* word = card->find<Label>("card_word")) words.push_back(word);
    }
    shareOneSize(words);
    const auto count = static_cast<float>(_items.size());
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Robot_Item* card = _items[i];
        // Three cards on a screen 1920 wide stand at 480, 960 and 1440, at 0.5 or 0.6 of the
        // layout's height.
        card->setPosition({screen.width / (count + 1) * static_cast<float>(i + 1),
                           _itemLayout->getHeight() * 0.1f * static_cast<float>(randomInt(5, 6))});
        _itemLayout->addChild(card, cardZ);
    }

    const auto turn = static_cast<int>(_turns.getIndex());
    const float delay = robot::stepDelay(turn, _introDuration);
    // With an intro of 6 s the robot enters 1 s after the turn is laid out and sways from 4 s, the
    // cards rise at 7 s, the word is said at 7.8 s and openTurn runs at 8.3 s. In later turns,
    // with a delay of 1 s, openTurn comes at 4.3 s.
    _step.after(1, [this, delay, turn] {
        if (turn == 0) playSound(_introAudio);
        playSound(assets.sound("wheel_start"));
        playSound(assets.sound("robot_sound"));
        _robotIdle->run(easeBackOut(moveTo(1.8f, robotPlace())));
        _step.after(delay, [this, delay] {
            const Vec2 place = robotPlace();
            _robotIdle->run(repeat(sequence(moveTo(0.5f, place - Vec2{50, 0}), moveTo(0.8f, place),
                                            moveTo(0.5f, place + Vec2{50, 0}), moveTo(0.8f, place)),
                                   100000));
            _step.after(delay, [this] {
                _itemLayout->run(easeBackOut(moveTo(0.3f, {_itemLayout->getX(), 0})));
                playSound(assets.sound("huzz"));
                _step.after(0.8f, [this] {
                    // Mode 0 got its target while the cards were made; in mode 1 it is taken from
                    // the order of asking, starting at index 0.
                    if (_gameMode != 0) setTarget(_currentCards[_targetIndex]);
                    say({_targetAudio});
                    _step.after(0.5f, [this] { openTurn(); });
                });
            });
        });
    });
}

void Robot::openTurn() {
    _inputEnabled = true;
    _robotArea->setTouchEnabled(true);
    _speaker->setVisible(true);
    // The first turn leaves the cards to showGuide, which enables them once the hand has shown the
    // drag. Enabling them here would let the child take a card that the guide is still moving
    // towards the robot.
    if (_turns.getIndex() == 0) return showGuide();
    for (Robot_Item* card : _items) card->setTouchEnabled(true);
    setWaitingForChild(true);
}

void Robot::showGuide() {
    const auto asked = std::ranges::find_if(_items, [this](const Robot_Item* card) { return isAnswer(*card); });
    // If no card is the answer the last one is shown instead, so the end iterator is not
    // dereferenced.
    Robot_Item& guided = asked == _items.end() ? *_items.back() : **asked;
    GAFWrapper* hand = addAnimation(guided, dragHandAnimation, guided.getContentSize().at(0.3f, 0.3f),
                                    std::numeric_limits<int>::max() - 2);
    hand->setName(std::string(guideName));
    hand->play(true);
    const Vec2 home = guided.getPosition();
    const Vec2 robot = _itemLayout->toLocal(_robotArea->getWorldPosition());
    // The cards may be dragged as soon as the hand has reached the robot, 0.7 s on, while its card goes back.
    guided.run(sequence(moveTo(0.7f, robot), call([this] {
                            hideTapGuideGame();
                            for (Robot_Item* card : _items) card->setTouchEnabled(true);
                            setWaitingForChild(true);
                        }),
                        easeBackOut(moveTo(0.3f, home))));
}

void Robot::hideTapGuideGame() {
    for (Robot_Item* card : _items) {
        if (Node* hand = card->getChildByName(guideName)) hand->removeFromParent();
    }
    TWGameBase::hideTapGuideGame();
}

// Cards with the same word stand in for each other: if mode 1 has a word twice it is asked for
// twice, and either card is right the first time.
bool Robot::isAnswer(const Robot_Item& card) const {
    // In either mode a card is taken by its word, the one asked for; in the first mode that is the word of the cards
    // marked right, and the turn ends once as many cards as are marked right are in.
    return card.getText() == _targetText;
}

// Swaps the idle robot for the one that opens up. That one is made at the first pick-up and reused
// later, and it takes over the idle robot's current position, since the idle robot may be in
// mid-sway.
void Robot::onPickUp(Robot_Item& /*card*/) {
    if (!_robotDragDrop) {
        _robotDragDrop = addAnimation(*_rootPanel, assets.animationInFolder("robot_Drag_drop"), {}, 2);
        _robotDragDrop->setName("robot_open");
    }
    _robotDragDrop->setPosition(_robotIdle->getPosition());
    _robotDragDrop->setVisible(true);
    _robotIdle->setVisible(false);
    playEffect(assets.sound("drag"));
    _robotDragDrop->setFps(40);
    _robotDragDrop->playSequence("drag", false, [this] {
        _robotDragDrop->setFps(30);
        _robotDragDrop->playSequence("idle_open", true);
    });
}

void Robot::onDrop(Robot_Item& card) {
    const bool onRobot = _robotArea->getWorldBox().contains(card.getWorldPosition());
    // Three things must hold: no earlier right drop is still being played out, the card is over
    // the robot, and it has the word asked for. Otherwise wrongDrag takes over and uses onRobot to
    // decide whether a voice is due.
    if (!_dropAccepted || !onRobot || !isAnswer(card)) return wrongDrag(onRobot);
    ++_rightDrops;
    // Shuts out further cards for the 2 s until onNextStage, so that one step of the turn takes
    // one card.
    _dropAccepted = false;
    setWaitingForChild(false);
    _robotDragDrop->playSequence("drop", false, [this] {
        _robotDragDrop->setVisible(false);
        _robotIdle->setVisible(true);
        _robotIdle->playSequence("idle", true);
    });
    rightDrag(card);
    _nextStage.after(2, [this] {
        _dropAccepted = true;
        onNextStage();
    });
}

void Robot::rightDrag(Robot_Item& card) {
    card.lockAt(card.getWorldPosition());
    // The card is hidden, not removed: it stays in _items until showGame clears the list, so the
    // loops over _items still meet it.
    card.setVisible(false);
    const Vec2 robot = _robotIdle->getPosition();
    if (_ignoreTextWin) {
        playOnce(*_rootPanel, sparkleAnimation, robot, 99);
        _answers.answer(true);
        return;
    }
    if (!_wordLabel) {
        _wordLabel = addLabel(*_rootPanel, "", wordSize, {}, 100);
        _wordLabel->setName("robot_word");
    }
    // The label is kept from card to card. The last fade has left it at opacity 0, so scale,
    // opacity and position are set anew before it grows again.
    _wordLabel->stopAllActions();
    setTextToFit(*_wordLabel, card.getText(), wordSize, {0.9f * getWidth(), 0.4f * getHeight()}, wordFloor);
    _wordLabel->setScale(0);
    _wordLabel->setOpacity(255);
    _wordLabel->setVisible(true);
    _wordLabel->setPosition(robot);
    _wordLabel->run(sequence(spawn(easeBackOut(scaleTo(0.5f, 1)), call([this, robot] {
                                       playOnce(*_rootPanel, sparkleAnimation, robot, 99);
                                       _answers.answer(true);
                                   })),
                             fadeOut(0.25f)));
}

void Robot::wrongDrag(bool onRobot) {
    if (_robotDragDrop) _robotDragDrop->setVisible(false);
    _robotIdle->setVisible(true);
    // A card let go beside the robot isn't treated as a wrong answer, so nothing is said. On the
    // robot, the wrong sound and then the word asked for are played, unless a voice is still
    // speaking, which this would cut off.
    if (onRobot && !isSpeaking()) {
        say({_answers.soundOf(false), _targetAudio});
        playThenLoop(*_robotIdle, "wrong", "idle");
    } else {
        _robotIdle->playSequence("idle", true);
    }
}

void Robot::onNextStage() {
    if (_gameMode != 0) {
        // With three cards, the first two right drops make the index 1 and 2 and ask again; the
        // third makes it 3 and ends the turn.
        if (++_targetIndex < std::ssize(_currentCards)) {
            setTarget(_currentCards[_targetIndex]);
            say({_targetAudio});
            return setWaitingForChild(true);
        }
    } else if (_rightDrops < _rightCount) {
        // The word stays the same in mode 0, so the game waits for the remaining cards without
        // saying it again: with two marked right, the first drop gives 1 < 2 and the second ends
        // the turn.
        return setWaitingForChild(true);
    }
    for (Robot_Item* card : _items) card->setTouchEnabled(false);
    _itemLayout->run(easeBackIn(moveTo(0.3f, {_itemLayout->getX(), -1.2f * getHeight()})));
    _robotIdle->setVisible(false);
    nextGame();
}

void Robot::nextGame() {
    _inputEnabled = false;
    _robotArea->setTouchEnabled(false);
    _speaker->setVisible(false);
    // The turn advances once, here, and the timers carry the result along, since showGame reads
    // the current turn 3.3 s later.
    const bool more = _turns.advance();
    if (_robotDragDrop) _robotDragDrop->setVisible(false);
    _robotIdle->setVisible(false);
    if (!_robotWin) _robotWin = addAnimation(*_rootPanel, assets.animationInFolder("robot_win"), {}, 12);
    _robotWin->setPosition(_robotIdle->getPosition());

    _rootPanel->run(scaleTo(0.4f, 1.8f));
    _robotWin->setVisible(true);
    _robotWin->playSequence("win", true);
    playEffect(assets.sound("win"));
    _shake.after(0.6f, [this] {
        // The last of the five moves returns to the place read here, so the panel doesn't drift
        // from turn to turn. The shaking runs from 0.6 s to 1.1 s, between the zoom in, over at
        // 0.4 s, and the zoom back at 1.8 s.
        const Vec2 p = _rootPanel->getPosition();
        _rootPanel->run(sequence(moveTo(0.1f, p + Vec2{-15, 0}), moveTo(0.1f, p + Vec2{15, 0}),
                                 moveTo(0.1f, p + Vec2{-10, -8}), moveTo(0.1f, p + Vec2{10, 8}), moveTo(0.1f, p)));
    });
    _step.after(1.8f, [this, more] {
        _rootPanel->run(scaleTo(0.4f, 1));
        _robotWin->run(easeBackIn(moveTo(1.6f, visibleSize().at(1.5f, robotHeight))));
        _step.after(1.5f, [this, more] {
            _robotWin->setVisible(false);
            if (!more) {
                stopMusic();
                return onClosedGame(true);
            }
            showGame();
        });
    });
}

// The voice and the word must change together: say plays the one, while isAnswer compares the
// other.
void Robot::setTarget(const Robot_Item::Phonic& phonic) {
    _targetAudio = phonic.item.audio;
    _targetText = phonic.item.text;
}

void Robot::onSpeakerClicked() {
    // Repeats are open from openTurn to nextGame, and a click while a voice speaks is dropped, not
    // queued.
    if (_inputEnabled && !isSpeaking()) say({_targetAudio});
}

void Robot::say(std::vector<std::string> files) {
    _voicePlayer->stop();
    _voicePlayer->setListAudios(std::move(files));
    _voicePlayer->play();
}

bool Robot::isSpeaking() const {
    return _voicePlayer->getCurrentAudioId() != -1;
}

std::optional<Move> Robot::nextMove() const {
    if (!isWaitingForChild() || !_robotArea) return std::nullopt;
    for (const Robot_Item* card : _items | std::views::reverse) {
        // Not the guide's card while it slides back home.
        if (card->isVisible() && card->isTouchEnabled() && card->isResting() && card->getActionCount() == 0 &&
            isAnswer(*card)) {
            return Move::dragFrom(card->getWorldPosition(), _robotArea->getWorldBox().center());
        }
    }
    return std::nullopt;
}
