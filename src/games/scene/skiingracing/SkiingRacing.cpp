/*
 * Runs a ski race against two rivals in which the child's racer passes each gate by answering its
 * question. onChoose hands the three skiers their lanes, lineUp brings them to the start, and
 * startRace sets the steps going. From then on approachGate, showAnswers, onAnswer and runOn
 * follow one another for each gate, while step moves the skiers, the course and the map on every
 * tick. A skier's distance is the truth that figures, markers and crossings are worked out from,
 * and _stopAt, when set, is where step must halt the racer.
 */
#include "games/scene/skiingracing/SkiingRacing.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/media/BackgroundNode.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Texture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/scene/skiingracing/SkiingRacing_Race.h"
#include "quiz/content/widgets/BlockText.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr AssetFolder assets{"skiingracing"};

/// The lanes of the two rivals and of the racer, above the window's foot.
constexpr float laneHeights[] = {590, 430, 250};
constexpr std::size_t racerLane = 2;
/// The racer stands so far left of the window's middle while the course runs past.
constexpr float racerFromMiddle = -312;
/// The racer comes to each gate's stop from this far, eased in and out at the first.
constexpr float approach = 2498;
constexpr float firstStop = approach;
// The stops lie 2728 apart: at 2498, 5226 and 7954 for three gates. Around the first, the obstacle
// stands at 1898 and the gate's picture at 2668, so the racer halts in front of the gate and jumps
// well before it.
constexpr float gateStep = approach + 230;
constexpr float obstacleBeforeStop = 600;
constexpr float gateBeyondStop = 170;
constexpr float finishBeyondLastStop = 1600;
/// A skier jumps an obstacle this far before it, and has crossed the line this far after it.
constexpr float takeOff = 60;
constexpr float crossedBeyond = 100;
// The racer does not halt on the line: with three gates it counts as crossed at 9654 and comes to
// rest at 10004, slowing over these 350.
constexpr float runOut = 350;
constexpr float startSpeed = 350;
constexpr float raceSpeed = 550;
// Listed in the order of the rivals' lanes. The rivals do not halt at gates, so they gain on a
// racer that waits for an answer, though they are slower than it on the move.
constexpr float rivalStartSpeeds[] = {330, 300};
constexpr float rivalRaceSpeeds[] = {470, 420};
constexpr float catchUpFactor = 3.5f;
constexpr float offScreen = -100;
constexpr float remindEvery = 7;
constexpr float mapLength = 540;
/// The answers stand 200 apart, down from 500; each picture is 0.85 of its button's height.
constexpr float answersFromMiddle = 262;
/// Between the race map's end and the lowest answer.
constexpr float mapGap = 10;
constexpr float firstAnswerHeight = 500;
constexpr float answerPitch = 200;
constexpr float pictureShare = 0.85f;
constexpr float glideIn = 2;
constexpr float racerScale = 0.8f;

/// The animation of that name in a racer's choice.
GAFWrapper* partOf(Node& choice, std::string_view name) {
    // The cast is unchecked, so the name must be that of an animation, as "bg_gaf" and "character"
    // are; "text" is a label and is fetched by other means.
    return static_cast<GAFWrapper*>(choice.find(name));
}

/// A gate's question: the answers that are listed, one to three, in a random order; each with the right one's picture
/// is right.
GateQuestion readGate(const GameSetup& setup, const Json& entry) {
    const DataAdapter right = setup.needItem(entry.getRawString("", "correctAnswer"));
    const std::string voice = setup.needItem(entry.getRawString("", "question")).audio;
    Items answers = setup.needItems(entry["answers"], 1);
    math::requireSetup(std::ssize(answers) <= gateAnswerCount,
                       fmt::format("a gate shows {} answers at most", gateAnswerCount));
    math::requireSetup(
        std::ranges::any_of(answers, [&](const DataAdapter& answer) { return answer.path == right.path; }),
        fmt::format("the answers of \"{}\" do not hold it", right.id));
    requirePictures(answers);
    // Shuffled once, as the game is built; the buttons later follow this order from top to bottom.
    shuffleList(answers);
    return GateQuestion{voice, right, std::move(answers), true};
}

}  // namespace

