/*
 * Runs a quiz in which bubbles circle a TV and the child drags the one that answers the TV's
 * question onto it. Each stage goes through showGame, which builds it hidden and locked, reveal,
 * which brings the bubbles out, and spin, which opens it to touch. onDrop then sorts each release;
 * a right one leads through onRight and onNextStage to the next stage or the ending. The steps are
 * chained by fixed delays, so changing one means checking those that follow. The waiting flag, the
 * list of bubbles and the answer pointer are shared by dragging, the guide and self-play, and must
 * be closed down before the wheel is removed.
 */
#include "games/words/wordwheel/WordWheel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/media/GAFWrapper.h"
#include "engine/Random.h"
#include "engine/Stage.h"
#include "games/framework/GameOptions.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "games/framework/Sounds.h"
#include "games/framework/WhileAlive.h"
#include "games/words/wordwheel/WordWheel_Item.h"
#include "quiz/content/model/Image.h"

using namespace engine;
using namespace commongames;
using wordwheel::Stage;
using wordwheel::Word;

namespace {

constexpr AssetFolder assets{"wordwheel"};
constexpr float wheelRadius = 250;
// Twice the radius, so the bubbles' middles ride on the edge of the layout: the place at 0 degrees
// is (500, 250).
constexpr Size wheelSize{500, 500};
constexpr int fewestBubbles = 4;
constexpr int mostBubbles = 7;
/// Degrees a second, clockwise.
constexpr float wheelSpeed = 10;
constexpr float guideInterval = 7;
constexpr float autoPlayInterval = 4.5f;
constexpr int bubbleZ = 1000;
// Above the wheel's own 10000 in the main panel, so a held bubble passes over the others.
constexpr int heldZ = 90000;
constexpr int pulseTag = 41;
constexpr int glideTag = 42;
constexpr int guideRepeats = 100;
/// Where the TV's screen lies, as shares of the TV.
constexpr Vec2 screenShare{0.52f, 0.45f};
/// The arm reaches to the bubble's rim, not its middle.
constexpr float armShortfall = 0.3f;
// Also the least stretch that pointArmAt allows, so the arm never shrinks away or flips.
constexpr float armRest = 0.1f;

// The item is checked before it is read, so an unknown id fails the set-up with its name in the
// message.
Word readWord(const GameSetup& setup, const std::string& id) {
    const math::ImageRef image = findImage(setup.images, id);
    math::requireSetup(image != nullptr, fmt::format("there is no item \"{}\"", id));
    const DataAdapter item(*image);
    return {item.path, wordwheel::joinParts(image->getTextsPhonic("name_p")), item.audio};
}

Stage readStage(const GameSetup& setup, const Json& entry) {
    Stage stage;
    stage.isCalculation = readTrueOnlyMode(entry, "is_calculation");
    bool hasAnswer = false;
    for (const Json& element : needArray(entry, "game", 2)) {
        const Json item = element["item"];
        Word word = readWord(setup, item.getRawString("", "text"));
        math::requireSetup(
            !wordwheel::shownKey(word, stage.isCalculation).empty(),
            fmt::format("the item \"{}\" has nothing to show on a bubble", item.getRawString("", "text")));
        // Of several marked items the last is the answer, and the others are left out.
        if (readTrueOnly(item, "is_correct")) {
            stage.answer = std::move(word);
            hasAnswer = true;
        } else {
            stage.wrongWords.push_back(std::move(word));
        }
    }
    math::requireSetup(hasAnswer, "a stage has no item marked right");
    math::requireSetup(!stage.wrongWords.empty(), "a stage needs a wrong item beside its answer");
    // A wrong bubble that looks like the answer could not be told from it, so what is compared is
    // what will be shown. In a calculation stage two items with different pictures but the same
    // text therefore clash.
    const std::string& key = wordwheel::shownKey(stage.answer, stage.isCalculation);
    for (const Word& wrong : stage.wrongWords) {
        math::requireSetup(wordwheel::shownKey(wrong, stage.isCalculation) != key,
                           fmt::format("a wrong bubble shows the same as the answer, \"{}\"", key));
    }
    stage.questionAudio = setup.needItem(entry.getRawString("", "question")).audio;
    stage.questionPicture = setup.needItem(entry.getRawString("", "question_item")).path;
    math::requireSetup(!stage.questionPicture.empty(), "a stage's question item has no picture for the TV");
    return stage;
}

Rounds<Stage> readStages(const GameSetup& setup) {
    auto stages =
        Rounds<Stage>::read(setup.config, "data", [&setup](const Json& entry) { return readStage(setup, entry); });
    stages.playOnly(
        static_cast<std::size_t>(kit::readInt(setup.config, 4, "number_game", {1, kit::anyNumber.maximum})));
    return stages;
}

/// A squash of a node's width, one scale after another, ending at its own size.
Action squash(std::initializer_list<float> widths) {
    // Widths 0.8 and 1.3 give the scales 1.1, 0.8, 1.3 and 1 over half a second. The height stays
    // at 1 throughout, so this suits nodes whose resting scale is 1.
    std::vector<Action> steps{scaleTo(0.1f, 1.1f, 1)};
    for (const float width : widths) steps.push_back(scaleTo(0.15f, width, 1));
    steps.push_back(scaleTo(0.1f, 1, 1));
    return sequence(std::move(steps));
}

/// A shuffle from side to side, ending where it began.
Action jiggle(int times) {
    std::vector<Action> steps{moveBy(0.1f, {10, 0})};
    for (int i = 0; i < times; ++i) steps.push_back(moveBy(0.15f, {i % 2 == 0 ? -20.f : 20.f, 0}));
    // The last step undoes what is left over. For two times the moves are 10, -20, 20 and -10,
    // which add up to 0; for one they are 10, -20 and 10.
    steps.push_back(moveBy(0.1f, {times % 2 == 0 ? -10.f : 10.f, 0}));
    return sequence(std::move(steps));
}

}  // namespace

