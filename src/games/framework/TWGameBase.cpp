/*
 * Carries a mini-game from its entry to a single report of its end. Entering adds the skip button,
 * quiets the other music and sets the timer that calls onStartedGame. The skip alert, the
 * celebration and closeAfter all end in onClosedGame, which winds the game up and then reports.
 * Leaving the stage early winds it up without a report. Winding up sets `_closed`, which later
 * requests to end, celebrate or guide check first. The guide hands share one named layer, so there
 * is one guide at a time and one way to remove it.
 */
#include "games/framework/TWGameBase.h"

#include <utility>

#include <fmt/format.h>

#include "core/kqhelper/Ui.h"
#include "core/popups/KQAlert.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/widgets/Button.h"
#include "games/framework/GameFolder.h"
#include "games/framework/Guidance.h"
#include "games/framework/Overlays.h"
#include "games/framework/Props.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/content/model/Theme.h"

using namespace engine;
using namespace commongames;
using math::AudioHelper;

namespace {

constexpr std::string_view guideLayerName = "guide_layout";

// The celebration's dark shield lies lowest of the three, its fireworks and confetti above that,
// and the flag and the skip button in front.
constexpr int darkLayerZ = topZ - 3;
constexpr int effectsZ = topZ - 2;
constexpr int frontZ = topZ - 1;

constexpr float startDelay = 2.5f;
/// Between a piece that passes a corner button and the button.
constexpr float laneGap = 10;
// At an interval of 5 s, the hand gives up after about 500 s.
constexpr int guideRepeats = 100;

// The name serves for both folder and file: "ZumboFlag" gives
// "GAFs/games/endgame/ZumboFlag_standalone/ZumboFlag_standalone.gaf".
std::string endingAnimation(std::string_view name) {
    return fmt::format("GAFs/games/endgame/{0}_standalone/{0}_standalone.gaf", name);
}

}  // namespace

TWGameBase::TWGameBase() : Layout(visibleSize()) {}

TWGameBase::~TWGameBase() = default;

void TWGameBase::logRefusal(const math::SetupError& error) {
    logError("The game cannot be set up: {}", error.what());
}

void TWGameBase::keepFolder(std::unique_ptr<GameFolder> folder) {
    _folder = std::move(folder);
}

void TWGameBase::needLayout(std::string_view file) {
    math::requireSetup(kqhelper::ui::loadScreen(*this, file), fmt::format("{} cannot be loaded", file));
}

void TWGameBase::playMusic(const std::string& file) {
    // Remembered so that onClosedGame stops the game music only for a game that started some.
    _hasMusic = true;
    AudioHelper::getInstance()->playMusicGame(file);
}

void TWGameBase::stopMusic() {
    AudioHelper::getInstance()->stopMusicGame();
}

void TWGameBase::onEnter() {
    addTouchListener({.began = [](const Touch&) { return true; }});
    addSkipButton();
    AudioHelper::getInstance()->stopMusicHome();
    AudioHelper::getInstance()->stopMusic();
    _start.after(startDelay, [this] { onStartedGame(); });
}

void TWGameBase::onExitTransitionDidStart() {
    if (!_closed) windUp();
}

void TWGameBase::addSkipButton() {
    auto* button = make<Button>(math::themed("gameui/guided_video/skip.png"));
    button->setName(std::string(skipButtonName));
    // It looks as a quiz's pause does, and it pauses too: the game stands still while the child chooses.
    button->setAnchorPoint(anchor::topLeft);
    button->setPosition(visibleSize().at(anchor::topLeft) + Vec2{cornerInset.x, -cornerInset.y});
    button->onClick([this] { askToSkip(); });
    addChild(button, frontZ);
}

void TWGameBase::askToSkip() {
    // The freeze reaches the nodes that are in the tree now, so it comes before the alert is made
    // and leaves the alert running.
    setFrozen(true);
    audio::pauseAll();
    const auto skip = [this] {
        // Forgotten first, so that windUp does not remove an alert that is already giving its
        // answer.
        _skipAlert = nullptr;
        onClosedGame(false);
    };
    const auto playOn = [this] {
        _skipAlert = nullptr;
        // A game that ended behind the alert must stay frozen and silent.
        if (_closed) return;
        setFrozen(false);
        audio::resumeAll();
    };
    _skipAlert = KQAlert::show(KQAlert::Type::SkipGame, guarded(skip), guarded(playOn));
    // The close button answers neither way, and would leave the game frozen.
    _skipAlert->need("button_close")->setVisible(false);
}