SkiingRacing::SkiingRacing(const GameSetup& setup)
    : _questions(Rounds<GateQuestion>::read(setup.config, "games",
                                            [&setup](const Json& entry) { return readGate(setup, entry); })),
      _gate(assets.sound("correct"), assets.sound("wrong")) {
    setContentSize(visibleSize());
    buildScene();
}

float SkiingRacing::stopAt(std::size_t gate) const {
    return firstStop + gateStep * static_cast<float>(gate);
}

float SkiingRacing::obstacleAt(std::size_t gate) const {
    return stopAt(gate) - obstacleBeforeStop;
}

float SkiingRacing::finishLine() const {
    // Counted from the last gate, so there has to be at least one question.
    return stopAt(_questions.getCount() - 1) + finishBeyondLastStop;
}

float SkiingRacing::screenXOf(float distance) const {
    // Distances are the course's own x positions, and step slides the course left as the racer
    // advances. At the start, distance 0 lies 312 left of the window's middle.
    return _course->getX() + distance;
}

void SkiingRacing::buildScene() {
    const Size window = visibleSize();
    _scenery = BackgroundNode::createBackground(assets.picture("bg"), 1);
    _scenery->setSpeedScale(0);
    addChild(_scenery, 0);

    _course = add<Node>();
    _course->setZ(10);
    _course->setX(window.width / 2 + racerFromMiddle);
    for (std::size_t gate = 0; gate < _questions.getCount(); ++gate) {
        // Each gate's pictures stand in its own stretch, in the course's measures.
        auto* stretch = _course->add<SkiingRacing_Race>();
        stretch->setName(fmt::format("gate_{}", gate));
        const std::string obstacle = assets.picture(fmt::format("bin {}", randomInt(1, 3)));
        for (const float lane : laneHeights) {
            ImageView* bin = addPicture(*stretch, obstacle, {obstacleAt(gate), lane - 70}, 3);
            bin->setAnchorPoint(anchor::bottom);
        }
        ImageView* banner = addPicture(*stretch, assets.picture("gate"), {stopAt(gate) + gateBeyondStop, 140}, 1);
        banner->setAnchorPoint(anchor::bottom);
    }
    auto* last = _course->add<SkiingRacing_Race>();
    last->setName("gate_finish");
    ImageView* finish = addPicture(*last, assets.picture("finish"), {finishLine(), 140}, 1);
    finish->setAnchorPoint(anchor::bottom);
    finish->setName("bg_finish");

    // An empty node that carries the timed run to the first gate, so that runOn can stop that run
    // without touching the actions on the racer's figure.
    _pace = add<Node>();
    _speaker = add<SpeakerButton>(SpeakerButton::Replay::heardOut);
    _speaker->setZ(1001);
    _speaker->setVisible(false);
    _reminder = add<IdleReminder>(remindEvery, remindEvery, [this] {
        if (_gate.isOpen()) playSound(_questions.current().right.audio);
    });

    _panel = add<Node>();
    _panel->setZ(2000);
    coverScreen(*addPicture(*_panel, assets.picture("select_bg"), window.center()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* choice = _panel->add<Layout>(Size{260, 360});
        choice->setName(std::string(names[i]));
        choice->setAnchorPoint(anchor::center);
        // The three cards stand 300 apart, the second in the middle: at -300, 0 and 300.
        choice->setPosition(window.center() + Vec2{(static_cast<float>(i) - 1) * 300, -30});
        choice->onClick([this, i] { onChoose(i); });
        const Vec2 middle = choice->getContentSize().center();
        addAnimation(*choice, assets.animation(fmt::format("Rc_selbg_{}", names[i])), middle, 1)->setName("bg_gaf");
        GAFWrapper* figure = addAnimation(*choice, assets.animation(fmt::format("Rc_{}", names[i])), middle, 2);
        figure->setName("character");
        figure->setScale(0.1f);
        // A racer is lettered with its own name, which takes a capital: "Nat", "Dan" or "Finn".
        Label* label = addLabel(*choice, math::text::capitalized(std::string(names[i])), 60, middle - Vec2{0, 120}, 3);
        label->setName("text");
        label->setVisible(false);
        _choices.push_back(choice);
    }
}

void SkiingRacing::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("start_music"));
    showChoice();
}

