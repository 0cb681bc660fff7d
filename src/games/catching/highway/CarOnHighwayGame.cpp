/*
 * Drives a car down a road and asks for a word before each roadblock: the right button makes the
 * car change lanes, a wrong one makes it crash. driveIn leads to showNextQuestion, which flashes a
 * sign and calls showQuestion. From onTapped the game goes through dodge to the next question, or
 * through crash back to the same buttons, until playEnding finishes it. _answerable lets a tap
 * through only while a question is open. _lane, 0 at the left to 2 at the right, picks the car's
 * sequences and the path of the roadblocks.
 */
#include "games/catching/highway/CarOnHighwayGame.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/Button.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/ItemSets.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Shake.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int maxAnswers = 3;
// The road, the car and the buttons stand on a node raised by this much, so a position that is
// meant for the screen has to be lowered by it.
constexpr float rootHeight = 100;
constexpr float laneShift = 165;
// The road slides this far against the car's own step. A change of lane thus moves the car 165 +
// 85 = 250 points relative to the road.
constexpr float roadShift = 85;
constexpr Size buttonSize{250, 90};

constexpr AssetFolder assets{"caronhighway"};

/// The car's sequences, for its lane from the left.
std::string forLane(std::string_view what, int lane, bool centre = false) {
    constexpr std::string_view sides[] = {"left", "front", "right"};
    // The middle lane is called "front" in most sequences and "center" in those that ask for it:
    // "idle" in lane 1 gives idle_front, and "smoke" with centre set gives smoke_center.
    return fmt::format("{}_{}", what, lane == 1 && centre ? "center" : sides[lane]);
}

}  // namespace

// Reads the correct word and the answers in the same way, so that their texts can be compared. A
// single answer is allowed with a warning.
CarOnHighwayGame::Question CarOnHighwayGame::readQuestion(const GameSetup& setup, const Json& entry) {
    const auto word = [&setup](const Json& entry) {
        return needItemOrWord(setup, entry.getRawString(""), "sounds/caronhighway/words/");
    };
    Question question{{}, word(entry.getChild("correctAnswer"))};
    for (const Json& answer : needArray(entry, "answers")) question.answers.push_back(word(answer));
    if (question.answers.size() == 1) {
        engine::logWarning("the question \"{}\" has a single answer: it is played with one button",
                           question.correct.text);
    }
    math::requireSetup(std::ssize(question.answers) <= maxAnswers,
                       fmt::format("a question has {} answers at most", maxAnswers));
    // Without this the child could never get past the question, since onTapped accepts only an
    // answer whose text equals the correct one. An empty list of answers fails here as well.
    math::requireSetup(std::ranges::count(question.answers, question.correct.text, &DataAdapter::text) > 0,
                       fmt::format("the answers of \"{}\" do not hold it", question.correct.text));
    return question;
}

CarOnHighwayGame::CarOnHighwayGame(const GameSetup& setup)
    : _questions(Rounds<Question>::read(setup.config, "games",
                                        [&setup](const Json& entry) { return readQuestion(setup, entry); })),
      _answers(assets.sound("correct"), assets.sound("wrong")) {
    setContentSize(visibleSize());
    addScenery();
}