namespace wordwheel {

// Each part is followed by a space, so "ca" and "t" give "ca t ". No parts give an empty text,
// which readStage relies on to turn away an item with nothing to show.
std::string joinParts(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += part + " ";
    return text;
}

// A calculation always shows its text; otherwise the picture wins, and the text stands in when
// there is none. The result refers into the word, which must outlive it.
const std::string& shownKey(const Word& word, bool isCalculation) {
    return isCalculation || word.picture.empty() ? word.phonicText : word.picture;
}

std::vector<int> wheelAngles(int count) {
    std::vector<int> angles;
    // The step is a whole number of degrees, so seven bubbles stand 51 apart and the gap after the
    // last, at 306, is 54.
    for (int i = 0; i < count; ++i) angles.push_back(i * (360 / count));
    return angles;
}

// Counted anticlockwise from the right, from 0 up to 360: a point straight below the origin gives
// -90, returned as 270.
float angleTowards(Vec2 point, Vec2 origin) {
    const float angle = std::atan2(point.y - origin.y, point.x - origin.x) * 180 / std::numbers::pi_v<float>;
    return angle < 0 ? angle + 360 : angle;
}

}  // namespace wordwheel

/// The ring of bubbles round the TV. It turns clockwise, and keeps the bubbles on it upright.
class WordWheel::Wheel final : public Layout {
public:
    // Anchored at its middle, so that it turns about the TV, on whose position showGame puts it.
    Wheel() : Layout(wheelSize) { setAnchorPoint(anchor::center); }

    void startTurning() { setTicking(true); }

    void tick(float seconds) override {
        setRotation(getRotation() + wheelSpeed * seconds);
        // Undoes the turn for whatever is on the wheel at this moment. A held bubble has moved to
        // the main panel and is left alone.
        for (const Ref<Node>& child : getChildren()) child->setRotation(-getRotation());
    }
};