void SkiingRacing::showChoice() {
    speak({assets.sound("choose_your_character")}, *this);
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        Layout* choice = _choices[i];
        // The cards appear at 0.3, 0.8 and 1.3 seconds. The guard drops the call if the card is
        // gone by then.
        after(0.5f * i + 0.3f, whileAlive(*choice, [](Layout& choice) {
                  playSound(assets.sound("choose"));
                  partOf(choice, "bg_gaf")->playSequence("fade_in");
                  GAFWrapper* figure = partOf(choice, "character");
                  figure->run(scaleTo(0.1f, 1));
                  figure->playSequence("fade_in");
              }));
    }
    after(3.8f, [this] {
        for (Layout* choice : _choices) {
            GAFWrapper* back = partOf(*choice, "bg_gaf");
            back->playSequence("gcd", false, whileAlive(*choice, [](Layout& choice) {
                                   partOf(choice, "bg_gaf")->playSequence("idle", true);
                                   Node* label = choice.need("text");
                                   label->setVisible(true);
                                   // The name starts 120 below the card's middle and rises by 250,
                                   // to rest 130 above it.
                                   label->run(easeOut(moveBy(0.2f, {0, 250}), 2));
                               }));
        }
        after(0.8f, [this] {
            // The cards can be clicked from the moment they are built; this flag makes onChoose
            // ignore taps until the introduction is over, 4.6 seconds in.
            _choosing = true;
            setWaitingForChild(true);
        });
    });
}

void SkiingRacing::onChoose(std::size_t chosen) {
    if (!_choosing) return;
    _choosing = false;
    _chosen = chosen;
    setWaitingForChild(false);
    playSound(assets.sound("selected"));
    for (std::size_t i = 0; i < _choices.size(); ++i) {
        Layout& choice = *_choices[i];
        GAFWrapper* back = partOf(choice, "bg_gaf");
        GAFWrapper* figure = partOf(choice, "character");
        if (i == chosen) {
            back->playSequence("select", false, [back] { back->playSequence("select_idle"); });
            // lineUp needs the skiers that are made further down, so it waits for the end of this
            // animation instead of being called here.
            figure->playSequence("select", false, [this] { lineUp(); });
            continue;
        }
        back->playSequence("fade_out");
        back->run(fadeOut(0.2f));
        figure->run(sequence(spawn(rotateTo(0.4f, 360), scaleTo(0.4f, 0.1f)), hideSelf()));
    }
    // The racer runs in the lowest lane; the rivals keep their order.
    std::size_t lane = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The lane counter moves on only for a rival, which is why its height is read at lane - 1.
        // If the second card is chosen, the first skier becomes rival 0 at 590, the second the
        // racer at 250, and the third rival 1 at 430.
        Skier& skier = i == chosen ? _racer : _rivals[lane++];
        skier.name = names[i];
        const float height = laneHeights[i == chosen ? racerLane : lane - 1];
        skier.figure = addAnimation(*_course, assets.animation(fmt::format("Rc_{}", names[i])), {0, height}, 20);
        skier.figure->setName(skier.name);
        skier.figure->setScale(racerScale);
        skier.figure->setVisible(false);
    }
}