// Builds two layers under one raised node: _road holds the scenery, which slides and scales, and
// _front holds the car, buttons and speaker, which do not move with it. Roadblocks and side
// objects belong to _road and so follow its shifts.
void CarOnHighwayGame::addScenery() {
    const Size window = visibleSize();
    const Vec2 middle = window.center();
    Node* root = add<Node>();
    root->setPosition({0, rootHeight});
    _road = root->add<Node>();
    _front = root->add<Node>();
    _sideObjects = make<Node>();
    _road->addChild(_sideObjects, 1);

    addPicture(*_road, assets.picture("0"), middle);
    // Pictures anchored at the bottom rise from the middle of the window and those anchored at the
    // top hang down from it, so that they meet at the horizon.
    ImageView* far = addPicture(*_road, assets.picture("2"), middle);
    far->setAnchorPoint(anchor::bottom);
    far->setScale(1.15f);
    addPicture(*_road, assets.picture("3"), middle)->setAnchorPoint(anchor::bottom);
    addPicture(*_road, assets.picture("4"), middle + Vec2{0, 10})->setAnchorPoint(anchor::top);
    GAFWrapper* road = addAnimation(*_road, assets.animation("road"), middle + Vec2{0, 32});
    road->setAnchorPoint(anchor::top);
    road->play(true);
    // The second pass mirrors the speed lines about their anchor, which makes a pair on either
    // side of the middle.
    for (const float side : {1.f, -1.f}) {
        GAFWrapper* lines = addAnimation(*_road, assets.animation("speed"), {middle.x + side * 42, -122});
        lines->setAnchorPoint(anchor::bottomRight);
        lines->setScaleX(side);
        lines->play(true);
    }

    _car = addAnimation(*_front, assets.animation("car"), middle - Vec2{0, 180}, 1);
    _car->setName("car");
    _car->setScale(0.85f);
    _car->playSequence("idle_front", true);
    _speaker = _front->add<SpeakerButton>();
    // Takes back the height of the raised node, so that the speaker keeps its usual place on the
    // screen.
    _speaker->setPosition(_speaker->getPosition() - Vec2{0, rootHeight});
    _speaker->setZ(99);
    _speaker->setVisible(false);
    // An object lives for 1.7 seconds and a new one comes every half second, so three or four are
    // on their way at a time.
    _sideSpawner.every(0.5f, [this] { addSideObject(); });
}

void CarOnHighwayGame::addSideObject() {
    const Size window = visibleSize();
    // From beside the vanishing point out past either edge, along the horizon.
    const float side = randomInt(0, 1) == 1 ? -1 : 1;
    const float horizon = window.height / 2 + 10;
    auto* object = make<ImageView>(assets.picture(fmt::to_string(randomInt(9, 13))));
    object->setName("side_object");
    // The edge nearer the road is the anchor, so an object grows outward as it approaches and does
    // not spread over the road.
    object->setAnchorPoint(side < 0 ? anchor::bottomRight : anchor::bottomLeft);
    object->setPosition({window.width / 2 + side * 50, horizon});
    object->setScale(0);
    // Behind the objects already on their way, which are nearer.
    _sideObjects->addChild(object, --_sideObjectZ);
    const Vec2 target{side < 0 ? -200 : window.width + 200, horizon};
    object->run(sequence(spawn(easeIn(moveTo(1.7f, target), 1.5f), easeIn(scaleTo(1.7f, 1), 1.5f)), removeSelf()));
}

void CarOnHighwayGame::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music"));
    driveIn();
}

// Zooms the scenery out from 1.3 to 1 while the car rolls up from below, shrinking from 1.8 to 1.
// The first question follows after 1.8 + 1.5 = 3.3 seconds.
void CarOnHighwayGame::driveIn() {
    const Size window = visibleSize();
    playSound(assets.sound("intro"));
    // A node scales about its anchor, so the road gets the window's size and a central anchor for
    // the zoom. Afterwards size, anchor and position all go back to zero, which leaves the picture
    // where it was and makes the road's position a plain offset for dodge to change.
    _road->setContentSize(window);
    _road->setAnchorPoint(anchor::center);
    _road->setPosition(window.center() - Vec2{0, 200});
    _road->setScale(1.3f);
    const Vec2 parked = window.center() - Vec2{0, 180};
    _car->setPosition(parked - Vec2{0, 300});
    _car->setScale(1.8f);
    _lane = 1;
    _car->run(spawn(moveTo(1.8f, parked), scaleTo(1.8f, 1)));
    playSound(assets.sound("engine"));
    _engineSound = _car->add<LoopedSound>(assets.sound("loop_car"));
    _road->run(sequence(spawn(scaleTo(1.8f, 1), moveTo(1.8f, window.center())), call([this] {
                            _road->setContentSize({});
                            _road->setAnchorPoint({});
                            _road->setPosition({});
                        }),
                        delayFor(1.5f), call([this] { showNextQuestion(); })));
}

