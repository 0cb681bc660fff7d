/*
 * Plays questions in which a voice asks for a word and one of three balloons carries it.
 * showQuestion builds the balloons, onBalloonTapped judges the tap and throwBalloon plays the
 * throw; the end of the target's animation then leads to nextGame, or back to showQuestion after a
 * wrong tap. A tap sets _reacting and showQuestion clears it, so one tap counts for each showing.
 * _balloons and _rightIndex both follow the shuffled order of the current words and must change
 * together.
 */
#include "games/words/waterballoon/WaterBalloon.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Palette.h"
#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/FittedLabel.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"

using namespace engine;
using namespace commongames;
using waterballoon::Question;

namespace {

constexpr AssetFolder assets{"waterballoon"};
constexpr Size balloonSize{220, 150};
/// The side balloons stand so high, below the corner buttons, and the middle one a little higher, so that it keeps
/// clear of the window's top as it swells.
constexpr float balloonsHigh = 540;
constexpr float fontSize = 70;
constexpr float fontFloor = 36;
/// Above the playing field.
constexpr int speakerZ = 1000;
/// Over everything, the skip button too.

/// Plays one sequence once and then calls back.
void playThen(GAFWrapper& animation, std::string name, std::function<void()> then) {
    animation.playSequence(std::move(name), false, [then = std::move(then)] { then(); });
}

}  // namespace

namespace waterballoon {

// The letter completes the names of the throwing sequences: position 1 and a right answer give
// "correct_M". Positions run from left to right, as showQuestion places the balloons.
std::string_view sideName(int position) {
    return position == 0 ? "L" : position == 1 ? "M" : "R";
}

}  // namespace waterballoon

/// A balloon with a word or its picture, that takes taps while it is unlocked.
class WaterBalloon::Balloon final : public Layout {
public:
    Balloon(const DataAdapter& word, bool showImage, std::function<void()> onTapped) : _word(word) {
        setContentSize(balloonSize);
        setAnchorPoint(anchor::center);
        // Lets the balloon fade as a whole, with its label and pictures taking on its opacity.
        setCascadeOpacity(true);
        addPicture(*this, assets.picture("balloon"), balloonSize.center());
        _touchArea = add<Layout>(balloonSize);
        _touchArea->setName("it_layout");
        _touchArea->setTouchEnabled(true);
        _touchArea->onClick(std::move(onTapped));
        _label = addLabel(*this, "", fontSize, balloonSize.center() + Vec2{0, 8}, 1);
        _label->setName("Text");
        setTextToFit(*_label, word.text, fontSize, {200, 100}, fontFloor);
        if (showImage) {
            // The label is hidden and not left out, because a tap colours it through getLabel in
            // either mode.
            _label->setVisible(false);
            ImageView* picture = addPicture(*this, word.path, balloonSize.center() + Vec2{0, 8}, 1);
            picture->setName("text_or_image");
            // The picture fills 0.8 of its balloon.
            fitInto(*picture, balloonSize * 0.8f);
        }
    }

    const DataAdapter& getWord() const { return _word; }
    Label& getLabel() const { return *_label; }
    // The touch area's own state is the lock, so there is no second flag to keep in step.
    void setLocked(bool locked) { _touchArea->setTouchEnabled(!locked); }
    bool isLocked() const { return !_touchArea->isTouchEnabled(); }

private:
    DataAdapter _word;
    Layout* _touchArea;
    Label* _label;
};

