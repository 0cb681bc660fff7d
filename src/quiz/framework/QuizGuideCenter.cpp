/*
 * Runs the cycle of countdown, request and hint. The idle timer, the wrong-answer timer and
 * requestHint all meet in onGuideStarted, which calls the quiz's callback. The guideBy functions
 * turn the quiz's answer into actions for show, whose last step calls onGuideDone, and that starts
 * the countdown again. _gesture is set while a hint shows, and touches go by it. The layer is
 * shared, so startGuide and stopGuide attach it to one quiz after another.
 */
#include "quiz/framework/QuizGuideCenter.h"

#include "core/TWDefault.h"
#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/framework/QuizCelebration.h"
#include "quiz/framework/QuizTracking.h"

using namespace engine;
using Kind = HintGesture::Kind;

namespace {

constexpr std::string_view showHintsSetting = "key.user.handguide.show";
constexpr int layerZ = topZ - 4;
// The anchor, in shares of the hand's size: placing or moving the hand puts this spot of the
// picture on the target.
constexpr Vec2 fingertip{0.3f, 0.225f};
constexpr float fadeSeconds = 0.25f;

Action rest() {
    return delayFor(0.5f);
}

// The time follows from the distance, so the hand keeps one speed: 250 points take half a second.
Action glide(Vec2 from, Vec2 to) {
    constexpr float pointsPerSecond = 500;
    return moveTo(from.distanceTo(to) / pointsPerSecond, to);
}

}  // namespace

QuizGuideCenter* QuizGuideCenter::getGuideCenter() {
    return &shared<QuizGuideCenter>();
}

QuizGuideCenter::QuizGuideCenter()
    : _hand(GAFAnimationPool::getInstance()->getGAFO("hand_tap")),
      _switchedOn(TWDefault::getInstance()->getBoolForKey(showHintsSetting, true)) {
    setContentSize(visibleSize());
    if (_hand) {
        _hand->setAnchorPoint(fingertip);
        _hand->setScale(1.3f);
        _hand->setCascadeOpacity(true);
        // Shown when nobody has touched the quiz for a while, and followed then at the pace of its film.
        _hand->setFollowed(true, _hand->getFps());
        addChild(_hand);
    }
    putHandAway();

    // A touch ends a hint that shows, even one asked for while the quiz speaks. No idle time passes while a finger
    // is down.
    const auto began = [this](const Touch&) {
        if (isGuiding()) {
            onGuideDone();
            return false;
        }
        if (!_enabled) return false;
        stopCount();
        return true;
    };
    addTouchListener({.began = began, .ended = [this](const Touch&) { startCount(); }, .swallows = false});
}

void QuizGuideCenter::startGuide(const Owner& owner, Callback hintRequest) {
    if (Scene* scene = stage::running()) scene->addChild(this, layerZ);
    // When hints are already enabled, the next call returns early: the new request is in place,
    // but the count of wrong answers and the countdown go on.
    _hintRequest = owner.guarded(std::move(hintRequest));
    setGuideEnabled(true);
}

void QuizGuideCenter::stopGuide() {
    // Called by hand, because the removal below is told not to clean up. The hint count and the
    // observer outlast it.
    onCleanup();
    removeFromParent(Cleanup::No);
}

void QuizGuideCenter::onCleanup() {
    _hintRequest = {};
    _enabled = false;
    cancelAllTimers();
    putHandAway();
}

void QuizGuideCenter::setGuideEnabled(bool resetIncorrect) {
    if (std::exchange(_enabled, true)) return;
    if (resetIncorrect) resetIncorrectCount();
    startCount();
}

void QuizGuideCenter::setGuideDisabled() {
    // Stops the idle countdown alone; a hint that shows plays on.
    if (std::exchange(_enabled, false)) stopCount();
}

void QuizGuideCenter::setShowGuide(bool show) {
    TWDefault::getInstance()->setBoolForKey(showHintsSetting, show);
    _switchedOn = show;
    // A countdown that is running starts from the top. While the switch is off it still runs out,
    // and onGuideStarted then ends the round without asking the quiz.
    if (_idle.pending()) startCount();
}

void QuizGuideCenter::startCount() {
    _idle.after(_idleSeconds, [this] { onGuideStarted(); });
}

void QuizGuideCenter::stopCount() {
    _idle.cancel();
}

void QuizGuideCenter::increamentIncorrect(bool encourage) {
    QuizTracking::getInstance()->answerInCorrect();
    ++_wrongAnswers;
    if (encourage && _wrongAnswers > 1) QuizCelebration::getInstance()->showEncouragement(_wrongAnswers);
    // Equality makes the hint come once: with a limit of 5, the fifth wrong answer brings it and
    // the sixth does not, until onGuideDone sets the count back to 0. The encouragement above
    // disables hints, but that cancels only the idle timer, so this one still fires.
    if (_wrongAnswers == _wrongAnswersForHint) _wrongAnswersHint.after(0.35f, [this] { onGuideStarted(); });
}

void QuizGuideCenter::onGuideStarted() {
    stopCount();
    ++_hintCount;
    // Works on a copy, so that the callback stays alive even if the quiz stops or restarts the
    // guide from inside it.
    if (const Callback request = _hintRequest; request && _switchedOn) {
        request();
    } else {
        onGuideDone();
    }
}