// dodge comes here after each right answer, and the flag that onTapped has set decides between the
// next question and the ending.
void CarOnHighwayGame::showNextQuestion() {
    if (_allAnswered) return playEnding();
    const Size window = visibleSize();
    ImageView* sign = addPicture(*_front, assets.picture("5"), window.center() + Vec2{0, 135}, 3);
    playSound(assets.sound("warning_pop"));
    // Five blinks of 0.3 seconds and a pause of 0.5 put the question on the screen after two
    // seconds, while the sign is still there to fade out.
    sign->run(sequence(repeat(sequence(fadeOut(0.15f), fadeIn(0.15f)), 5), delayFor(0.5f),
                       call([this] { showQuestion(); }), fadeOut(0.4f), removeSelf()));
}

void CarOnHighwayGame::showQuestion() {
    const Size window = visibleSize();
    Question& question = _questions.current();
    // Shuffles the question's own list, so the buttons and their texts below follow the same new
    // order.
    shuffleList(question.answers);
    // Three answers stand a quarter of the window and 80 apart, the middle one in the middle.
    const float spacing = window.width / 4 + 80;
    const float first = window.width / 4 - 80;
    std::vector<Label*> words;
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        const DataAdapter& answer = question.answers[i];
        auto* button = make<Button>(assets.picture("button"));
        button->setSinksWhenPressed(false);
        button->setContentSize(buttonSize);
        button->setPosition({first + static_cast<float>(i) * spacing, 40});
        button->setName(answerName(answer.text));
        Label* label = addLabel(*button, "", 50, buttonSize.center());
        setTextToFit(*label, answer.text, 50, buttonSize - Size{40, 20}, 24);
        words.push_back(label);
        // The answer is captured by value, as the reference would not be good for a tap that comes
        // long after the loop.
        button->onClick([this, button, answer] { onTapped(*button, answer); });
        button->setScale(0);
        button->run(sequence(delayFor(0.15f * static_cast<float>(i)), scaleTo(0.3f, 1)));
        _front->addChild(button, 2);
        _buttons.push_back(button);
    }
    // The sizes can be evened out only after each label has been fitted to its own button.
    shareOneSize(words);
    _speaker->setVoices({assets.sound("tap_on"), question.correct.audio});
    // The buttons are on the screen while the question is being spoken, but onTapped ignores them
    // until the voice is done.
    askForWord([this] {
        setAnswerable(true);
        _speaker->setVisible(true);
    });
}

void CarOnHighwayGame::askForWord(Callback done) {
    speak({assets.sound("tap_on"), _questions.current().correct.audio}, *this, std::move(done));
}

// The text is empty while no answer is taken, for instance during a dodge or a crash.
std::string CarOnHighwayGame::getAskedWord() const {
    return _answerable ? _questions.current().correct.text : std::string();
}

// Changes both flags together, so that taps are accepted exactly when the game says that it is
// waiting for the child.
void CarOnHighwayGame::setAnswerable(bool answerable) {
    _answerable = answerable;
    setWaitingForChild(answerable);
}

std::optional<Move> CarOnHighwayGame::nextMove() const {
    return tapOnAnswer(*this, getAskedWord());
}