namespace {

// Reads the first three words of an entry. The answer is kept as a text and not as an index, since
// showQuestion shuffles the words and finds the right one by its text. When several words are
// marked, the last of them becomes the answer.
Question readQuestion(const GameSetup& setup, const Json& entry) {
    Question question;
    question.audio = setup.needItem(entry.getRawString("", "question")).audio;
    question.isShowImage = readTrueOnlyMode(entry, "isShowImage");
    question.isShowTrueAudio = readTrueOnlyMode(entry, "isShowTrueAudio");
    const std::vector<Json> words = needArray(entry, "words", 3);
    for (std::size_t i = 0; i < 3; ++i) {
        question.words.push_back(setup.needItem(words[i].getRawString("", "full_text")));
        if (readTrueOnly(words[i], "is_correct")) question.answer = question.words.back().text;
    }
    math::requireSetup(!question.answer.empty(), "a question has no word marked right");
    if (question.isShowImage) requirePictures(question.words);
    return question;
}

/// Every question is read and checked; the first so many of them are played, and one at least.
Rounds<Question> readQuestions(const GameSetup& setup) {
    const int limit = kit::readInt(setup.config, 1, "game_mode", {-9999, 9999});
    auto questions = Rounds<Question>::read(setup.config, "data",
                                            [&setup](const Json& entry) { return readQuestion(setup, entry); });
    // The limit is raised to 1 before the cast, because a negative number would turn into a huge
    // unsigned one. Both 0 and -5 play one question.
    questions.playOnly(static_cast<std::size_t>(std::max(limit, 1)));
    return questions;
}

}  // namespace

WaterBalloon::WaterBalloon(const GameSetup& setup)
    : _questions(readQuestions(setup)),
      _answers(assets.sound("wb_correct"), assets.sound("waterballoon_wrongeffect")),
      _selfPlay(setup.selfPlay) {
    needLayout("csb/game/WaterBalloon/WaterBalloon.csb");
    _root = need("root_layout");
}

// _target is null until loadFrames has run, so a later entry just starts the music again.
void WaterBalloon::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("wb_bgm"));
    if (_target) return;
    loadFrames();
    if (_selfPlay) playItself();
}

// A move carries a point, so the balloon is looked up by its centre. nextMove takes that point
// from the same expression, which is what lets an exact comparison match; the two must be kept
// alike.
void WaterBalloon::playItself() {
    playNextMoves([this](const Move& move) {
        const auto balloon = std::ranges::find_if(
            _balloons, [&move](const Balloon* each) { return each->getWorldBox().center() == move.from; });
        if (balloon != _balloons.end()) onBalloonTapped(static_cast<int>(balloon - _balloons.begin()));
    });
}

void WaterBalloon::loadFrames() {
    const Vec2 centre = visibleSize().center();
    _balloonBack = addAnimation(*_root, assets.animationInFolder("wb_balloonB"), centre + Vec2{40, -30}, 2);
    _target = addAnimation(*_root, assets.animationInFolder("wb_Oct_bitmap"), centre + Vec2{29, -20}, 2);
    _target->setScale(0.95f);
    _castle = addAnimation(*_root, assets.animationInFolder("wb_centercastle_bitmap"), centre + Vec2{29, -20}, 2);
    _castle->setScale(0.95f);
    const auto bubbles = [&](Vec2 offset, std::string sequence, int z) {
        GAFWrapper* animation = addAnimation(*_root, assets.animationInFolder("wb_bubbles"), centre + offset, z);
        animation->playSequence(std::move(sequence), true);
        return animation;
    };
    bubbles({-500, -232}, "bubbles_l2", 2);
    Node* bridge = need("image_cau");
    // The bridge stands at 3, above the castle at 2, and the bubbles in front of it at 4.
    bridge->setZ(_castle->getZ() + 1);
    bridge->setPosition({centre.x - 700, bridge->getY() + 25});
    bubbles({-490, -330}, "bubbles_0", bridge->getZ() + 1)->setScale(0.9f);
    bubbles({-20, -285}, "bubbles_c", 2);
    bubbles({325, -232}, "bubbles_r1", 2);
    bubbles({440, -222}, "bubbles_r2", 2);
    bubbles({565, -215}, "bubbles_r3", 2);
    _thrower = addAnimation(*_root, assets.animationInFolder("wb_Nat"), centre + Vec2{700, -1110}, 4);
    _balloonFront = addAnimation(*_root, assets.animationInFolder("wb_balloonF"), centre + Vec2{40, -30}, 2);
    _stars = addAnimation(*_root, assets.animationInFolder("stars colors"), {}, 2);
    _stars->setVisible(false);
    _rightIndex = randomInt(0, 2);
}

void WaterBalloon::onStartedGame() {
    showGame();
}