void SkiingRacing::lineUp() {
    speak({assets.sound("characters_in_race")}, *this);
    _panel->run(sequence(easeInOut(moveBy(glideIn, {-getWidth(), 0}), 2), removeSelf()));
    // The chosen skier glides from its card to its lane as the panel leaves.
    GAFWrapper* chosen = partOf(*_choices[_chosen], "character");
    const Vec2 lane = _racer.figure->getPosition();
    // The card and the course have different origins, so the card's place is turned into the
    // course's measures; the racer then takes over exactly where the card's figure vanishes.
    _racer.figure->setPosition(_course->toLocal(chosen->getWorldPosition()));
    _racer.figure->setScale(chosen->getScale());
    _racer.figure->setVisible(true);
    chosen->setVisible(false);
    _racer.figure->run(
        sequence(spawn(moveTo(glideIn, lane), scaleTo(glideIn, racerScale)), call([this] { stand(_racer); })));
    for (Skier& rival : _rivals) {
        // The rivals wait 400 behind the start and slide in during the third second. The slide
        // moves only the figure, so distance is set to 0 afterwards; step will place the figure by
        // it.
        rival.distance = -400;
        rival.figure->setX(rival.distance);
        rival.figure->setVisible(true);
        rival.figure->playSequence("run", true);
        rival.figure->run(sequence(delayFor(2), moveBy(1, {400, 0}), call([this, &rival] {
                                       rival.distance = 0;
                                       stand(rival);
                                   })));
    }
    // The glides are over after 3 seconds, and the race must not start sooner, as step and the
    // glides would both set the figures' positions.
    after(5, [this] { startRace(); });
}

void SkiingRacing::stand(Skier& skier) {
    GAFWrapper* figure = skier.figure;
    figure->playSequence("stop", false, [figure] { figure->playSequence("stop_idle", true); });
}

void SkiingRacing::startRace() {
    playMusic(assets.sound("music_bg"));
    for (std::size_t i = 0; i < _rivals.size(); ++i) {
        _rivals[i].speed = rivalStartSpeeds[i];
        playThenLoop(*_rivals[i].figure, "start", "run_barry_run");
    }
    _racer.speed = startSpeed;
    playThenLoop(*_racer.figure, "start", "run_barry_run");
    _racing = true;

    const Size window = visibleSize();
    _map = add<SkiingRacing_Map>();
    _map->setZ(1000);
    const ImageView* track = addPicture(*_map, assets.picture("map"), {});
    // The map keeps to the middle of the window, or left of it so far that the lowest answer of a gate, which comes
    // down to its height, leaves its finish in sight.
    const TextureRef button = textures::get(assets.picture("button"));
    const float answersLeft = window.width / 2 + answersFromMiddle - (button ? button->getSize().width / 2 : 0);
    // In a window 1280 wide with a button 300 wide, the answers' left edge is at 640 + 262 - 150 =
    // 752. A track 600 wide then gets its middle at 752 - 10 - 300 = 442 instead of 640.
    _map->setPosition({std::min(window.width / 2, answersLeft - mapGap - track->getWidth() / 2), 30});
    addAnimation(*_map, assets.animation("Rc_point"), {-mapLength / 2, 0}, 2)->playSequence("blue");
    addAnimation(*_map, assets.animation("Rc_point"), {mapLength / 2, 0}, 2)->playSequence("red");
    // The order of the markers has to match the list in step, which moves them by index.
    for (const Skier* skier : {&_rivals[0], &_rivals[1], &_racer}) {
        _markers.push_back(addPicture(*_map, assets.picture("marker_" + skier->name), {-mapLength / 2, 0}, 10));
    }
    _race.everyStep([this](float seconds) { step(seconds); });
    approachGate();
}

void SkiingRacing::approachGate() {
    if (_questions.getIndex() > 0) {
        // For a later gate it is enough to name the stop: step carries the racer there at its
        // speed, 2728 at 550 a second in about 5 seconds.
        _stopAt = stopAt(_questions.getIndex());
    } else {
        // From the start the racer sets off slowly and slows again before the first gate.
        const float from = _racer.distance;
        const float to = stopAt(0);
        // This run writes the distance itself and leaves _stopAt empty, so step does not move the
        // racer as well. It takes 2498 / 350, about 7 seconds, and needs the speed that startRace
        // has set.
        _pace->run(sequence(
            easeInOut(
                customAction(
                    (to - from) / _racer.speed,
                    [this, from, to](Node&) {
                        return Motion{[this, from, to](float t) { _racer.distance = from + (to - from) * t; }, {}};
                    }),
                1.3f),
            call([this] { stand(_racer); })));
    }
    // The answers come while the racer is still on its way. If the child answers before the stop,
    // runOn replaces the target and the racer passes the gate without halting.
    _answersIn.after(_questions.getIndex() == 0 ? 3 : 1, [this] { showAnswers(); });
}