WordWheel::WordWheel(const GameSetup& setup)
    : _stages(readStages(setup)),
      _answers(assets.sound("correct_alone"), assets.sound("wrong"), Channel::effect),
      _selfPlay(setup.selfPlay) {
    needLayout("csb/game/WordWheel/WordWheel.csb");
    _mainPanel = need("Panel_1");
    _lowerPanel = need("Panel_2");
    _progressBar = _lowerPanel->need("progressBar");
    _pipe = _lowerPanel->need("pipe");
    const Node* hold = _lowerPanel->need("progressHold");
    // The bar rises from the bottom of its hold, a step a stage.
    _progressBar->setAnchorPoint(anchor::bottom);
    _progressBar->setPosition(hold->getBoundingBox().at(0.5f, 0));
    // The bar is one stage high, and its vertical scale counts the stages done. With 4 stages and
    // a hold 200 high it is 50 high, and scale 4 fills the hold.
    _progressBar->setContentSize({0.8f * hold->getWidth(), hold->getHeight() / static_cast<float>(_stages.getCount())});
    _progressBar->setScale(1, 0.01f);
}

void WordWheel::onEnter() {
    TWGameBase::onEnter();
    playMusic(assets.sound("music"));
    // The TV's presence marks the scene as built, so entering again restarts the music but not the
    // intro.
    if (!_tv) {
        loadFrames();
        playIntro();
    }
}

void WordWheel::loadFrames() {
    const Size window = visibleSize();
    _lowerPanel->setPosition({-0.5f * window.width, 0});
    const Size lower = _lowerPanel->getContentSize();
    _character = addAnimation(*_lowerPanel, assets.animationInFolder("character"),
                              {0.5f * lower.width - 35, 0.3f * lower.height}, 5);
    _character->setAnchorPoint({0.6f, 0.5f});

    const Size main = _mainPanel->getContentSize();
    _tv = addAnimation(*_mainPanel, assets.animationInFolder("tv"), {0.65f * main.width, 0.5f * main.height}, 10);
    _tv->setName("tv");
    _tv->playSequence("stop");
    // Tiny and tilted until reveal swings it up on the first stage.
    _tv->setScale(0.01f);
    _tv->setRotation(-30);
    const Vec2 screen = _tv->getContentSize().at(screenShare);
    _arm = addAnimation(*_tv, assets.animationInFolder("set2"), screen, -11);
    _arm->setName("set2");
    // Fixed by its left end to the middle of the screen, so stretching its width makes it reach
    // outwards to a bubble.
    _arm->setAnchorPoint(anchor::left);
    _arm->setPosition(screen);
    _arm->setScale(armRest);
    _arm->playSequence("action", true);

    _speaker = add<SpeakerButton>(SpeakerButton::Replay::heardOut);
    _speaker->setZ(overlayZ);
    _speaker->setVisible(false);
}

void WordWheel::playIntro() {
    // The panel slides in from 0.4 to 0.9 seconds, and so has come to rest before the character
    // opens the first stage at 1.4.
    after(0.4f, [this] { _lowerPanel->run(moveTo(0.5f, {0, 0})); });
    after(1.4f, [this] {
        _character->playSequence("open");
        showGame();
    });
}