// Starts several chains side by side. The speech is the one that carries the game on, by calling
// showQuestion when it ends; the target and the thrower merely play along.
void WaterBalloon::showGame() {
    _root->add<LoopedSound>(assets.sound("wb_waterambience-15db"));
    _castle->play(true);
    playThen(*_target, "intro",
             [this] { playThen(*_target, "idle_pre", [this] { _target->playSequence("idle", true); }); });
    playSound(assets.sound("wb_natfadein"));
    speak({assets.sound("Listen and tap on the correct word"), question().audio}, *this, [this] { showQuestion(); });
    playThen(*_thrower, "fade_in",
             [this] { playThen(*_thrower, "turning", [this] { _thrower->playSequence("turned back"); }); });
}

// Serves a new question and also a second try after a wrong tap, when the same words are shuffled
// again. The balloons are opened before the voice has ended, so an early tap counts.
void WaterBalloon::showQuestion() {
    Question& current = _questions.current();
    _target->playSequence("idle", true);
    for (Balloon* balloon : std::exchange(_balloons, {})) balloon->removeFromParent();
    shuffleList(current.words);
    _reacting = false;
    const float middle = 0.5f * getWidth();
    for (int i = 0; i < 3; ++i) {
        auto* balloon = make<Balloon>(current.words[i], current.isShowImage, [this, i] { onBalloonTapped(i); });
        _root->addChild(balloon, 2);
        _balloons.push_back(balloon);
        // The centres are 275 apart and a balloon is 220 wide, which leaves 55 between them. For a
        // width of 1280 they stand at 365, 640 and 915.
        balloon->setPosition({middle + 275.f * (i - 1), i == 1 ? balloonsHigh + 30 : balloonsHigh});
        balloon->setOpacity(0);
        balloon->run(fadeIn(0.75f));
        if (current.words[i].text == current.answer) {
            _rightIndex = i;
            _stars->setPosition(balloon->getPosition());
            _stars->setZ(balloon->getZ() + 1);
        }
    }
    // The three words share one size: that of the word which had to be lettered smallest.
    if (!current.isShowImage) {
        std::vector<Label*> words;
        for (Balloon* balloon : _balloons) words.push_back(&balloon->getLabel());
        shareOneSize(words);
    }
    setBalloonsLocked(false);
    const std::string said = current.isShowTrueAudio ? current.words[_rightIndex].audio : "";
    speak({said}, *this, [this] {
        // Made once, when the first showing has been voiced; after that the button is just given
        // the voice of the current question.
        if (!_speaker) {
            _speaker = add<SpeakerButton>();
            _speaker->setZ(speakerZ);
        }
        _speaker->setVoices({question().audio});
        // The voice may end while a tap is being answered: the balloons then stay locked.
        if (!_reacting) setBalloonsLocked(false);
    });
    // The pulse begins as the fade-in of 0.75 seconds ends. It has a timer of its own, so that a
    // tap before then can cancel it.
    _pulse.after(0.75f, [this] {
        for (Balloon* balloon : _balloons) balloon->run(forever(sequence(scaleTo(0.6f, 1.1f), scaleTo(0.6f, 1))));
    });
}

// Ties the waiting flag to the lock, so that a move is expected just when the balloons are open.
void WaterBalloon::setBalloonsLocked(bool locked) {
    for (Balloon* balloon : _balloons) balloon->setLocked(locked);
    setWaitingForChild(!locked);
}