void SkiingRacing::showAnswers() {
    const GateQuestion& question = _questions.current();
    const Size window = visibleSize();
    _gate.ask({question.voice, question.right.audio}, *this);
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        const DataAdapter& answer = question.answers[i];
        auto* button = add<Button>(assets.picture("button"));
        button->setZ(1002);
        button->setName(answerName(std::to_string(i)));
        // The heights are 500, 300 and 100, one for each of up to three answers.
        button->setPosition(
            {window.width / 2 + answersFromMiddle, firstAnswerHeight - answerPitch * static_cast<float>(i)});
        const Size box = button->getContentSize();
        ImageView* picture = addPicture(*button, answer.path, box.center(), 1);
        fitInto(*picture, {box.width, box.height * pictureShare});
        const bool right = question.isRight(answer);
        button->onClick([this, button, right] { onAnswer(*button, right); });
        button->setScale(0);
        button->run(sequence(delayFor(0.15f * i), call([] { playSound(assets.sound("pop")); }), scaleTo(0.3f, 1)));
        _answers.push_back(button);
    }
    // The speaker says the question alone; the answer's word is heard only as the answers come and as a reminder.
    _speaker->setVoices({question.voice});
    _speaker->setVisible(true);
    _gate.open();
    _reminder->restart();
    // The third button has finished growing after 0.6 seconds. The gate is asked again at that
    // moment, because a tap counts from the start and may have settled the question already.
    after(0.6f, [this] { setWaitingForChild(_gate.isOpen()); });
}

void SkiingRacing::onAnswer(Button& button, bool right) {
    const QuestionGate::Verdict verdict = _gate.judge(right);
    if (verdict == QuestionGate::Verdict::ignored) return;
    // Ends the button's entrance or an earlier bounce, so that two actions do not pull at its
    // scale; the bounce below brings it to 1 from any size.
    button.stopAllActions();
    const Action bounce = sequence(easeBounceOut(scaleTo(0.2f, 1.5f)), scaleTo(0.2f, 1));
    if (!right) {
        _reminder->restart();
        button.setPicture(assets.picture("button_wrong"));
        button.run(sequence(bounce, call([&button] { button.setPicture(assets.picture("button")); })));
        return;
    }
    setWaitingForChild(false);
    _reminder->stop();
    // The buttons stay on screen for the 0.4 seconds of the bounce and must not take another tap
    // in that time.
    for (Button* each : _answers) each->setTouchEnabled(false);
    playOnce(*this, assets.animation("effect"), button.getPosition(), 1003);
    button.run(sequence(bounce, call([this] {
                            removeAllAnswerBtns();
                            runOn();
                        })));
}

void SkiingRacing::runOn() {
    // A run to the first gate that is still under way would go on writing the distance while step
    // moves the racer too.
    _pace->stopAllActions();
    if (_questions.getIndex() == 0) {
        _racer.speed = raceSpeed;
        for (std::size_t i = 0; i < _rivals.size(); ++i) {
            // A rival may have crossed the line while the child was thinking; its speed has to
            // stay 0.
            if (!_rivals[i].finished) _rivals[i].speed = rivalRaceSpeeds[i];
        }
    }
    _racer.figure->playSequence("run_barry_run", true);
    if (_questions.advance()) return approachGate();
    // No gate is left, so the last target lies beyond the line, and reaching it lets the race end.
    _stopAt = finishLine() + crossedBeyond + runOut;
}

void SkiingRacing::moveSkier(Skier& skier, float seconds) {
    skier.distance += skier.speed * seconds;
    // Each obstacle is jumped once, as the counter moves on at take-off: the first at 1898 - 60 =
    // 1838. With seconds at 0 the call moves nothing and only checks for jumps and the crossing,
    // which is how step uses it for the racer.
    if (skier.nextObstacle < _questions.getCount() && skier.distance >= obstacleAt(skier.nextObstacle) - takeOff) {
        ++skier.nextObstacle;
        playThenLoop(*skier.figure, "jump", "run_barry_run");
        if (&skier == &_racer) playSound(assets.sound("jump"));
    }
    if (!skier.finished && skier.distance >= finishLine() + crossedBeyond) cross(skier);
}

