/*
 * Runs a listening quiz as a street chase, driven by timed engine actions. The constructor reads
 * and checks the questions and builds the scene; `onEnter` starts a script whose spoken intro
 * leads to the first question. A tap closes the answers: a right one schedules the next question,
 * while a wrong one opens them again once the rubbish has left the screen. `_shown` tells a late
 * callback whether its question is still on, and `_answersEnabled` decides whether a tap counts.
 * When the questions run out, the ending script plays and finishes the game.
 */
#include "games/catching/thief/CatchingThiefGame.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ranges>

#include "core/media/BackgroundNode.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "engine/widgets/Button.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;

namespace {

constexpr int optionsPerQuestion = 3;
// Units per second. The rubbish rolls at this speed too, so the moment it reaches a runner is
// distance divided by speed.
constexpr float streetSpeed = 500;
constexpr float runnersY = 250;
constexpr float trashY = 70;
constexpr float reminderSeconds = 7;
constexpr Size buttonSize{230, 110};
// Layers of the field: buttons, then the burst one above them, then the flying word, then the hand
// over them all.
constexpr int buttonZ = 1;
constexpr int flyingWordZ = 5;
constexpr int handZ = 10;

constexpr AssetFolder assets{"catchingthief"};

/// Whether an option of some question is a word, not a number or a sound.
bool showsWords(const GameSetup& setup) {
    // Looks at the first three options only, since `readQuestion` drops the others.
    for (const Json& entry : needArray(setup.config, "data")) {
        const std::vector<Json> options = entry.getArray();
        for (const Json& option : options | std::views::take(optionsPerQuestion)) {
            const math::ImageRef image = findImage(setup.images, option.getRawString("", "full_text"));
            if (image && image->getComparisonValue("role") == 1) return true;
        }
    }
    return false;
}

}  // namespace

// Turns one config entry into a question. The answer is kept as an item of its own, not as an
// index, so `showQuestion` can shuffle the options freely.
CatchingThiefGame::Question CatchingThiefGame::readQuestion(const GameSetup& setup, const Json& entry) {
    std::vector<Json> options = entry.getArray();
    math::requireSetup(std::ssize(options) >= optionsPerQuestion,
                       fmt::format("each question has {} options", optionsPerQuestion));
    if (std::ssize(options) > optionsPerQuestion) {
        // The street has room for three buttons; the first three are played.
        engine::logWarning("a question has {} options: those after the first {} are left out", options.size(),
                           optionsPerQuestion);
        // The cut comes before the marks are counted, so a question whose only marked option is
        // the fourth fails the check below.
        options.resize(optionsPerQuestion);
    }
    Question question;
    int marked = 0;
    for (const Json& option : options) {
        const std::string id = option.getRawString("", "full_text");
        question.options.push_back(setup.needItem(id));
        if (readTrueOnly(option, "is_correct")) {
            ++marked;
            question.answer = question.options.back();
        }
    }
    math::requireSetup(marked == 1, "each question marks one option, and only one, with \"is_correct\"");
    // Compares each pair once: 0-1, 0-2, 1-2. The texts must differ because `onTapped` judges a
    // tap by its text, and the buttons are named by it.
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        for (std::size_t j = i + 1; j < question.options.size(); ++j) {
            math::requireSetup(question.options[i].text != question.options[j].text,
                               fmt::format("two options of a question show \"{}\"", question.options[i].text));
        }
    }
    return question;
}

CatchingThiefGame::CatchingThiefGame(const GameSetup& setup)
    : _questions(Rounds<Question>::read(setup.config, "data",
                                        [&setup](const Json& entry) { return readQuestion(setup, entry); })),
      _answers(assets.sound("correct"), assets.sound("wrong")) {
    if (setup.config.has("audio_intro")) _intro = setup.needItem(setup.config.getRawString("", "audio_intro")).audio;
    // Covers both a config without an intro and an intro item that has no audio.
    if (_intro.empty()) {
        _intro = assets.sound(showsWords(setup) ? "Tap on the word that you hear" : "Tap on the sound that you hear");
    }
    setContentSize(visibleSize());
    addScenery();
}

// The street is added before the field, so the runners and buttons are drawn over it. Both runners
// start outside the window and wait there for the starting script.
void CatchingThiefGame::addScenery() {
    const Size window = visibleSize();
    _street = BackgroundNode::createBackground(assets.picture("3_1"), assets.picture("3_2"), streetSpeed);
    addChild(_street);
    _field = add<Node>();
    _speaker = _field->add<SpeakerButton>();
    _speaker->setVisible(false);
    _police = addAnimation(*_field, assets.animation("police"), {-200, runnersY});
    _police->setName("police");
    _police->playSequence("run", true);
    _thief = addAnimation(*_field, assets.animation("thief"), {window.width + 300, runnersY});
    _thief->playSequence("run", true);
    _reminder = add<IdleReminder>(reminderSeconds, reminderSeconds, [this] { remind(); });
}