void TWGameBase::setFrozen(bool frozen) {
    forEachInTree([frozen](Node& node) {
        // Passed over both ways, so a freeze leaves such a node running and a thaw does not start
        // one that was paused.
        if (node.getName() == "particle") return;
        frozen ? node.pause() : node.resume();
    });
}

void TWGameBase::onClosedGame(bool finished) {
    if (_closed) return;
    windUp();
    if (_hasMusic) AudioHelper::getInstance()->stopMusicGame();
    // The callback is moved out before the call, so it runs once and does not depend on the member
    // if it disposes of the game. Nothing after it touches the game.
    if (const auto report = std::exchange(_onComplete, {})) report(finished);
}

void TWGameBase::windUp() {
    // Set before the rest, so that whatever the winding up sets off already finds the game closed.
    _closed = true;
    if (Node* button = find(skipButtonName)) button->setVisible(false);
    hideSpeakers();
    if (_skipAlert) _skipAlert->removeFromParent();
    hideTapGuideGame();
    removeAllListeners();
    cleanup();
    // The nodes are not removed here, so the game stands as a still picture until its owner takes
    // it away.
    setFrozen(true);
    // Nothing else sounds while a game is on, so this reaches what its widgets started too.
    audio::stopAll();
    _folder.reset();
}

void TWGameBase::onFinishGame() {
    // Two pieces that finish together may both call this; the second would otherwise add another
    // flag and cheer.
    if (_closed || std::exchange(_celebrating, true)) return;
    hideTapGuideGame();
    hideSpeakers();
    const Size window = visibleSize();
    TouchShield::addTo(*this, dimmed, darkLayerZ);
    AudioHelper::getInstance()->playEffect("common/cheer.mp3");

    GAFWrapper* flag = addAnimation(*this, endingAnimation("ZumboFlag"), window.at(anchor::top), frontZ);
    flag->setY(window.height - flag->getHeight() / 2);
    // The flag's film sets the length of the celebration: it plays once and its end closes the
    // game, while the others loop until then.
    flag->play(false, [this] { onClosedGame(true); });
    for (const float x : {0.25f, 0.75f}) {
        addAnimation(*this, endingAnimation("phaoHoaNo"), window.at(x, 0.5f), effectsZ)->play(true);
    }
    addAnimation(*this, confettiAnimation, window.center(), effectsZ)->play(true);
}

namespace {

// The guide's hand is followed, as it shows the way, at the pace of its film even when nobody has touched the game for
// a while.

void showTapHand(Node& layer, std::string_view file, Vec2 at) {
    GAFWrapper* hand = playOnce(layer, file, at);
    hand->setFollowed(true, hand->getFps());
}

/// A hand that takes hold, moves and lets go, and is then gone.
void showDragHand(Node& layer, std::string_view file, Vec2 from, Vec2 to) {
    GAFWrapper* hand = addAnimation(layer, file, from);
    hand->setFollowed(true, hand->getFps());
    // The film plays twice: once to take hold before the move, and once to let go after it. The
    // steps run after this function has returned, so they capture by value.
    const auto letGo = [hand] { hand->play(false, [hand] { hand->removeFromParent(); }); };
    hand->play(false, [hand, to, letGo] { hand->run(sequence(moveTo(0.6f, to), call(letGo))); });
}

}  // namespace

void TWGameBase::showTapGuideGame(Vec2 position, float delay, std::string_view animation) {
    repeatGuide(delay, tapGuideInterval,
                [position, file = std::string(animation)](Node& layer) { showTapHand(layer, file, position); });
}

void TWGameBase::showDragGuideGame(Vec2 from, Vec2 to, float delay, float interval, std::string_view animation) {
    repeatGuide(delay, interval,
                [from, to, file = std::string(animation)](Node& layer) { showDragHand(layer, file, from, to); });
}