void SkiingRacing::cross(Skier& skier) {
    skier.finished = true;
    // The order of crossing is the order on the podium. A rival halts right here, while the racer
    // runs on to its last stop.
    _places.push_back(skier.name);
    if (&skier != &_racer) {
        skier.speed = 0;
        stand(skier);
        return;
    }
    // Rivals left far behind come on quickly.
    for (Skier& rival : _rivals) {
        // Reached only when the racer crosses. A rival out of sight on the left goes from 470 to
        // 1645 a second, which shortens the wait for the end; step gives it its own speed back
        // once it is in view.
        if (!rival.finished && screenXOf(rival.distance) < offScreen) {
            rival.catchingUp = true;
            rival.speed *= catchUpFactor;
        }
    }
}

void SkiingRacing::step(float seconds) {
    if (!_racing) return;
    // On the way to the first gate the distance is changed from outside this method, so jumps have
    // to be looked for even without a target.
    moveSkier(_racer, 0);
    if (_stopAt) {
        // In the run-out the speed shrinks with the way that is left: from 550 at 350 to 275 at
        // 175. The floor of 0.3, here 165, makes sure that the racer arrives instead of creeping
        // ever more slowly.
        const float left = *_stopAt - _racer.distance;
        // After the line the racer slows down.
        const float speed =
            _racer.finished ? std::max(0.3f * _racer.speed, _racer.speed * left / runOut) : _racer.speed;
        moveSkier(_racer, 0);
        // The last step is cut to what is left, so the racer does not slide past its stop.
        _racer.distance += std::min(left, speed * seconds);
        moveSkier(_racer, 0);
        if (_racer.distance >= *_stopAt) {
            _stopAt.reset();
            stand(_racer);
        }
    }
    // The scenery's speed is taken from the way really covered, so it fits both the timed run and
    // the steps; the lower bound avoids a division by zero.
    _scenery->setSpeedScale((_racer.distance - _shownDistance) / std::max(seconds, 1e-4f));
    _shownDistance = _racer.distance;
    // The course goes back as far as the racer's figure goes forward, which keeps the figure at
    // one place in the window. It is set before the rivals are tested against the window's edge.
    _course->setX(visibleSize().width / 2 + racerFromMiddle - _racer.distance);

    for (std::size_t i = 0; i < _rivals.size(); ++i) {
        Skier& rival = _rivals[i];
        if (!rival.finished) moveSkier(rival, seconds);
        if (rival.catchingUp && screenXOf(rival.distance) > offScreen) {
            rival.catchingUp = false;
            rival.speed = rivalRaceSpeeds[i];
        }
        rival.figure->setX(rival.distance);
    }
    _racer.figure->setX(_racer.distance);

    const Skier* order[] = {&_rivals[0], &_rivals[1], &_racer};
    for (std::size_t i = 0; i < _markers.size(); ++i) {
        // With three gates a full map stands for 9654, so a skier at 4827 has its marker in the
        // middle. The clamp holds the racer's marker at the end during the run-out.
        const float progress = std::clamp(order[i]->distance / (finishLine() + crossedBeyond), 0.f, 1.f);
        _markers[i]->setX(-mapLength / 2 + mapLength * progress);
    }
    // The end waits for all three crossings and for the racer to have come to rest, whichever is
    // later.
    if (_places.size() == names.size() && !_ended && !_stopAt) showEnd();
}

