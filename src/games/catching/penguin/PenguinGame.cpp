/*
 * Runs the penguin chase stage by stage: the child steers the big foot into penguins, which then
 * follow it, and leads them to the igloo with the asked word. `startGame` lays out a stage and
 * moves the state from Entering through Question to Playing, or to Guide, whose script ends by
 * starting the same stage again. While the state is Guide or Playing, a check at each step catches
 * penguins and notices igloos. When the last penguin is home, `endGame` and `showEnding` close the
 * stage and either start the next one or finish the game. Code that sets `_state` directly must
 * call `showLayers` afterwards.
 */
#include "games/catching/penguin/PenguinGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/kqhelper/Language.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "games/catching/penguin/MovingAnimal.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"

using namespace engine;
using namespace commongames;
using penguinchase::assets;

namespace {

constexpr int penguinCount = 10;
/// The penguins come out one after another, so many seconds apart.
constexpr float releaseInterval = 0.2f;
constexpr float iglooScale = 0.7f;
/// Room at either side of the row of igloos, for the corner buttons.
constexpr float iglooEdge = 180;
constexpr float iglooSpacing = 400;
constexpr Size labelBox{190, 90};
constexpr float labelFont = 80;
constexpr float pictureSide = 100;
/// Where a penguin stands in an igloo's door, and where it comes out.
constexpr Vec2 doorway{-5, -55};
constexpr Vec2 comingOut{-10, -90};
/// The ending's title, as the dictionary of the display language has it.
constexpr std::string_view wellDoneKey = "games.well.done";

// Built at the first call and shared from then on by every game object in the process.
const GuideCounter& guides() {
    static const GuideCounter counter{"CHASE_PENGUIN_GUIDES_PLAYED_KEY", 3};
    return counter;
}

}  // namespace

// An id without an image becomes a plain word, which is an error if the stage shows pictures. The
// right igloo is found by its text, not its id, and if two igloos have the same text the later one
// counts.
PenguinGame::Stage PenguinGame::readStage(const GameSetup& setup, const Json& entry) {
    Stage stage;
    stage.showImage = readTrueOnlyMode(entry, "show_image");
    stage.correct = setup.needItem(entry.getRawString("", "correctAnswer"));
    if (entry.has("question")) stage.question = setup.needItem(entry.getRawString("", "question"));
    const std::vector<Json> letters = needArray(entry, "allLetters");
    math::requireSetup(std::ssize(letters) <= maxIgloos, fmt::format("a stage has {} igloos at most", maxIgloos));
    for (const Json& letter : letters) {
        const std::string id = letter.getRawString("");
        math::requireSetup(!id.empty(), "an igloo has no word");
        DataAdapter& shown = stage.entries.emplace_back();
        if (const math::ImageRef image = findImage(setup.images, id)) {
            shown = DataAdapter(*image);
        } else {
            shown.text = id;
        }
        math::requireSetup(!stage.showImage || !shown.path.empty(), fmt::format("\"{}\" has no picture", id));
        if (shown.text == stage.correct.text) stage.correctIgloo = static_cast<int>(stage.entries.size()) - 1;
    }
    math::requireSetup(stage.correctIgloo >= 0, fmt::format("no igloo of a stage shows \"{}\"", stage.correct.text));
    return stage;
}

PenguinGame::PenguinGame(const GameSetup& setup)
    : _stages(
          Rounds<Stage>::read(setup.config, "games", [&setup](const Json& entry) { return readStage(setup, entry); })),
      _answers(assets.sound("correct"), assets.sound("wrong")) {
    setContentSize(visibleSize());
    addScenery();
}