// Judges the tap at once but lets the result show only after the button's bounce of 0.3 + 0.3 +
// 0.2 = 0.8 seconds. Answers are shut off first, so a second tap during the bounce has no effect.
void CarOnHighwayGame::onTapped(Button& button, const DataAdapter& answer) {
    if (!_answerable) return;
    setAnswerable(false);
    _speaker->setVisible(false);
    _speaker->silence();
    // This has to be a copy: advance, a few lines on, moves to the next question, while the
    // delayed steps still need the word of this one.
    const DataAdapter correct = _questions.current().correct;
    const bool right = answer.text == correct.text;
    // A button tapped while it is still growing would otherwise go on with that scaling against
    // the bounce.
    button.stopAllActions();
    button.setScale(1);
    if (right) {
        // The round moves on now, but the flag is not read until the dodge is over and
        // showNextQuestion runs.
        _allAnswered = !_questions.advance();
        playOnce(*_front, assets.animation("effect"), button.getPosition(), 4);
    } else {
        button.setPicture(assets.picture("button_wrong"));
        run(Shake::create(0.8f, 5, 5));
    }
    _answers.answer(right);
    button.run(sequence(
        easeBounceOut(scaleTo(0.3f, 1.2f)), scaleTo(0.3f, 1), delayFor(0.2f), call([this, &button, right, correct] {
            // After a wrong answer the button gets its normal picture back and all the buttons
            // stay, because crash opens the same question again.
            if (!right) {
                button.setPicture(assets.picture("button"));
                playSound(correct.audio);
                return crash();
            }
            dodge();
            Label* label = nullptr;
            button.forEachInTree([&label](Node& node) {
                if (!label) label = dynamic_cast<Label*>(&node);
            });
            if (label) {
                // The label moves from its button to the game itself, or it would vanish with the
                // buttons below before it has grown and its word has been said.
                label->reparent(this, 10);
                label->run(sequence(easeOut(scaleTo(1, 2.5f), 1.4f), call([correct] { playSound(correct.audio); }),
                                    delayFor(1), removeSelf()));
            }
            // The exchange leaves the list empty for the next question. This is the last step,
            // since one of the buttons removed is the one that runs this sequence.
            for (Button* each : std::exchange(_buttons, {})) each->removeFromParent();
        })));
}

// The block starts tiny at the horizon, 20 points to the left for lane 0, in the middle for lane 1
// and 20 to the right for lane 2. As it grows, dodge or crash brings it down the car's lane.
GAFWrapper* CarOnHighwayGame::addRoadblock() {
    const Size window = visibleSize();
    GAFWrapper* block =
        addAnimation(*_road, assets.animation("break"), {window.width / 2 + 20.f * (_lane - 1), window.height / 2}, 2);
    block->setAnchorPoint(anchor::bottom);
    block->setScale(0.05f);
    return block;
}

// The block takes 1.6 seconds to pass along the lane that the car is in now. The car starts to
// leave after 0.25 seconds and is in its new lane at 0.75, so _lane is up to date before
// showNextQuestion is called.
void CarOnHighwayGame::dodge() {
    const Size window = visibleSize();
    GAFWrapper* block = addRoadblock();
    block->run(sequence(spawn(easeIn(moveTo(1.6f, {window.width / 2 + 550.f * (_lane - 1), -400}), 1.5f),
                              easeIn(scaleTo(1.6f, 0.9f), 1.5f)),
                        call([this] { showNextQuestion(); }), removeSelf()));
    // From the middle the car goes to either side at random; from an outer lane 1 - _lane leads
    // back, +1 from lane 0 and -1 from lane 2. The lane therefore stays within 0 to 2.
    const int toward = _lane == 1 ? (randomInt(0, 1) == 1 ? 1 : -1) : 1 - _lane;
    const int lane = _lane + toward;
    const float side = static_cast<float>(toward);
    _car->run(sequence(delayFor(0.25f), call([this, side] {
                           _road->run(moveBy(0.7f, {-side * roadShift, 0}));
                           playSound(assets.sound("avoid"));
                       }),
                       moveBy(0.5f, {side * laneShift, 0}), call([this, lane] {
                           _lane = lane;
                           _car->playSequence(forLane("idle", lane), true);
                       })));
}

// The block comes only as far as the car and breaks there, and the car keeps its lane. A wrong
// answer has not advanced the round, so the index still matches when the block arrives, and
// answers are taken again.
void CarOnHighwayGame::crash() {
    const Size window = visibleSize();
    GAFWrapper* block = addRoadblock();
    const std::size_t question = _questions.getIndex();
    block->run(sequence(spawn(easeIn(moveTo(0.85f, {window.width / 2 + 175.f * (_lane - 1), 150}), 1.5f),
                              easeIn(scaleTo(0.85f, 0.35f), 1.5f)),
                        call([this, block, question] {
                            // The same question waits for its answer.
                            setAnswerable(question == _questions.getIndex());
                            _speaker->setVisible(_answerable);
                            // The block is removed only when its breaking sequence has ended.
                            block->playSequence("break", false, [block] { block->removeFromParent(); });
                            playThenLoop(*_car, forLane("crash", _lane), forLane("idle", _lane));
                            playSound(assets.sound("crash"));
                        })));
}