void SkiingRacing::showEnd() {
    _ended = true;
    _racing = false;
    // Step moves markers that belong to the map, so it has to be stopped before the map is removed
    // below.
    _race.cancel();
    TouchShield* veil = TouchShield::addTo(*this, colors::black);
    veil->setOpacity(0);
    // The scene is exchanged when the veil is fully black, half a second in, and is then
    // uncovered.
    veil->run(
        sequence(fadeIn(0.5f), call([this] {
                     stopMusic();
                     playSound(assets.sound("winner"));
                     _map->removeFromParent();
                     _speaker->setVisible(false);
                     const Size window = visibleSize();
                     auto* end = add<Node>();
                     end->setZ(overlayZ + 1);
                     coverScreen(*addPicture(*end, assets.picture("endgame_bg"), window.center()));
                     playOnce(*end, assets.animation("Rc_deco"), window.center() + Vec2{0, 100}, 5);
                     addAnimation(*end, assets.animation("Rc_peffect2"), window.center() + Vec2{0, 60}, 1)->play(true);
                     // Three columns of bubbles, beside the podium and over it, start one after another.
                     const Vec2 bubbles[] = {{-430, 0}, {430, 0}, {0, 150}};
                     for (std::size_t i = 0; i < std::size(bubbles); ++i) {
                         GAFWrapper* effect =
                             addAnimation(*end, assets.animation("Rc_peffect1"), window.center() + bubbles[i], 1);
                         effect->setName(fmt::format("bubble_{}", i + 1));
                         effect->setVisible(false);
                         after(0.5f * static_cast<float>(i + 1), whileAlive(*effect, [](GAFWrapper& bubble) {
                                   bubble.setVisible(true);
                                   bubble.play(true);
                               }));
                     }
                     addPicture(*end, assets.picture("podium"), window.center() - Vec2{0, 200}, 2);
                     // First place stands in the middle, second lower on the left, third lowest on
                     // the right, in the order of _places.
                     const Vec2 places[] = {{0, -22}, {-240, -92}, {240, -132}};
                     for (std::size_t place = 0; place < _places.size(); ++place) {
                         GAFWrapper* skier = addAnimation(*end, assets.animation(fmt::format("Rc_{}", _places[place])),
                                                          window.center() + places[place], 3);
                         skier->setName(fmt::format("place_{}", place + 1));
                         if (place == 0) {
                             playThenLoop(*skier, "win", "win_idle");
                         } else {
                             skier->playSequence("stop_idle", true);
                         }
                         if (place == 2) skier->setFlippedX(true);
                     }
                 }),
                 fadeOut(0.3f)));
    after(4.5f, [this] { onFinishGame(); });
}

void SkiingRacing::removeAllAnswerBtns() {
    // The list is emptied before the buttons go, so no pointer to a removed one stays in it.
    for (Button* each : std::exchange(_answers, {})) each->removeFromParent();
}

void SkiingRacing::showTapGuide(Vec2 position, std::string_view animation) {
    GAFWrapper* hand = addAnimation(*this, animation, position, std::numeric_limits<int>::max() - 1);
    hand->play(true);
    hand->run(sequence(delayFor(1.5f), removeSelf()));
}

void SkiingRacing::cacheGaf() {
    std::vector<std::string> files;
    for (const std::string_view name : names) {
        files.push_back(assets.animation(fmt::format("Rc_selbg_{}", name)));
        files.push_back(assets.animation(fmt::format("Rc_{}", name)));
    }
    for (const char* name : {"effect", "Rc_deco", "Rc_peffect1", "Rc_peffect2"})
        files.push_back(assets.animation(name));
    for (const std::string& file : files) {
        // A file that gives no animation is skipped.
        if (AnimationAsset* asset = AnimationAsset::create(file)) _cached.emplace_back(asset);
    }
}

std::optional<Move> SkiingRacing::nextMove() const {
    if (!isWaitingForChild()) return std::nullopt;
    if (_choosing) return Move::tapAt(_choices.front()->getWorldBox().center());
    const GateQuestion& question = _questions.current();
    for (std::size_t i = 0; i < _answers.size(); ++i) {
        // Button i belongs to answer i, as showAnswers adds them in that order and the list is
        // emptied after each question. A button that still grows or bounces is not offered.
        if (question.isRight(question.answers[i]) && _answers[i]->getActionCount() == 0) {
            return Move::tapAt(_answers[i]->getWorldBox().center());
        }
    }
    return std::nullopt;
}