void PenguinGame::addScenery() {
    const Size window = visibleSize();
    coverScreen(*addPicture(*this, fmt::format("games/{}/bg.jpg", assets.folder), window.center()));
    _gameLayer = add<Node>();
    _endingLayer = add<Node>();
    _endingLayer->setVisible(false);

    auto* field = make<Layout>(window);
    field->setName("field");
    field->setTouchEnabled(true);
    field->onTouch([this, field](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Began) steer(field->getTouchBeganPosition());
        if (phase == TouchPhase::Moved) steer(field->getTouchMovePosition());
    });
    // The lowest layer of all, under the igloos at -15, so the field catches the touches for
    // steering without covering anything.
    _gameLayer->addChild(field, -20);

    _questionButton = make<Button>(assets.picture("2"));
    // Where the other games' speaker stands, and named as it is: it tells the child again what to do.
    _questionButton->setName(std::string(speakerButtonName));
    _questionButton->setAnchorPoint(anchor::topRight);
    _questionButton->setPosition(window.at(anchor::topRight) - cornerInset);
    _questionButton->onClick([this] {
        if (_state == State::Playing) showGuideGame({});
    });
    _gameLayer->addChild(_questionButton, 10);

    _bigFoot = make<BigFoot>(assets.animation("Big_foot"));
    _bigFoot->setName("big_foot");
    _bigFoot->setScale(1.3f);
    _bigFoot->setPosition(window.center());
    _bigFoot->setDesiredSpeed(1800);
    // Position and speed have to be set first: `stopHere` takes the current position as the
    // destination, and without speed it would not be recorded.
    _bigFoot->stopHere();
    _gameLayer->addChild(_bigFoot, 1);

    for (int i = 0; i < penguinCount; ++i) {
        auto* penguin = make<Penguin>(assets.animation("Penguin"));
        penguin->setVisible(false);
        penguin->setScale(1.3f);
        // This speed lasts until the penguin is first held and let go; from then on it has
        // `freeSpeed`, also in later stages.
        penguin->setDesiredSpeed(2700);
        _gameLayer->addChild(penguin, 2);
        _penguins.push_back(penguin);
    }
}

void PenguinGame::addEnding() {
    const Size window = visibleSize();
    _endingLayer->add<TouchShield>(dimmed);
    _endingBigFoot = addAnimation(*_endingLayer, assets.animation("Big_foot"), window.at(0.5f, -0.4f));
    _endingBigFoot->setScale(3.5f);
    _endingBigFoot->playSequence("idle", true);
    Label* title = addLabel(*_endingLayer, kqhelper::language::getDisplayTextForKey(wellDoneKey), 120,
                            window.center() + Vec2{0, 300}, 1);
    title->setName("lbl_welldone");
    // The letters bob, each against its neighbours.
    const auto bob = [](float up) {
        const auto move = [](float dy) { return easeOut(moveBy(0.25f, {0, dy}), 2); };
        // For 16 the letter goes to +16, back to 0, to -16 and back to 0, so each round of one
        // second ends where it began and the loop doesn't drift.
        return forever(sequence(move(up), move(-up), move(-up), move(up)));
    };
    for (int i = 0; i < 10; ++i) {
        // Letters 0 to 3 keep their index, letter 4 gets -1 and stays still, and the count starts
        // afresh at letter 5. So letters 0 and 5 both rise first, while 1 and 6 sink first. A
        // shorter title has no node for the missing letters.
        const int t = i < 4 ? i : i - 5;
        if (Node* letter = title->getLetter(i); letter && t >= 0) letter->run(bob(t % 2 == 0 ? 16.f : -16.f));
    }
}

void PenguinGame::onEnter() {
    TWGameBase::onEnter();
    _contact.everyStep([this](float) {
        if (_state == State::Guide || _state == State::Playing) checkBigFootContact();
    });
    after(1, [this] { startGame(); });
}

// Entering starts the music here. Asking for the state that already holds does nothing, so the
// music doesn't start over.
void PenguinGame::setGameState(State state) {
    if (state == _state) return;
    if (state == State::Entering) playMusic(assets.sound("bg"));
    _state = state;
    showLayers();
}

void PenguinGame::showLayers() {
    // Every change of state comes here.
    setWaitingForChild(_state == State::Playing);
    _gameLayer->setVisible(_state != State::Ending);
    _endingLayer->setVisible(_state == State::Ending);
    // The labels stay hidden while the big foot walks in and the question is spoken, so the child
    // can't pick an igloo before hearing it.
    for (Node* label : _iglooLabels) label->setVisible(_state == State::Guide || _state == State::Playing);
}

std::optional<Move> PenguinGame::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    // The big foot goes to where the nearest free penguin is going, and when none is left, home with the flock: down
    // first, under its igloo, and then straight up, so that it passes no other igloo.
    const Size window = visibleSize();
    const Vec2 at = _bigFoot->getWorldPosition();
    const float below = 0.45f * window.height;
    const Penguin* nearest = nullptr;
    for (const Penguin* penguin : _penguins) {
        // Penguins already on their way home are out of play, just like the held ones.
        if (penguin->isAttached() || penguin->isHeadingHome()) continue;
        const float distance = penguin->getDestinationPoint().distanceTo(at);
        if (!nearest || distance < nearest->getDestinationPoint().distanceTo(at)) nearest = penguin;
    }
    // In a window 1000 high `below` is 450. From y 600 the first tap is straight down to 450; the
    // margin of 60 keeps a big foot that has come down from being sent down again.
    if (nearest) return Move::tapAt(at.y > below + 60 ? Vec2{at.x, below} : nearest->getDestinationPoint());
    // Nothing is free and nothing is held: the last penguins are walking into the igloo, and there
    // is nothing to tap.
    if (_bigFoot->getAttached().empty()) return std::nullopt;
    const float x = _igloos[stage().correctIgloo]->getWorldPosition().x;
    // Within 30 points of the igloo's middle the way up is clear. The tap at the top edge is cut
    // to 0.8 of the height by `steer`, which is enough to keep the big foot climbing.
    if (std::abs(at.x - x) < 30) return Move::tapAt({x, window.height});
    return Move::tapAt(at.y > below + 60 ? Vec2{at.x, below} : Vec2{x, std::min(at.y, below)});
}

