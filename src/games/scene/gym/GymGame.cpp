/*
 * Runs two linked state machines: setGameState drives what is asked and heard, and setPace drives
 * how Zumbo moves. A round goes from question to waiting, then to checking when a cloud is tapped.
 * A wrong tap leads back to waiting; a right one adds a tick and leads to the next question, or to
 * celebrate and ending once the ticks are full. The pace is worked out from the ticks, so it keeps
 * no count of its own. Voices and animations call back to move both machines on.
 */
#include "games/scene/gym/GymGame.h"

#include <fmt/format.h>

#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/scene/gym/LetterCloud.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using gym::assets;
using State = GymGame::State;
using Pace = GymGame::Pace;

namespace {

/// From the middle of the window.
constexpr Vec2 cloudPlaces[] = {{-372, 198}, {-72, 238}, {228, 218}};
// Matched by index with cloudPlaces, so the two lists must stay equally long.
constexpr float cloudAngles[] = {-18, 0, 18};
/// So small that the tilted clouds stand apart.
constexpr float cloudScale = 0.8f;
// Shared by Zumbo and the treadmill, which keeps the one on the other.
constexpr Vec2 zumboAt{-400, -120};
constexpr Vec2 ticksAt{350, -120};
constexpr Vec2 endingAt{0, -230};
constexpr Size defaultBox{145, 145};
// Seconds without an answer before the question state is entered again.
constexpr float remindAfter = 12;

/// The moves between two paces, in order; none where Zumbo changes at once.
std::vector<std::string> movesBetween(Pace from, Pace to) {
    // changePace plays at most two moves, so no list may be longer. From fall to jog, for example,
    // Zumbo plays "rejoin" and then "tojog", while from walk to run the list is empty and the new
    // pace starts at once.
    switch (from) {
        case Pace::fadeIn: return {"turning on"};
        case Pace::fall: {
            if (to == Pace::walk) return {"rejoin", "towalk"};
            if (to == Pace::jog) return {"rejoin", "tojog"};
            if (to == Pace::run) return {"rejoin", "torun"};
            return {"rejoin"};
        }
        case Pace::walk: return to == Pace::jog ? std::vector<std::string>{"walkjog"} : std::vector<std::string>{};
        case Pace::jog: return to == Pace::run ? std::vector<std::string>{"jogrun"} : std::vector<std::string>{};
        default: return {};
    }
}

// Takes the picture's size from its comparison values, with the width under the key "weight". If
// the picture is missing or either side is below 1, the whole default box is used, not just the
// one side.
Size boxOf(const GameSetup& setup, const DataAdapter& answer) {
    const math::ImageRef image = findImage(setup.images, answer.id);
    const int width = image ? image->getComparisonValue("weight") : -1;
    const int height = image ? image->getComparisonValue("height") : -1;
    if (width < 1 || height < 1) return defaultBox;
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

GymGame::Question GymGame::readQuestion(const GameSetup& setup, const Json& entry) {
    const DataAdapter right = setup.needItem(entry.getRawString("", "correctAnswer"));
    Items others;
    for (const Json& answer : needArray(entry, "answers", 2)) {
        others.push_back(setup.needItem(answer.getRawString("", "image")));
    }
    Question question{makeGate({}, right, others, readTrueOnlyMode(entry, "show_image", true)), {}};
    // Keyed by the answer's id and not by its place, because nextQuestion shuffles the answers.
    for (const DataAdapter& answer : question.gate.answers) question.boxes[answer.id] = boxOf(setup, answer);
    return question;
}

GymGame::GymGame(const GameSetup& setup)
    : _questions(Rounds<Question>::read(setup.config, "games",
                                        [&setup](const Json& entry) { return readQuestion(setup, entry); })),
      _ticks(kit::readInt(setup.config, 0, "number")),
      _readAnswer(readTrueOnlyMode(setup.config, "read_answer")),
      _gate(assets.sound("gym_correct"), AnswerSound::numbered(assets.sound("gym_wrong{}"), 1, 2)) {
    math::requireSetup(_ticks >= 0, "\"number\" cannot be below 0");
    // Without an instruction the string stays empty, and the intro plays the game's own sound.
    if (!setup.config["instruction"].isNull()) {
        _instruction = setup.needItem(setup.config.getRawString("", "instruction")).audio;
    }
    setContentSize(visibleSize());
    buildScene();
}

void GymGame::buildScene() {
    const Vec2 middle = visibleSize().center();
    coverScreen(*addPicture(*this, assets.picture("bg"), middle));
    _gameLayer = add<Node>();
    _endingLayer = add<Node>();
    _endingLayer->setName("ending");
    _endingLayer->setVisible(false);

    for (std::size_t i = 0; i < std::size(cloudPlaces); ++i) {
        // A cloud reports its index, which is also the index of its answer in the current
        // question.
        auto* cloud = _gameLayer->add<LetterCloud>([this, i] { onSelectLetter(std::to_string(i)); });
        cloud->setName(fmt::format("cloud_{}", i));
        cloud->setPosition(middle + cloudPlaces[i]);
        cloud->setRotation(cloudAngles[i]);
        cloud->setScale(cloudScale);
        _clouds.push_back(cloud);
    }
    _zumbo = addAnimation(*_gameLayer, assets.animation("gym_zumbo"), middle + zumboAt);
    _treadmill = addAnimation(*_gameLayer, assets.animation("gym_treadmill"), middle + zumboAt);
    _zumbo->setName("zumbo");
    _treadmill->setName("treadmill");
    _zumbo->setScale(0.8f);
    _treadmill->setScale(0.8f);
    _ending = addAnimation(*_endingLayer, assets.animation("gym_ending"), middle + endingAt);
    _ending->setName("ending_animation");
    _ending->setScale(0.84f);

    _speaker = _gameLayer->add<SpeakerButton>();
    _speaker->setZ(100);
    _speaker->onClick([this] { onClickedSpeaker(); });
    // The idle time may run out in another state, so the question is repeated only while an answer
    // is awaited.
    _reminder = add<IdleReminder>(remindAfter, remindAfter, [this] {
        if (getGameState() == State::waiting) setGameState(State::question);
    });
}

void GymGame::onEnter() {
    TWGameBase::onEnter();
    _enter.after(1.5f, [this] { startGame(); });
}

void GymGame::startGame() {
    playMusic(assets.sound("gym_bgm"));
    playSound(assets.sound("gym_jog"));
    _zumbo->reset();
    // setPace drops a call for the pace already held, so another one is put here first to make
    // sure that fadeIn starts.
    _pace = Pace::fadeOut;
    setPace(Pace::fadeIn);
    emptyClouds();
    // Ticks of an earlier start are taken away, so that the count begins from none.
    if (_tickGroup) _tickGroup->removeFromParent();
    _tickGroup = _gameLayer->add<TickGroup>();
    _tickGroup->setName("ticks");
    _tickGroup->setPosition(visibleSize().center() + ticksAt);
    _tickGroup->setScale(0.7f);
    _tickGroup->setNumber(_ticks);
    setGameState(State::intro);
}

void GymGame::emptyClouds() {
    for (LetterCloud* cloud : _clouds) {
        // Clears both kinds of content, whichever the last question used.
        cloud->setLetter("", false);
        cloud->getImage()->setOpacity(0);
    }
}

void GymGame::nextQuestion() {
    // The questions are asked over again until the ticks are full.
    if (_current) _questions.advanceRound();
    Question& question = _questions.current();
    // Reorders the stored question itself. From here until the next question, the answer at i
    // belongs to cloud i, and onSelectLetter and nextMove rely on that.
    shuffleList(question.gate.answers);
    _current = &question;
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
        LetterCloud& cloud = *_clouds[i];
        const DataAdapter& answer = question.gate.answers[i];
        // The clouds are used again for each question, so one kind of content is hidden and the
        // other made opaque; onSelectLetter has faded both out on the clouds that were not tapped.
        if (question.gate.showPictures) {
            cloud.getLabel()->setOpacity(0);
            cloud.setImage(answer, question.boxes.at(answer.id), true);
            cloud.getImage()->setOpacity(255);
        } else {
            cloud.getImage()->setOpacity(0);
            cloud.setLetter(answer.text, true);
            cloud.getLabel()->setOpacity(255);
        }
        cloud.setVisible(true);
    }
    if (!question.gate.showPictures) {
        std::vector<Label*> words;
        for (LetterCloud* cloud : _clouds) words.push_back(cloud->getLabel());
        shareOneSize(words);
    }
    setGameState(State::question);
}

void GymGame::setGameState(State state) {
    // Entering the state already held does nothing, so its voices and callbacks are not started
    // twice.
    if (state == _state) return;
    _state = state;
    _gameLayer->setVisible(state != State::ending);
    _endingLayer->setVisible(state == State::ending);
    // Waiting is the one state that takes answers. The gate is opened on each entry, also after a
    // wrong answer, and the idle time starts afresh; leaving it stops the reminder.
    setWaitingForChild(state == State::waiting);
    if (state == State::waiting) {
        _gate.open();
        _reminder->restart();
    } else {
        _reminder->stop();
    }

    switch (state) {
        case State::intro:
            return speak({_instruction.empty() ? assets.sound("intro") : _instruction}, *this,
                         [this] { nextQuestion(); });
        case State::question: {
            std::vector<std::string> voices;
            // Reading the answer comes before a replay of the instruction, so with _readAnswer set
            // a tap on the speaker repeats the answer. If neither applies, the list stays empty.
            if (_readAnswer) {
                voices = {assets.sound("tap on"), _current->gate.right.audio};
            } else if (_speakerReplay) {
                voices = {_instruction};
            }
            _speaker->setTouchEnabled(false);
            return speak(voices, *this, [this] {
                // Cleared before waiting starts, because onClickedSpeaker ignores taps while it is
                // set.
                _speakerReplay = false;
                _speaker->setTouchEnabled(true);
                setGameState(State::waiting);
            });
        }
        case State::celebrate:
            // Zumbo fades out at once from a steady pace, but plays "rejoin" first if he is still
            // down from a fall.
            changePace(_pace, Pace::fadeOut);
            return speak({assets.sound("i_feel_so_good")}, *this, [this] {
                emptyClouds();
                setGameState(State::ending);
            });
        case State::ending:
            after(0.1f, [this] { stopMusic(); });
            playSound(assets.sound("good_job"));
            playSound(assets.sound("ending"));
            _ending->reset();
            // The penguin with its medal stands where the celebration's stands: it goes before that comes.
            _ending->play(false, [this] {
                after(1.5f, [this] {
                    _endingLayer->setVisible(false);
                    onFinishGame();
                });
            });
            return;
        // Waiting was set up above, and checking goes on in onSelectLetter's callbacks.
        default: return;
    }
}

void GymGame::onSelectLetter(const std::string& cloudIndex) {
    if (getGameState() != State::waiting) return;
    const std::size_t tapped = std::stoul(cloudIndex);
    const GateQuestion& gate = _current->gate;
    const bool right = gate.isRight(gate.answers[tapped]);
    const QuestionGate::Verdict verdict = _gate.judge(right, assets.sound(fmt::format("gym_cheer{}", randomInt(1, 3))));
    if (verdict == QuestionGate::Verdict::ignored) return;
    // Set before the animations start, so that a second tap is turned away by the check at the
    // top.
    setGameState(State::checking);

    if (!right) {
        // Set directly, because a fall cuts into the pace without a move between. If Zumbo has not
        // got up from the last fall, this does nothing, and the answer is still marked on the
        // cloud.
        setPace(Pace::fall);
        return _clouds[tapped]->playAnimation(false, [this] { setGameState(State::waiting); });
    }
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
        if (i == tapped) continue;
        // Label and image are both faded, which saves asking which of them this question shows.
        _clouds[i]->getLabel()->run(fadeOut(0.15f));
        _clouds[i]->getImage()->run(fadeOut(0.15f));
    }
    // Added before the animation, so that the callback's check for a full group counts this answer
    // too.
    _tickGroup->pushTick();
    _clouds[tapped]->playAnimation(true, [this] {
        if (_tickGroup->isFull()) return setGameState(State::celebrate);
        followTicks();
        nextQuestion();
    });
}