void WaterBalloon::onBalloonTapped(int index) {
    if (_reacting) return;
    _reacting = true;
    // A tap can land in the middle of the fade-in or the pulse, so the balloons are put back to
    // full size and opacity before they react.
    for (Balloon* balloon : _balloons) {
        balloon->stopAllActions();
        balloon->setScale(1);
        balloon->setOpacity(255);
    }
    setBalloonsLocked(true);
    _pulse.cancel();
    Balloon& tapped = *_balloons[index];
    if (index == _rightIndex) {
        _stars->setVisible(true);
        _stars->play();
        tapped.getLabel().setTextColor(palette::leaf);
        // Lasts 0.25 + 0.5 + 0.25 seconds, so the balloon has faded when the throw starts after 1
        // second.
        tapped.run(sequence(scaleTo(0.25f, 1.3f), delayFor(0.5f), fadeOut(0.25f)));
        for (Balloon* balloon : _balloons) {
            if (balloon != &tapped) balloon->run(fadeOut(0.25f));
        }
        speak({_answers.soundOf(true), tapped.getWord().audio}, *this);
        _throw.after(1, [this, index] { throwBalloon(index, true); });
    } else {
        _answers.answer(false);
        tapped.getLabel().setTextColor(palette::coral);
        // The shifts -20, 40, -40, 40, -40 and 20 add up to 0, so after shaking for 0.6 seconds
        // the balloon fades in its own place. The throw starts during the shaking, at 0.3.
        tapped.run(sequence(moveBy(0.06f, {-20, 0}), moveBy(0.12f, {40, 0}), moveBy(0.12f, {-40, 0}),
                            moveBy(0.12f, {40, 0}), moveBy(0.12f, {-40, 0}), moveBy(0.06f, {20, 0}), fadeOut(0.15f)));
        for (Balloon* balloon : _balloons) {
            if (balloon != &tapped) balloon->run(fadeOut(0.4f));
        }
        _throw.after(0.3f, [this, index] { throwBalloon(index, false); });
    }
}

// The sounds hang on timers, but what follows the throw waits for the target's animation to end.
// After a wrong tap on the middle, both balloon animations play "wrong_M" while the target plays
// "wrong_R" or "wrong_L", so the target's side is never the tapped one.
void WaterBalloon::throwBalloon(int position, bool right) {
    const std::string prefix = right ? "correct_" : "wrong_";
    std::string side(waterballoon::sideName(position));
    playSound(assets.sound("wb_throw"));
    playThen(*_thrower, "throw", [this] { _thrower->playSequence("idle", true); });
    // Must run before side is changed below, since the balloon keeps to the tapped side.
    _balloonFront->playSequence(prefix + side);
    if (!right) {
        _balloonBack->playSequence("wrong_" + side);
        const std::string others = side == "L" ? "RM" : side == "M" ? "RL" : "LM";
        side = std::string(1, others[randomInt(0, 1)]);
    }
    _hit.after(0.7f, [this, right] {
        if (!right) return (void)playSound(assets.sound("NAT_oops"));
        playSound(assets.sound("wb_hit"));
        // Comes 1.3 seconds after the throw begins. isLast still speaks of the question just
        // answered, as nextGame is what advances.
        _cheer.after(0.6f, [this] {
            if (_questions.isLast()) return;
            playSound(assets.sound(fmt::format("Nat_correct{}", randomInt(1, 2))));
            playThen(*_thrower, "yay", [this] { _thrower->playSequence("idle", true); });
        });
    });
    playThen(*_target, prefix + side, [this, right] {
        if (right) return nextGame();
        showQuestion();
    });
}

// A hit or cheer still pending is cancelled, so that it does not sound into the next question or
// the ending. _reacting stays set while the next question is voiced, so the old balloons take no
// tap before showQuestion replaces them.
void WaterBalloon::nextGame() {
    _hit.cancel();
    _cheer.cancel();
    const bool more = _questions.advance();
    _rightIndex = randomInt(0, 2);
    if (more) {
        return speak({question().audio}, *this, [this] { showQuestion(); });
    }
    for (Balloon* balloon : std::exchange(_balloons, {})) balloon->removeFromParent();
    // Nothing is asked any more while the sea empties.
    if (_speaker) _speaker->setShown(false);
    playSound(assets.sound("wb_dizzyfadeout"));
    // The end of the target's fade closes the game; the thrower's fade runs beside it and is not
    // waited for.
    playThen(*_target, "fade_out", [this] {
        stopMusic();
        onClosedGame(true);
    });
    playSound(assets.sound("wb_natfadeout"));
    _thrower->playSequence("fade_out");
}

// The count is tested before _rightIndex is used, since there are no balloons before the first
// question or after the last.
std::optional<Move> WaterBalloon::nextMove() const {
    if (!isWaitingForChild() || _reacting || _balloons.size() != 3 || _balloons[_rightIndex]->isLocked()) {
        return std::nullopt;
    }
    return Move::tapAt(_balloons[_rightIndex]->getWorldBox().center());
}