// Called for the first stage, for each later one, and once more for the same stage after the
// guide, so everything a former run left behind has to be reset here.
void PenguinGame::startGame() {
    const Size window = visibleSize();
    initIgloos();
    setGameState(State::Entering);
    // `_guidePlayed` keeps the restart at the end of the guide from playing the guide again.
    const bool guideDue = !_guidePlayed && guides().isGuideDue();
    if (!guideDue) playSound(assets.sound("ohno"));
    _bigFoot->detachAll();
    _bigFoot->setPosition({-_bigFoot->getWidth(), 0.6f * window.height});
    // Without this, `update` would walk the big foot from its new place off the left edge towards
    // its old destination.
    _bigFoot->stopHere();
    after(guideDue ? 0.5f : 2.f, [this, window, guideDue] {
        // The penguins come out during this walk. The question starts only on arrival, and play or
        // the guide only when the question has been spoken.
        _bigFoot->setDestinationPoint(window.at(0.5f, 0.6f), [this, guideDue] {
            _state = State::Question;
            showLayers();
            showGuideGame([this, guideDue] {
                if (guideDue) return playGuideScript();
                _state = State::Playing;
                showLayers();
            });
        });
    });
    for (Penguin* penguin : _penguins) penguin->setVisible(false);
    _idle.every(5, [this] { idleAction(); });
    releaseAllPenguins();
}

void PenguinGame::initIgloos() {
    for (Node* node : std::exchange(_iglooLabels, {})) node->removeFromParent();
    for (Node* node : std::exchange(_igloos, {})) node->removeFromParent();
    const Size window = visibleSize();
    const Stage& current = stage();
    // A stage without a question of its own keeps the one from the stage before.
    if (!current.question.audio.empty() || !current.question.text.empty()) _question = current.question;
    const auto count = static_cast<float>(current.entries.size());
    // Narrower windows draw the igloos closer together.
    // The row stands below the corner buttons.
    const float iglooHeight = window.height / 2 + 185;
    // Three igloos in a window 1000 wide get (1000 - 360) / 2 = 320 between them and stand at 180,
    // 500 and 820. In a window 1600 wide the result, 620, is cut to 400. A single igloo stands in
    // the middle, and the test avoids a division by zero.
    const float spacing = count > 1 ? std::min(iglooSpacing, (window.width - 2 * iglooEdge) / (count - 1)) : 0;
    for (std::size_t k = 0; k < current.entries.size(); ++k) {
        const DataAdapter& entry = current.entries[k];
        const Vec2 at{window.width / 2 - spacing * (count - 1) / 2 + spacing * static_cast<float>(k), iglooHeight};
        ImageView* igloo = addPicture(*_gameLayer, assets.picture("1"), at, -15);
        igloo->setScale(iglooScale);
        igloo->setName("igloo_" + entry.text);
        _igloos.push_back(igloo);
        Node* label = nullptr;
        if (current.showImage) {
            label = addPicture(*_gameLayer, entry.path, at + Vec2{-20, 60});
            fitInto(*label, {pictureSide, pictureSide});
        } else {
            Label* text = addLabel(*_gameLayer, "", labelFont, at + Vec2{-20, 60});
            setTextToFit(*text, entry.text, labelFont, labelBox, 36);
            label = text;
        }
        _iglooLabels.push_back(label);
    }
    std::vector<Label*> words;
    for (Node* label : _iglooLabels) {
        // Picture labels fail the cast and keep the size they were fitted to; only the words are
        // brought to one size.
        if (auto* word = dynamic_cast<Label*>(label)) words.push_back(word);
    }
    shareOneSize(words);
    // The new labels are visible when made, so the current state has to be applied to them.
    showLayers();
    for (Penguin* penguin : _penguins) penguin->setPosition(pickOne(_igloos)->getPosition());
}