void WordWheel::showGame() {
    const Stage& stage = _stages.current();
    _speaker->setVisible(true);
    _speaker->setVoices({stage.questionAudio});
    _wrongDrops = 0;

    std::vector<Word> words = stage.wrongWords;
    shuffleList(words);
    // Put in front after the shuffle, so that cutting the list to count can drop wrong words but
    // not the answer.
    words.insert(words.begin(), stage.answer);
    // The draw of 4 to 7 is capped by the words there are: a draw of 7 with 5 words shows 5
    // bubbles.
    const int count = std::min<int>(randomInt(fewestBubbles, mostBubbles), std::ssize(words));

    const Size tv = _tv->getContentSize();
    ImageView* picture = addPicture(*_tv, stage.questionPicture, tv.at(screenShare), 30);
    picture->setName("box_image");
    _questionPicture = picture;
    const float full = picture->getContentSize().scaleToFit({0.5f * tv.width, 0.9f * tv.height});
    // Flat until spin pops it open. The width already has its final scale, which spin reads back
    // as the full size.
    picture->setScale(full, 0);

    _wheel = make<Wheel>();
    _wheel->setName("item_layout");
    _wheel->setPosition(_tv->getPosition());
    // The right bubble comes first on the wheel; the wheel starts at any of its places, so that where the right one
    // stands tells nothing.
    _wheel->setRotation(static_cast<float>(pickOne(wordwheel::wheelAngles(count))));
    _mainPanel->addChild(_wheel, 10000);
    // A touch on the TV says the question again.
    _wheel->setTouchEnabled(true);
    _wheel->onTouch([this](Widget* touched, TouchPhase phase) {
        // The wheel's square is touched well beyond the TV, so where the touch began decides.
        if (phase == TouchPhase::Began && isOnTv(touched->getTouchBeganPosition())) _speaker->speak();
    });

    _bubbles.clear();
    const Vec2 centre = wheelSize.center();
    for (int i = 0; i < count; ++i) {
        auto* bubble = make<WordWheel_Item>(words[i], stage.isCalculation);
        bubble->setOpacity(0);
        bubble->setTouchEnabled(false);
        bubble->setPosition(centre);
        // The wheel does not tick yet, so the starting turn has to be undone here for the bubble
        // to stand upright.
        bubble->setRotation(-_wheel->getRotation());
        bubble->onPickUp = [this, bubble] { onPickUp(*bubble); };
        bubble->onMove = [this, bubble] { onMove(*bubble); };
        bubble->onDrop = [this, bubble] { onDrop(*bubble); };
        _wheel->addChild(bubble, bubbleZ);
        _bubbles.push_back(bubble);
    }
    // The answer was put first in the list, so its bubble is the first too.
    _answerBubble = _bubbles.front();
    after(1, [this] { reveal(); });
    // The first guide comes 5 seconds after the stage is built, 2.3 after spin opens it to touch.
    // Later stages wait 12 seconds.
    armGuide(_stages.getIndex() == 0 ? 5 : 5 + guideInterval);
}

void WordWheel::reveal() {
    // On later stages the TV is already up and keeps its size.
    if (_stages.getIndex() == 0) {
        _tv->run(sequence(spawn(scaleTo(0.5f, 1), rotateTo(0.5f, 20)), rotateTo(0.2f, 10), rotateTo(0.2f, -10),
                          rotateTo(0.2f, 10), rotateTo(0.2f, -10), rotateTo(0.1f, 0), scaleTo(0.1f, 0.6f, 1.2f),
                          scaleTo(0.1f, 0.7f, 1.1f), scaleTo(0.1f, 0.6f, 1.2f), scaleTo(0.1f, 0.7f, 1.1f),
                          scaleTo(0.1f, 1)));
    }
    _character->playSequence("idle", true);
    after(0.3f, [this] { _tv->playSequence("action"); });
    after(1.1f, [this] {
        const std::vector<int> angles = wordwheel::wheelAngles(std::ssize(_bubbles));
        for (std::size_t i = 0; i < _bubbles.size(); ++i) {
            const float radians = static_cast<float>(angles[i]) * std::numbers::pi_v<float> / 180;
            const Vec2 place = wheelSize.center() + Vec2{std::cos(radians), std::sin(radians)} * wheelRadius;
            // Kept in the wheel's own coordinates, so it stays valid however far the wheel turns.
            // Of four bubbles the second, at 90 degrees, gets (250, 500). It must be set before
            // spin, since drops and the guide use it.
            _bubbles[i]->place = place;
            _bubbles[i]->run(spawn(fadeIn(0.2f), easeBackOut(moveTo(0.4f, place))));
        }
        playEffect(assets.sound("show_up_images"));
    });
    // The bubbles need until 1.5 seconds to reach their places, so the wheel starts turning and
    // touch opens after that.
    after(1.7f, [this] { spin(); });
}

void WordWheel::spin() {
    const float full = _questionPicture->getScaleX();
    _questionPicture->run(sequence(scaleTo(0.2f, full, 1.2f * full), scaleTo(0.15f, full, full)));
    _wheel->startTurning();
    _tv->playSequence("idle", true);
    _speaker->speak();
    setBubblesEnabled(true);
    setWaitingForChild(true);
    // Started on the first stage alone: the timer repeats until onFinishGame cancels it, and so
    // serves the later stages too.
    if (_selfPlay && _stages.getIndex() == 0) {
        _autoPlay.every({.interval = autoPlayInterval, .times = Repeat::forever, .firstAfter = 5},
                        [this] { onAutoPlay(); });
    }
}