void TWGameBase::showNextMoveGuide(float delay, float interval) {
    repeatGuide(delay, interval, [this](Node& layer) {
        // Asked afresh at each showing, so the hand follows the game. Without a move this showing
        // is skipped, but the timer goes on.
        const std::optional<Move> move = nextMove();
        if (!move) return;
        if (move->kind == Move::Kind::drag) return showDragHand(layer, dragHandAnimation, move->from, move->to);
        showTapHand(layer, tapHandAnimation, move->from);
    });
}

void TWGameBase::repeatGuide(float delay, float interval, std::function<void(Node&)> showHand) {
    if (_closed || getChildByName(guideLayerName)) return;
    auto* layer = make<Node>();
    layer->setName(std::string(guideLayerName));
    addChild(layer, effectsZ);
    // The layer owns the timer and holds the hands, so removing it ends both, and the timer can
    // use the plain pointer.
    layer->every({.interval = interval, .times = guideRepeats, .firstAfter = delay},
                 [layer, showHand = std::move(showHand)] { showHand(*layer); });
}

void TWGameBase::hideTapGuideGame() {
    removeChildByName(guideLayerName);
}

void TWGameBase::countPlayAfter(const GuideCounter& counter, float seconds) {
    // The lambda holds its own copy of the counter, so the caller's need not last.
    _playCount.after(seconds, [counter] { counter.countPlay(); });
}

void TWGameBase::shieldFromChild() {
    // Above the whole game, the skip button too.
    constexpr int aboveAll = 100000000;
    TouchShield::addTo(*this, engine::colors::clear, aboveAll);
}

void TWGameBase::playNextMoves(std::function<void(const commongames::Move&)> make) {
    shieldFromChild();
    every({.interval = 1.5f, .firstAfter = 4}, [this, make = std::move(make)] {
        if (const std::optional<commongames::Move> move = nextMove()) make(*move);
    });
}

std::pair<float, float> TWGameBase::laneClearOfCorners(float width) const {
    const float window = getWidth();
    float corner = 0;
    if (const Node* pause = find(skipButtonName)) corner = pause->getWorldBox().maxX();
    if (const Node* speaker = find(speakerButtonName))
        corner = std::max(corner, window - speaker->getWorldBox().minX());
    const float left = std::max(width, corner + laneGap + width / 2);
    // In a window 1000 wide with corner buttons 100 deep, a piece 100 wide gets 160 to 840: 100 +
    // 10 + 50 from each side. A piece 600 wide would get 600 to 400, so the right end is raised to
    // 600 and the lane is a single place.
    return {left, std::max(left, window - left)};
}

void TWGameBase::setWaitingForChild(bool waiting) {
    if (std::exchange(_waitingForChild, waiting) == waiting) return;
    // A game's own button in the speaker's place goes and comes back with the answer too.
    if (waiting) {
        // The list is emptied as it is read, and a button removed in the meantime is skipped
        // through its weak reference.
        for (const WeakRef<Node>& button : std::exchange(_speakersAway, {})) {
            if (button) button->setVisible(true);
        }
    }
    forEachInTree([this, waiting](Node& node) {
        if (auto* speaker = dynamic_cast<SpeakerButton*>(&node)) {
            // Only a visible button is noted, so one that the game itself had hidden does not come
            // back with the next question.
            speaker->setAwaited(waiting);
        } else if (!waiting && node.getName() == speakerButtonName && node.isVisible()) {
            node.setVisible(false);
            _speakersAway.emplace_back(&node);
        }
    });
}

void TWGameBase::hideSpeakers() {
    // Forgotten, so that a later wait cannot bring these buttons back into a finished scene.
    _speakersAway.clear();
    forEachInTree([](Node& node) {
        if (auto* speaker = dynamic_cast<SpeakerButton*>(&node)) {
            speaker->setShown(false);
        } else if (node.getName() == speakerButtonName) {
            node.setVisible(false);
        }
    });
}

void TWGameBase::closeAfter(float seconds) {
    hideSpeakers();
    // Goes straight to onClosedGame, so this ending has no flag or cheer.
    _close.after(seconds, [this] {
        AudioHelper::getInstance()->stopEffect();
        onClosedGame(true);
    });
}