std::optional<HintGesture> QuizGuideCenter::requestHint() {
    // Clears the old gesture, so that what is returned can only come from this request. The quiz
    // must answer before its callback returns; a later answer is not in the result.
    putHandAway();
    _requestedByPlayer = true;
    onGuideStarted();
    _requestedByPlayer = false;
    return _gesture;
}

void QuizGuideCenter::setGestureObserver(const Owner& owner, std::function<void(const HintGesture&)> observer) {
    _observer = {};
    // An empty observer is not wrapped, so the test in show finds none.
    if (observer) _observer = owner.guarded(std::move(observer));
}

void QuizGuideCenter::onGuideDone() {
    putHandAway();
    resetIncorrectCount();
    // Even while hints are disabled: the countdown asks for the next hint only once it has run out from the top.
    startCount();
}

void QuizGuideCenter::putHandAway() {
    _gesture.reset();
    if (!_hand) return;
    // Also drops the sequence's last step, which would otherwise end the hint that comes next.
    _hand->stopAllActions();
    _hand->stopAnimation(false);
    _hand->setOpacity(0);
    _hand->setVisible(false);
}

// Keeps the pointer and not the text, so the name must outlive the action, as a string literal
// does. The step does not wait for the film; the rests after it give the film its time.
Action QuizGuideCenter::handPlays(const char* sequence) {
    return call([this, sequence] {
        _hand->stopAnimation(false);
        _hand->playSequence(sequence, false);
    });
}

void QuizGuideCenter::show(HintGesture gesture, std::vector<Action> steps, const char* playsAtOnce) {
    if (!_hand || gesture.points.empty()) return guideNone();
    // Ends the steps of an earlier hint and leaves the hand at opacity 0. The steps, or the
    // sequence that a quiz has prepared, must therefore fade it in.
    putHandAway();
    _hand->setVisible(true);
    if (playsAtOnce) _hand->playSequence(playsAtOnce, false);
    steps.push_back(call([this] { onGuideDone(); }));
    _hand->run(sequence(std::move(steps)));
    _gesture = std::move(gesture);
    if (_observer) _observer(*_gesture);
}

void QuizGuideCenter::guideByTouch(Vec2 point) {
    show({Kind::tap, {point}},
         {placeAt(point), fadeIn(fadeSeconds), handPlays("tap"), rest(), rest(), fadeOut(fadeSeconds)});
}

void QuizGuideCenter::guideByDragDrop(Vec2 from, Vec2 to) {
    show({Kind::drag, {from, to}}, {placeAt(from), fadeIn(fadeSeconds), handPlays("tap"), rest(), glide(from, to),
                                    rest(), handPlays("swipe"), rest(), fadeOut(fadeSeconds)});
}

void QuizGuideCenter::guideBySwipe(const std::vector<Vec2>& points) {
    if (points.empty()) return guideNone();
    std::vector<Action> steps{placeAt(points.front()), fadeIn(fadeSeconds)};
    for (std::size_t i = 1; i < points.size(); ++i) steps.push_back(glide(points[i - 1], points[i]));
    steps.insert(steps.end(), {rest(), fadeOut(fadeSeconds)});
    // Kept so that a prepared swipe or colour hint can go on from where this one ends.
    _handPoint = points.back();
    show({Kind::swipe, points}, std::move(steps), "swipe");
}

void QuizGuideCenter::guideBySwipe(Action prepared, Vec2 to) {
    // Reads the old hand point and stores the new one in one step. The old one must be where the
    // prepared sequence ends, since the pace of the glide is worked out from it.
    const Vec2 from = std::exchange(_handPoint, to);
    show({Kind::swipe, {from, to}}, {std::move(prepared), glide(from, to), rest(), fadeOut(fadeSeconds)}, "swipe");
}

void QuizGuideCenter::guideByColor(const std::vector<Vec2>& points) {
    if (points.empty()) return guideNone();
    std::vector<Action> steps{placeAt(points.front()), fadeIn(fadeSeconds)};
    // Three points give three rounds of tap and swipe with two glides between them.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) steps.push_back(glide(points[i - 1], points[i]));
        steps.insert(steps.end(), {handPlays("tap"), rest(), handPlays("swipe"), rest()});
    }
    steps.push_back(fadeOut(fadeSeconds));
    _handPoint = points.back();
    show({Kind::color, points}, std::move(steps));
}

void QuizGuideCenter::guideByColor(Action prepared, Vec2 target) {
    const Vec2 from = std::exchange(_handPoint, target);
    show({Kind::color, {from, target}},
         {std::move(prepared), glide(from, target), handPlays("tap"), rest(), fadeOut(fadeSeconds)});
}

void QuizGuideCenter::guideByColor(std::optional<Action> prepared, Vec2 pen, Vec2 target) {
    std::vector<Action> steps;
    if (prepared) {
        steps = {std::move(*prepared), glide(_handPoint, pen)};
    } else {
        steps = {placeAt(pen), fadeIn(fadeSeconds)};
    }
    steps.insert(steps.end(), {handPlays("tap"), rest(), handPlays("swipe"), rest()});
    // Set only after the glide above has used the old hand point. The call below then starts from
    // the pen: with the hand at A, it goes from A to the pen and on to the target, and the gesture
    // holds the pen and the target alone.
    _handPoint = pen;
    guideByColor(sequence(std::move(steps)), target);
}