// Plays the ending as a chain timed on the road: the car draws in, the view zooms, the car dashes
// off with smoke, and the transition covers the scene. The title, confetti and fireworks start
// when the transition ends, and the end of the fireworks finishes the game.
void CarOnHighwayGame::playEnding() {
    // The scenery goes on passing until the game closes.
    stopMusic();
    const Size window = visibleSize();
    _speaker->setVisible(false);
    GAFWrapper* smoke = addAnimation(*_front, assets.animation("car smoke/car smoke"), {}, 2);
    smoke->setVisible(false);
    GAFWrapper* transition =
        addAnimation(*this, assets.animation("smoketransition/smoketransition"), window.center(), 100);
    GAFWrapper* confetti =
        addAnimation(*this, assets.animation("ending_confetti/ending_confetti"), window.center(), 100);
    GAFWrapper* fireworks =
        addAnimation(*this, assets.animation("ending_fireworks/ending_fireworks"), window.center(), 100);
    fireworks->setVisible(false);
    // Standing from the start of the ending, and played with the fireworks.
    GAFWrapper* title = addAnimation(*this, assets.animation("ending_text/ending_text"), window.at(0.5f, 0.7f), 100);
    title->setName("ending_title");

    const int lane = _lane;
    const float side = static_cast<float>(lane - 1);
    // This must come before the new sequence is started on the road, which it would otherwise stop
    // too.
    _road->stopAllActions();
    // Earlier dodges may have left the road shifted, by -85 when the car is in lane 2. Adding that
    // offset to the centre lets the zoom start without a jump.
    const Vec2 offset = _road->getPosition();
    _road->setContentSize(window);
    _road->setAnchorPoint(anchor::center);
    _road->setPosition(offset + window.center());
    // From lane 2 the car stands 165 right of the middle; this step of 50 and the later dash of
    // 170 bring it to -55, close to the road's middle at -85.
    _car->run(spawn(scaleTo(1, 0.85f), moveBy(1, {-side * 50, lane == 1 ? 50.f : 60.f})));
    _road->run(sequence(
        delayFor(1), scaleTo(1, 1.4f), call([this, lane] { _car->playSequence(forLane("nitro", lane), true); }),
        delayFor(1), call([this, smoke, lane, side] {
            // From an outer lane the dash goes toward the middle.
            _car->run(spawn(scaleTo(1, 0.1f), moveBy(1, {-side * 170, lane == 1 ? -40.f : -160.f})));
            // The smoke is placed only now, because the car has moved since the ending began.
            smoke->setPosition(_car->getPosition() + Vec2{0, -150});
            smoke->setVisible(true);
            smoke->playSequence(forLane("smoke", lane, true));
            playSound(assets.sound("engine"));
        }),
        delayFor(1), call([this, transition, confetti, fireworks, title] {
            _road->run(moveBy(1, {0, -300}));
            // The short delay lets the road begin to sink before the transition plays over it.
            transition->run(sequence(delayFor(0.35f), call([this, transition, confetti, fireworks, title] {
                                         transition->play(false, [this, confetti, fireworks, title] {
                                             playSound(assets.sound("yeah"));
                                             fireworks->setVisible(true);
                                             title->play();
                                             confetti->play();
                                             fireworks->play(false, [this] { onFinishGame(); });
                                         });
                                     })));
        }),
        delayFor(1), call([this] {
            _car->setVisible(false);
            _engineSound->removeFromParent();
        })));
}

void CarOnHighwayGame::onFinishGame() {
    // A game that is closed already is not closed a second time.
    if (!isClosed()) onClosedGame(true);
}