void GymGame::onClickedSpeaker() {
    if (_speakerReplay || getGameState() != State::waiting) return;
    _speakerReplay = true;
    setGameState(State::question);
}

// Splits the ticks into thirds, rounded down. With 10 ticks a third is 3, so Zumbo walks up to 2,
// jogs from 3 and runs from 6. With fewer than 3 ticks a third is 0, and he runs from the start.
void GymGame::followTicks() {
    const int third = _tickGroup->getNumberOfTicks() / 3;
    const int lit = _tickGroup->getTickCount();
    changePace(_pace, lit >= 2 * third ? Pace::run : lit >= third ? Pace::jog : Pace::walk);
}

// Plays the moves between two paces and then settles in the new one. Until the last move ends,
// _pace and the sound of the steps remain those of the old pace. The list and the target are
// captured by value, since the callbacks run after this call has returned.
void GymGame::changePace(Pace from, Pace to) {
    if (from == to) return;
    std::vector<std::string> moves = movesBetween(from, to);
    if (moves.empty()) return setPace(to);
    const std::string first = moves.front();
    _zumbo->playSequence(first, false, [this, moves, to] {
        if (moves.size() < 2) return setPace(to);
        _zumbo->playSequence(moves[1], false, [this, to] { setPace(to); });
    });
}