void CatchingThiefGame::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music"));
    playStartingScript();
}

void CatchingThiefGame::playStartingScript() {
    const Size window = visibleSize();
    run(sequence(delayFor(1.5f), call([this, window] {
                     playSound(assets.sound("whistle"));
                     _running = _field->add<LoopedSound>(assets.sound("run"));
                     _police->run(moveTo(1.5f, {window.width / 2, runnersY}));
                 }),
                 delayFor(1.8f), call([this, window] {
                     _police->run(moveTo(1.2f, {window.width / 2 - 350, runnersY}));
                     _thief->run(moveTo(1.2f, {window.width - 250, runnersY}));
                     speak({_intro}, *this, [this] { showNextQuestion(); });
                 })));
}

void CatchingThiefGame::showNextQuestion() {
    // The first call must not advance, since the rounds already stand on the first question. With
    // two questions, the first call shows one, the second advances and shows the other, and the
    // third finds no more and plays the ending.
    if (_shown > 0 && !_questions.advance()) return playEndingScript();
    ++_shown;
    showQuestion();
}

void CatchingThiefGame::showQuestion() {
    const Size window = visibleSize();
    Question& question = _questions.current();
    // Shuffled so that the buttons drop in no fixed order. With the drop of 0.8 seconds they land
    // after 1.5, 1.8 and 2.1 seconds. There must be one delay for each option.
    std::array<float, optionsPerQuestion> delays{0.7f, 1.0f, 1.3f};
    shuffleList(delays);
    shuffleList(question.options);
    _field->run(sequence(delayFor(2), call([this] {
                             enableAnswers(true);
                             _speaker->setVisible(true);
                         })));
    // The idle hand counts from the question's show, and again from a wrong tap.
    _reminder->restart();
    // The voice starts a second before the buttons begin to take taps.
    after(1, [this] {
        playSound(assets.sound("show"));
        playSound(_questions.current().answer.audio);
    });
    _speaker->setVoices({_questions.current().answer.audio});

    // The clouds come down past the corner buttons, so the outer ones keep to the lane between them.
    const auto [left, right] = laneClearOfCorners(buttonSize.width);
    // Three buttons have two gaps, hence the division. In a window 1000 wide with a clear lane of
    // 700, the candidates are 300, 330 and 350, so the spacing is 300.
    const float spacing = std::min({0.25f * window.width + 50, 330.f, (right - left) / (optionsPerQuestion - 1)});
    std::vector<Label*> words;
    for (int i = 0; i < optionsPerQuestion; ++i) {
        const DataAdapter& option = question.options[i];
        // `i - 1` gives -1, 0 and 1, which puts the middle button in the centre; this holds for
        // three options only.
        const Vec2 resting{window.width / 2 + static_cast<float>(i - 1) * spacing, window.height - 120};
        auto* button = make<Button>(assets.picture("button"));
        button->setSinksWhenPressed(false);
        button->setContentSize(buttonSize);
        button->setName(answerName(option.text));
        button->setPosition({resting.x, window.height + 120});
        Label* label = addLabel(*button, "", 75, buttonSize.center());
        label->setName("word");
        setTextToFit(*label, option.text, 75, buttonSize - Size{30, 16}, 30);
        words.push_back(label);
        button->run(sequence(delayFor(delays[i]), easeBackOut(moveTo(0.8f, resting))));
        // The option is captured by value, because the handler outlives this loop and the
        // question's options may move.
        button->onClick([this, button, option] { onTapped(*button, option); });
        _field->addChild(button, buttonZ);
        _buttons.push_back(button);
    }
    // Runs after the loop because it needs the fitted size of every word.
    shareOneSize(words);
}

std::string CatchingThiefGame::getAskedWord() const {
    return _answersEnabled ? _questions.current().answer.text : std::string();
}

// Keeps the tap gate and the base game's waiting state in step, so change `_answersEnabled` only
// through here.
void CatchingThiefGame::enableAnswers(bool enabled) {
    _answersEnabled = enabled;
    setWaitingForChild(enabled);
}

std::optional<Move> CatchingThiefGame::nextMove() const {
    return tapOnAnswer(*this, getAskedWord());
}