void PenguinGame::releaseAllPenguins() {
    for (int k = 1; k <= penguinCount; ++k) {
        // The reference is to the penguin itself and not to its place in the list, so the sorting
        // below can't make a later call move the wrong one.
        Penguin& penguin = *_penguins[k - 1];
        Node* igloo = pickOne(_igloos);
        penguin.setHeadingHome(false);
        penguin.setPosition(igloo->getPosition() + comingOut);
        // This also drops an `enterIgloo` callback that may be left from a walk home before the
        // restart.
        penguin.stopHere();
        const float delay = releaseInterval * static_cast<float>(k);
        // A new stage lays out its igloos again, and a penguin comes out of an igloo only while it stands.
        after(delay, whileAlive(*igloo, [this, &penguin](Node& igloo) {
                  penguin.setVisible(true);
                  zoomIgloo(igloo);
                  movePenguinToRandomPosition(penguin);
              }));
    }
    // Lower penguins in front, once all are out.
    after(releaseInterval * static_cast<float>(penguinCount), [this] {
        std::ranges::sort(_penguins, std::greater{}, [](const Penguin* each) { return each->getDestinationPoint().y; });
        int z = 1;
        for (Penguin* each : _penguins) {
            // Held penguins keep the order that the big foot gave them.
            if (!each->isAttached()) each->setZ(z++);
        }
    });
}

void PenguinGame::movePenguinToRandomPosition(Penguin& penguin) {
    const Size window = visibleSize();
    penguin.setVisible(true);
    const auto within = [](float from, float span) {
        // A window 1000 wide asks for 100 plus a number from 0 to 799. The maximum keeps the upper
        // bound from falling under 0 when the span is less than 1.
        return from + static_cast<float>(randomInt(0, std::max(1, static_cast<int>(span)) - 1));
    };
    penguin.setDestinationPoint(
        {within(0.1f * window.width, 0.8f * window.width), within(0.05f * window.height, 0.45f * window.height)});
}

// Now and then one free penguin changes its place, so the field doesn't stand still while the
// child plays.
void PenguinGame::idleAction() {
    if (_state != State::Playing) return;
    std::vector<Penguin*> free;
    for (Penguin* penguin : _penguins) {
        if (penguin->isVisible() && !penguin->isAttached() && !penguin->isHeadingHome()) free.push_back(penguin);
    }
    if (!free.empty()) movePenguinToRandomPosition(*pickOne(free));
}

void PenguinGame::steer(Vec2 point) {
    // A touch during the entrance or the guide would replace the big foot's destination together
    // with its callback, and the steps that wait for its arrival would never run.
    if (_state != State::Playing) return;
    const float height = visibleSize().height;
    // In a window 1000 high a touch at y 100 leads to 250 and one at 950 to 800.
    _bigFoot->setDestinationPoint({point.x, std::clamp(point.y, 0.25f * height, 0.8f * height)});
}

void PenguinGame::checkBigFootContact() {
    // A standing big foot catches nothing, even if a penguin walks right up to it.
    if (_bigFoot->hasArrived()) return;
    const Vec2 foot = _bigFoot->getPosition();
    for (Penguin* penguin : _penguins) {
        if (!penguin->isAttached() && !penguin->isHeadingHome() && penguin->isVisible() &&
            penguin->getPosition().distanceTo(foot) < reach) {
            _bigFoot->attach(*penguin);
        }
    }
    const auto near = std::ranges::find_if(
        _igloos, [foot](const Node* igloo) { return igloo->getPosition().distanceTo(foot) < reach; });
    const int igloo = near == _igloos.end() ? -1 : static_cast<int>(near - _igloos.begin());
    // The right igloo takes in whoever comes; a wrong one sends the penguins off at every step that the big foot
    // takes near it.
    if (igloo >= 0) reachIgloo(igloo);
}

// With no penguins held the loop has nothing to do, so passing an igloo alone counts neither as
// right nor as wrong. A wrong igloo gives one wrong answer for each penguin held.
void PenguinGame::reachIgloo(int igloo) {
    const bool right = igloo == stage().correctIgloo;
    if (_state == State::Guide && !right) return;
    for (Penguin* penguin : _bigFoot->getAttached()) {
        if (right) {
            // From here on the penguin can't be caught again, although it is still visible and
            // close to the big foot.
            penguin->setHeadingHome(true);
            penguin->setDestinationPoint(_igloos[igloo]->getPosition() + doorway,
                                         [this, penguin] { enterIgloo(*penguin); });
        } else {
            movePenguinToRandomPosition(*penguin);
            _answers.answer(false);
        }
    }
    // Letting go only changes the penguins' speed; the destinations given in the loop stay.
    _bigFoot->detachAll();
}