void GymGame::setPace(Pace pace) {
    if (pace == _pace) return;
    _pace = pace;
    // The steps loop belongs to the pace being left; fadeIn, fall and fadeOut start no new one.
    if (_steps) _steps->removeFromParent();
    _steps = nullptr;
    // One name serves the treadmill, Zumbo and the sound, as in "walk" and "gym_walk", so a new
    // steady pace needs all three. The treadmill's sequence is set only here, so a fall leaves it
    // as it was.
    const auto keepPace = [this](const std::string& name) {
        _treadmill->playSequence(name, true);
        _zumbo->playSequence(name, true);
        _steps = add<LoopedSound>(assets.sound("gym_" + name));
    };
    switch (pace) {
        case Pace::fadeIn: return _zumbo->playSequence("fade_in", false, [this] { changePace(_pace, Pace::walk); });
        case Pace::fall:
            playSound(assets.sound("gym_fall"));
            // Once the fall is over, the ticks decide which pace he gets back to; the clouds may
            // be taking answers again by then.
            return _zumbo->playSequence("fall", false, [this] { followTicks(); });
        case Pace::walk: return keepPace("walk");
        case Pace::jog: return keepPace("jog");
        case Pace::run: return keepPace("run");
        case Pace::fadeOut: return _zumbo->playSequence("fade_out");
    }
}

// Gives the tap on the cloud whose index holds the right answer, and nothing while no answer is
// awaited.
std::optional<Move> GymGame::nextMove() const {
    if (!isWaitingForChild() || !_current) return std::nullopt;
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
        if (_current->gate.isRight(_current->gate.answers[i])) {
            return Move::tapAt(_clouds[i]->getButton()->getWorldBox().center());
        }
    }
    return std::nullopt;
}