// Gives nothing while the stage is closed, or while the answer is moving or locked. The start is
// worked out at each call because the wheel keeps turning.
std::optional<Move> WordWheel::nextMove() const {
    if (!isWaitingForChild() || !_answerBubble || !_answerBubble->isResting() || !_answerBubble->isTouchEnabled()) {
        return std::nullopt;
    }
    return Move::dragFrom(_answerBubble->getWorldPosition(), tvCentre());
}

void WordWheel::setBubblesEnabled(bool enabled) {
    for (WordWheel_Item* bubble : _bubbles) bubble->setTouchEnabled(enabled);
}

void WordWheel::onPickUp(WordWheel_Item& bubble) {
    // Comes first, so that a guide glide under way is stopped before the bubble changes parent.
    hideTapGuideGame();
    bubble.stopAction(pulseTag);
    // The pulse may have been stopped at any size between 0.9 and 1.1.
    bubble.setScale(1);
    for (WordWheel_Item* other : _bubbles) {
        // One bubble is dragged at a time; returnToWheel unlocks the others.
        if (other != &bubble) other->setTouchEnabled(false);
    }
    playEffect(assets.sound("pick"));
    if (!bubble.getWord().audio.empty()) playEffect(bubble.getWord().audio);
    // Off the wheel, it no longer turns with it and can stand upright with no rotation of its own.
    bubble.reparent(_mainPanel, heldZ);
    bubble.setRotation(0);
    pointArmAt(bubble.getWorldPosition(), 1);
}

void WordWheel::onMove(WordWheel_Item& bubble) {
    const float distance = bubble.getWorldPosition().distanceTo(tvCentre());
    // A bubble 100 wide whose middle is 155 from the TV's gives (155 - 30) / 250, a stretch of
    // 0.5.
    pointArmAt(bubble.getWorldPosition(), (distance - armShortfall * bubble.getWidth()) / wheelRadius);
}

void WordWheel::pointArmAt(Vec2 world, float reach) {
    _arm->stopAllActions();
    // Exactly on the TV there is no direction: the arm keeps the one it had.
    if (world.distanceTo(tvCentre()) > 1) _arm->setRotation(-wordwheel::angleTowards(world, tvCentre()));
    // Close to the TV the reach turns negative, such as (10 - 30) / 250 = -0.08, and armRest takes
    // over.
    _arm->setScale(std::max(reach, armRest), 1);
}

void WordWheel::onDrop(WordWheel_Item& bubble) {
    _arm->setScale(armRest);
    const Vec2 at = bubble.getWorldPosition();
    // Asked of the wheel now, because the place has turned on during the drag.
    const Vec2 home = _wheel->toWorld(bubble.place);
    // The order of the cases matters: a bubble let go near its place is not judged, even if that
    // spot also lies on the TV.
    if (!bubble.wasMoved() || at.distanceTo(home) < 0.5f * bubble.getWidth()) {
        // Let go where it was taken: it is back at once, and nothing is judged.
        returnToWheel(bubble, 0);
    } else if (!isOnTv(at)) {
        // A tenth of a second for each 250 points, so a drop 500 points from home takes 0.2
        // seconds.
        returnToWheel(bubble, at.distanceTo(home) / wheelRadius * 0.1f);
    } else if (&bubble == _answerBubble) {
        // Leaves without arming the guide again, since the stage is over.
        return onRight(bubble);
    } else {
        onWrong(bubble);
    }
    armGuide(guideInterval);
}

// The bubble rejoins the wheel first, so that its way home is in the wheel's coordinates and
// follows the turning.
void WordWheel::returnToWheel(WordWheel_Item& bubble, float seconds) {
    bubble.reparent(_wheel, bubbleZ);
    bubble.setRotation(-_wheel->getRotation());
    // To its place, also when it was taken up on its way into the TV with the guide.
    bubble.returnMotion = [seconds, place = bubble.place](Vec2) { return easeBackOut(moveTo(seconds, place)); };
    if (seconds <= 0) {
        bubble.setPosition(bubble.place);
        bubble.stayPut();
    }
    bubble.springBack();
    // The drag locked the other bubbles. They open again once this one is home, unless the stage
    // has closed meanwhile.
    _bubblesBack.after(seconds, [this] {
        if (isWaitingForChild()) setBubblesEnabled(true);
    });
}