void PenguinGame::enterIgloo(Penguin& penguin) {
    zoomIgloo(*_igloos[stage().correctIgloo]);
    penguin.setVisible(false);
    _answers.answer(true, stage().correct.audio);
    // In the guide the script restarts the stage itself, so a penguin that comes home then must
    // not end the game.
    if (_state == State::Playing && std::ranges::none_of(_penguins, &Penguin::isVisible)) endGame();
}

void PenguinGame::zoomIgloo(Node& igloo) {
    // Penguins can arrive in quick succession. The scale is reset and the running zoom stopped so
    // that each one grows from 0.7 to 0.84, instead of adding to a zoom that is half done.
    igloo.setScale(iglooScale);
    igloo.stopAllActions();
    igloo.run(sequence(scaleBy(0.2f, 1.2f), call([&igloo] { igloo.setScale(iglooScale); })));
}

void PenguinGame::endGame() {
    // Set directly, because `setGameState` would start the music for this state, and here the
    // music ends. The state also shuts out touches while the big foot runs off to the right.
    _state = State::Entering;
    showLayers();
    playSound(assets.sound("end_music"));
    stopMusic();
    after(1.23f, [this] { showEnding(); });
    _bigFoot->setDesiredSpeed(2500);
    _bigFoot->setDestinationPoint({visibleSize().width + _bigFoot->getWidth(), _bigFoot->getY()});
}

void PenguinGame::showEnding() {
    const Size window = visibleSize();
    // Made when it is first needed: its big lettering and its dancer would cost the game's start, and move unseen.
    if (!_endingBigFoot) addEnding();
    _state = State::Ending;
    showLayers();
    _bigFoot->setDesiredSpeed(1800);
    // Ends the run off the screen, so the hidden big foot doesn't go on walking behind the ending.
    _bigFoot->stopHere();
    playSound(assets.sound("bigfoot_hooray"));
    // The dancer starts at -0.4 of the height, rises to 0.5, waits and sinks by 0.9, which is its
    // starting place again. So the next stage's ending can reuse it as it is.
    _endingBigFoot->run(
        sequence(moveTo(0.2f, window.center()), delayFor(2), moveBy(0.2f, {0, -0.9f * window.height}), call([this] {
                     if (!_stages.advance()) return onClosedGame(true);
                     startGame();
                 })));
}

void PenguinGame::showGuideGame(Callback done) {
    // While the question is being spoken a second request is not queued, but its callback still
    // runs at once, so a caller that waits for it can go on.
    if (_questionBusy) {
        if (done) done();
        return;
    }
    _questionBusy = true;
    std::vector<std::string> voices{_question.audio};
    if (_question.audio.empty()) voices = {assets.sound("guide"), stage().correct.audio};
    speak(voices, *this, [this, done = std::move(done)] {
        // Cleared before the callback, which may then ask for the question again.
        _questionBusy = false;
        if (done) done();
    });
}

void PenguinGame::playGuideScript() {
    _state = State::Guide;
    showLayers();
    _guidePlayed = true;
    Penguin* penguin = pickOne(_penguins);
    showHandGuideTap(penguin->getPosition(), [this, penguin] {
        // The big foot catches the penguin on the way through the usual contact check, which also
        // runs in this state. Only its arrival brings out the hand for the igloo.
        _bigFoot->setDestinationPoint(penguin->getPosition(), [this] {
            const Vec2 igloo = _igloos[stage().correctIgloo]->getPosition();
            showHandGuideTap(igloo, [this, igloo] {
                _bigFoot->setDestinationPoint(igloo, [this] {
                    // The pause leaves the penguin time to walk in. The guide is counted only
                    // here, so one that is broken off is due again next time.
                    after(3, [this] {
                        guides().countPlay();
                        setGameState(State::Entering);
                        startGame();
                    });
                });
            });
        });
    });
}

void PenguinGame::showHandGuideTap(Vec2 target, Callback done) {
    GAFWrapper* hand = addAnimation(*_gameLayer, tapHandAnimation, _bigFoot->getPosition(), 99);
    // The hand travels 600 points a second: a target 300 away takes half a second.
    const float seconds = hand->getPosition().distanceTo(target) / 600;
    hand->setName("hand");
    // The callback runs when the tap has been played, so the big foot sets out at the same moment
    // as the hand starts its swipe to the target.
    hand->playSequence("tap", false, [hand, target, seconds, done = std::move(done)](auto*, const std::string&) {
        done();
        hand->playSequence("swipe", true);
        hand->run(sequence(moveTo(seconds, target), delayFor(0.2f), removeSelf()));
    });
}