// The hand is a child of the field, so the move's point is converted to field coordinates. The
// voice speaks even when there is no move to show.
void CatchingThiefGame::remind() {
    // The hand shows the next move.
    if (const std::optional<Move> move = nextMove()) {
        GAFWrapper* hand = addAnimation(*_field, dragHandAnimation, _field->toLocal(move->from), handZ);
        hand->play(true);
        hand->run(sequence(delayFor(1.5f), removeSelf()));
    }
    speak({assets.sound("Tap on"), _questions.current().answer.audio}, *this);
}

void CatchingThiefGame::onTapped(Button& button, const DataAdapter& option) {
    if (!_answersEnabled) return;
    // Closed before anything else, so a second tap during the animations has no effect.
    enableAnswers(false);
    _speaker->setVisible(false);
    _speaker->silence();
    _reminder->stop();
    if (option.text == _questions.current().answer.text) return onCorrectAnswer(button, option);
    // Only a wrong tap restarts the reminder here; after a right one, `showQuestion` does it.
    _reminder->restart();
    onWrongAnswer(button);
}

// The tapped button is hidden at once but removed with the others only when the burst ends.
void CatchingThiefGame::onCorrectAnswer(Button& button, const DataAdapter& option) {
    const Size window = visibleSize();
    button.setVisible(false);
    button.setTouchEnabled(false);
    playOnce(*_field, assets.animation("effect"), button.getPosition(), buttonZ + 1, [this] {
        // `_buttons` is emptied before the removal, so it is left holding no pointer to a removed
        // button and is ready for the next question.
        for (Button* each : std::exchange(_buttons, {})) each->removeFromParent();
    });
    if (Label* word = button.getChildByName<Label>("word")) {
        // Moved out of the button, which is hidden and soon removed, so the word can fly on its
        // own.
        word->reparent(_field, flyingWordZ);
        word->setVisible(true);
        word->run(spawn(easeOut(scaleTo(0.7f, 2.5f), 1.4f),
                        sequence(delayFor(0.35f), call([audio = option.audio] { playSound(audio); }), removeSelf())));
    }
    _answers.answer(true);

    rollTrash({0, 0});
    // Seconds until the rubbish reaches the policeman. In a window 1280 wide with him at 290, that
    // is (1480 - 290) / 500 = 2.38.
    const float reach = (window.width + 200 - _police->getX()) / streetSpeed;
    jump(*_thief, (window.width + 200 - _thief->getX()) / streetSpeed, false);
    jump(*_police, reach + 0.1f, true);
    // Run on the field, since the tapped button is gone by then. The wait of 0.5 seconds past
    // `reach` lets the policeman land, which he does at `reach` + 0.35.
    _field->run(sequence(delayFor(reach + 0.5f), call([this] { showNextQuestion(); })));
}

// The shake uses absolute points around `at`, so the button ends exactly where it began. The
// buttons stay, because the same question goes on.
void CatchingThiefGame::onWrongAnswer(Button& button) {
    const Vec2 at = button.getPosition();
    button.setPicture(assets.picture("button_wrong"));
    button.run(sequence(moveTo(0.15f, at - Vec2{0, 10}), moveTo(0.15f, at + Vec2{0, 10}),
                        moveTo(0.15f, at - Vec2{0, 10}), moveTo(0.15f, at + Vec2{0, 10}), moveTo(0.15f, at),
                        call([&button] { button.setPicture(assets.picture("button")); }), delayFor(0.2f)));
    _answers.answer(false);

    const Size window = visibleSize();
    GAFWrapper* trash = rollTrash({0.2f, 0});
    jump(*_thief, (window.width + 200 - _thief->getX()) / streetSpeed, false);
    // The thief still clears the rubbish; the policeman meets it 0.2 seconds before its start
    // point would reach him.
    hitTrash((window.width + 200 - _police->getX()) / streetSpeed - 0.2f, *trash);
}

// The anchor also tells the two cases apart: an x above 0 means a wrong answer, and only then does
// the rubbish reopen the answers as it leaves. A new caller has to keep to this.
GAFWrapper* CatchingThiefGame::rollTrash(Vec2 anchor) {
    const Size window = visibleSize();
    GAFWrapper* trash = addAnimation(*_field, assets.animation("trash"), {window.width + 200, trashY});
    trash->setName("trash");
    trash->setAnchorPoint(anchor);
    const bool wrong = anchor.x > 0;
    const std::size_t question = _shown;
    // It leaves with the street, and the question of a wrong answer goes on.
    trash->run(sequence(moveTo((window.width + 400) / streetSpeed, {-200, trashY}), call([this, wrong, question] {
                            // In a window 1280 wide the roll takes 1680 / 500 = 3.36 seconds, so
                            // the question number taken at the start is compared again, and a
                            // closed game is left alone.
                            if (!wrong || question != _shown || isClosed()) return;
                            enableAnswers(true);
                            _speaker->setVisible(true);
                        }),
                        removeSelf()));
    return trash;
}