void WordWheel::onWrong(WordWheel_Item& bubble) {
    _answers.answer(false);
    playThenLoop(*_character, "lose", "idle");
    returnToWheel(bubble, 0.15f);
    // From the third wrong drop of a stage on, the right bubble pulses.
    if (++_wrongDrops >= 3 && !_answerBubble->hasAction(pulseTag)) {
        _answerBubble->run(forever(sequence(scaleTo(0.3f, 1.1f), scaleTo(0.3f, 0.9f))), pulseTag);
    }
}

void WordWheel::onRight(WordWheel_Item& bubble) {
    // Everything that could still act on this stage is shut first: touch, the guide, the delayed
    // unlocking and the question's voice.
    setWaitingForChild(false);
    setBubblesEnabled(false);
    hideTapGuideGame();
    _bubblesBack.cancel();
    _speaker->silence();
    after(0.5f, [this] { _answers.answer(true); });
    _character->playSequence("win");
    // Self-play brings the bubble here while it is still on the wheel, and onNextStage removes the
    // wheel, so it must move out to finish its fade.
    bubble.reparent(_mainPanel, heldZ);
    bubble.setRotation(0);
    bubble.lockMotion = [](Vec2 place) { return spawn(moveTo(0.2f, place), scaleTo(0.2f, 0.8f)); };
    bubble.lockAt(tvCentre() + Vec2{10, -12});
    bubble.run(sequence(delayFor(0.5f), fadeOut(1), removeSelf()));
    // Taken off the list so that onNextStage, which hides the bubbles on it at once, leaves this
    // one to fade over its own 1.5 seconds.
    std::erase(_bubbles, &bubble);
    onNextStage();
}

void WordWheel::onNextStage() {
    // Counts the stage just finished: after the third, the bar grows to scale 3.
    const auto done = static_cast<float>(_stages.getIndex() + 1);
    _pipe->run(squash({0.8f, 1.3f}));
    _character->run(jiggle(2));
    _progressBar->run(scaleTo(0.5f, 1, done));
    playOnce(*_pipe, assets.animationInFolder("smoke1"), _pipe->getContentSize().center(), -1);
    // The list and the answer pointer are emptied before the wheel goes, as its bubbles go with
    // it. With no answer set, nextMove and the guide do nothing between stages.
    for (WordWheel_Item* bubble : std::exchange(_bubbles, {})) bubble->setOpacity(0);
    _answerBubble = nullptr;
    _wheel->removeFromParent();
    _wheel = nullptr;
    _questionPicture->removeFromParent();
    _questionPicture = nullptr;
    playOnce(*_tv, assets.animationInFolder("smoke2"), _tv->getContentSize().center(), 40);
    _tv->run(
        sequence(scaleTo(0.1f, 1.2f, 0.8f), scaleTo(0.1f, 0.8f, 1.2f), scaleTo(0.1f, 1.2f, 0.8f), scaleTo(0.1f, 1)));
    after(0.7f, [this] { nextGame(); });
}

void WordWheel::nextGame() {
    if (_stages.advance()) return showGame();
    // When no stage is left, the last bubble has time to fade before the ending starts.
    after(1.2f, [this] { onFinishGame(); });
}

void WordWheel::onFinishGame() {
    hideTapGuideGame();
    // It repeats forever, so it has to be ended here.
    _autoPlay.cancel();
    _speaker->setVisible(false);
    _character->playSequence("close_win");
    after(0.5f, [this] {
        _mainPanel->run(moveTo(0.5f, {_mainPanel->getWidth() / 3, 0}));
        _tv->run(fadeOut(0.5f));
        stopEffect();
    });
    after(1.5f, [this] {
        playEffect(assets.sound("win_end_game"));
        // Down to nothing over 1.5 seconds, whatever number of stages it had counted.
        _progressBar->run(scaleTo(1.5f, 1, 0));
        _pipe->run(squash({0.8f, 1.3f, 0.8f, 1.3f}));
        _character->run(jiggle(4));
        GAFWrapper* smoke =
            addAnimation(*_pipe, assets.animationInFolder("smoke1"), _pipe->getContentSize().center(), -1);
        smoke->setName("smoke_end");
        smoke->play(true);
        // The smoke is a child of the pipe, so the top of the hold, which belongs to the lower
        // panel, is converted by way of the world.
        const Vec2 top = _pipe->toLocal(_lowerPanel->need("progressHold")->getWorldBox().at(0.5f, 1));
        // It rises with the emptying bar, and is gone half way up.
        smoke->run(moveTo(1, {smoke->getX(), top.y}));
        smoke->run(sequence(delayFor(0.5f), removeSelf()));
    });
    after(2.5f, [this] { _character->playSequence("final"); });
    // The base class ends the game last, 4 seconds after the character's final animation starts.
    after(6.5f, [this] { TWGameBase::onFinishGame(); });
}

void WordWheel::armGuide(float delay) {
    // Cancels the earlier round, so arming again restarts the wait. The hand and the gliding
    // bubble then get the same delay and interval and keep in step.
    hideTapGuideGame();
    showNextMoveGuide(delay, guideInterval);
    _glide.every({.interval = guideInterval, .times = guideRepeats, .firstAfter = delay}, [this] { glideAnswer(); });
}

void WordWheel::glideAnswer() {
    // Skips this round when the answer is held, locked or away from its place; the timer goes on.
    if (!nextMove()) return;
    // The wheel is centred on the TV, so its own middle is the target. The trip takes 1.3 seconds,
    // well inside the 7 between rounds.
    _answerBubble->run(sequence(delayFor(0.5f), moveTo(0.5f, wheelSize.center()), moveTo(0.3f, _answerBubble->place)),
                       glideTag);
}

void WordWheel::hideTapGuideGame() {
    TWGameBase::hideTapGuideGame();
    _glide.cancel();
    // There is no answer before the first stage or between stages, and without a glide there is
    // nothing to put back.
    if (!_answerBubble || !_answerBubble->hasAction(glideTag)) return;
    _answerBubble->stopAction(glideTag);
    // Taken up on its way, it stays under the finger.
    if (_answerBubble->isResting()) _answerBubble->setPosition(_answerBubble->place);
}

bool WordWheel::isOnTv(Vec2 world) const {
    // The TV's whole upright box counts, not just its screen, and callers test a single point,
    // such as a bubble's middle.
    return _tv->getWorldBox().contains(world);
}

Vec2 WordWheel::tvCentre() const {
    return _tv->getWorldPosition();
}

void WordWheel::onAutoPlay() {
    // Self-play waits while any bubble is held or moving, so it does not cut into the child's
    // drag.
    if (!isWaitingForChild() || _bubbles.empty() ||
        std::ranges::any_of(_bubbles, [](const WordWheel_Item* bubble) { return !bubble->isResting(); })) {
        return;
    }
    // Picks at random until three drops of the stage have been wrong, then takes the answer, so
    // the stage comes to an end.
    WordWheel_Item* bubble = _wrongDrops > 2 ? _answerBubble : pickOne(_bubbles);
    setBubblesEnabled(false);
    hideTapGuideGame();
    // It glides from its place into the TV, which is the middle of the wheel wherever the wheel has turned.
    bubble->lockMotion = [](Vec2 place) { return sequence(delayFor(0.8f), moveTo(0.5f, place)); };
    // Judged on arrival, as a drop would be, and provided the bubble still exists. A wrong one
    // goes home and unlocks the rest through returnToWheel, so just the guide is left to arm.
    bubble->lockAt(tvCentre(), whileAlive(*bubble, [this](WordWheel_Item& moved) {
                       if (&moved == _answerBubble) return onRight(moved);
                       onWrong(moved);
                       armGuide(guideInterval);
                   }));
}