// Jumps on the spot, so that the top of the jump falls `after` seconds from now. `character` is
// held by reference and must outlive the steps.
void CatchingThiefGame::jump(GAFWrapper& character, float after, bool police) {
    const Size window = visibleSize();
    const Vec2 at = character.getPosition();
    // Where the policeman gains ground: from 290 he moves on to 390, but no further than 300 short
    // of the right edge.
    const float forward = std::min(at.x + 100, window.width - 300);
    // The jump lasts 0.5 seconds, so it starts 0.25 early: 0.9 gives a wait of 0.65, and anything
    // below 0.25 starts at once.
    std::vector<Action> steps{
        delayFor(std::max(after - 0.25f, 0.f)), call([&character] { playThenLoop(character, "jump", "air"); }),
        spawn(jumpTo(0.5f, at, 200), sequence(delayFor(0.25f), call([&character, police] {
                                                  character.playSequence("fall", true);
                                                  playSound(assets.sound(police ? "jump" : "jump2"));
                                              }))),
        call([&character] { character.playSequence("run", true); })};
    if (police) steps.push_back(moveTo(0.6f, {forward, at.y}));
    character.run(sequence(std::move(steps)));
}

void CatchingThiefGame::hitTrash(float after, GAFWrapper& trash) {
    const Vec2 at = _police->getPosition();
    // He loses 100 but stays at 120 or further right: 290 becomes 190, and 190 becomes 120.
    const float back = std::max(at.x - 100, 120.f);
    // The rubbish removes itself at the end of its roll, hence the guard on it. He then slides
    // back at the street's speed, so 100 takes 0.2 seconds.
    _police->run(sequence(delayFor(std::max(after, 0.f)),
                          call(whileAlive(trash,
                                          [this](GAFWrapper& trash) {
                                              playOnce(*_field, assets.animation("boom"), _police->getPosition(), 2);
                                              trash.playSequence("crash");
                                              playSound(assets.sound("crash"));
                                          })),
                          moveTo((at.x - back) / streetSpeed, {back, at.y})));
}

void CatchingThiefGame::playEndingScript() {
    const Size window = visibleSize();
    _reminder->stop();
    _speaker->setVisible(false);
    auto* ending = add<Layout>(window);
    auto* flash = ending->add<Layout>(window);
    flash->setBackgroundColor(colors::white);
    flash->setOpacity(0);
    // The last right answer may still have him moving forward, so his actions are stopped before
    // his height is reset and his position read.
    _police->stopAllActions();
    _police->setY(runnersY);
    _police->playSequence("run", true);
    const Vec2 thief = _thief->getPosition();
    // Stops him 160 behind the thief, and gives 0 if he is already nearer. From 390 to a thief at
    // 1030 that is 480, or 0.96 seconds.
    const float distance = std::max(thief.x - _police->getX() - 160, 0.f);
    _police->run(
        sequence(moveTo(distance / streetSpeed, thief - Vec2{160, 0}), call([this, ending, flash, window, thief] {
                     playOnce(*_field, assets.animation("boom"), thief, 2);
                     // The running sound exists only once the starting script has reached the
                     // whistle.
                     if (_running) _running->removeFromParent();
                     stopMusic();
                     playSound(assets.sound("crash"));
                     playSound(assets.sound("scream"));
                     // The prison is added when the flash is fully white, so the change of scene
                     // is covered. The game finishes 0.5 + 0.8 + 3.5 = 4.8 seconds after the
                     // catch.
                     flash->run(sequence(
                         fadeIn(0.5f), call([ending, window] {
                             ImageView* prison = addPicture(*ending, assets.picture("2"), {200, window.height / 2}, -1);
                             prison->setAnchorPoint({0.2f, 0.5f});
                             prison->setScale(0.9f);
                             prison->run(sequence(delayFor(1), scaleTo(1.2f, 1.2f)));
                             playSound(assets.sound("prison"));
                         }),
                         fadeOut(0.8f), delayFor(3.5f), call([this] { onFinishGame(); })));
                     _police->setVisible(false);
                     _thief->setVisible(false);
                 })));
}
