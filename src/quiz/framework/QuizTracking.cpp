/*
 * Runs two repeating clocks on one shared node: one adds up play time in quarter seconds, the
 * other counts down the seconds without a touch. startTracking opens the first statistic, goNext
 * closes the last one and opens another, and the averages and extremes are worked out from that
 * list. When the countdown runs out, the node blocks touches, pauses both clocks and calls the
 * owner's callback; hideInactivePopup takes back the block and the pause.
 */
#include "quiz/framework/QuizTracking.h"

#include "engine/Engine.h"
#include "quiz/framework/Math_Question.h"
#include "quiz/framework/QuizGuideCenter.h"

using namespace engine;
using QuizStatistic = QuizTracking::QuizStatistic;

namespace {

constexpr int layerZ = topZ - 3;
constexpr int idleSeconds = 120;
constexpr float playTimeStep = 0.25f;

/// The first with the most; an empty one when all have none.
QuizStatistic withMost(const std::vector<QuizStatistic>& statistics, auto figure) {
    const auto most = std::ranges::max_element(statistics, {}, figure);
    return most != statistics.end() && (*most).*figure > 0 ? *most : QuizStatistic{};
}

}  // namespace

QuizTracking* QuizTracking::getInstance() {
    return &shared<QuizTracking>();
}

QuizTracking::QuizTracking() {
    setContentSize(visibleSize());
    const auto began = [this](const Touch&) {
        // A touch refills the countdown and halts it; it runs on when a touch ends.
        _idleSecondsLeft = idleSeconds;
        _idleClock.cancel();
        return true;
    };
    const auto ended = [this](const Touch&) {
        // While paused, a lifted finger must not start the idle clock; resumeTracking does that
        // through startClocks.
        if (!_trackingPaused) countIdleTime();
    };
    // This listener only watches, so touches still reach the quiz beneath. The one after it claims
    // a touch only while _blocksTouches is set.
    addTouchListener({.began = began, .ended = ended, .swallows = false});
    addTouchListener({.began = [this](const Touch&) { return _blocksTouches; }});
}

void QuizTracking::startTracking(const kq::db::RunActivity& first, const Owner& owner, Callback inactive) {
    // Stopping comes first because it clears _inactive, which is set below, and takes the shared
    // node out of its former scene before it joins the running one.
    stopTracking();
    if (Scene* scene = stage::running()) scene->addChild(this, layerZ);
    if (inactive) _inactive = owner.guarded(std::move(inactive));
    _statistics = {{first}};
    _questions.clear();
    _playTime = _activityStart = 0;
    _wrongAnswers = 0;
    _idleSecondsLeft = idleSeconds;
    _trackingPaused = false;
    startClocks();
}

void QuizTracking::stopTracking() {
    cancelAllTimers();
    _inactive = {};
    _blocksTouches = false;
    removeFromParent(Cleanup::No);
}

void QuizTracking::startClocks() {
    _playClock.every(playTimeStep, [this] { _playTime += playTimeStep; });
    countIdleTime();
}

void QuizTracking::countIdleTime() {
    _idleClock.every(1, [this] {
        // With 120 seconds set, 120 ticks bring the count to 0 and the next tick shows the popup.
        if (_idleSecondsLeft > 0) {
            --_idleSecondsLeft;
        } else {
            showInactivePopup();
        }
    });
}

void QuizTracking::goNext(const kq::db::RunActivity& activity) {
    resumeTracking();
    if (!_statistics.empty()) {
        // Times are differences on one running clock: an activity opened at 30 and closed at 42.5
        // gets 12.5.
        _statistics.back().time = _playTime - _activityStart;
        _statistics.back().wrongAnswers = _wrongAnswers;
    }
    if (activity.getActivity().activity_id == 0) return;
    _statistics.push_back({activity});
    _wrongAnswers = 0;
    _activityStart = _playTime;
}

void QuizTracking::pauseTracking() {
    // The exchange yields the former state, so a second pause in a row does nothing;
    // resumeTracking mirrors this, and the clocks are not started twice.
    if (std::exchange(_trackingPaused, true)) return;
    QuizGuideCenter::getGuideCenter()->setGuideDisabled();
    cancelAllTimers();
}

void QuizTracking::resumeTracking() {
    if (!std::exchange(_trackingPaused, false)) return;
    QuizGuideCenter::getGuideCenter()->setGuideEnabled();
    startClocks();
}

void QuizTracking::showInactivePopup() {
    if (_trackingPaused) return;
    _blocksTouches = true;
    pauseTracking();
    // A copy is called, because the callback may itself call stopTracking, which clears _inactive.
    if (const Callback inactive = _inactive) inactive();
}

void QuizTracking::hideInactivePopup() {
    _blocksTouches = false;
    _idleSecondsLeft = idleSeconds;
    resumeTracking();
}

float QuizTracking::getTimePerQuiz() const {
    return _statistics.empty() ? 0 : _playTime / static_cast<float>(_statistics.size());
}

float QuizTracking::getWrongPerQuiz() const {
    if (_statistics.empty()) return 0;
    int wrongAnswers = 0;
    for (const QuizStatistic& statistic : _statistics) wrongAnswers += statistic.wrongAnswers;
    return static_cast<float>(wrongAnswers) / static_cast<float>(_statistics.size());
}

QuizStatistic QuizTracking::getBestQuiz() const {
    // Ask once goNext has closed the last statistic: until then its time is 0 and counts as the
    // least.
    const auto least = std::ranges::min_element(_statistics, {}, &QuizStatistic::time);
    return least != _statistics.end() ? *least : QuizStatistic{};
}

QuizStatistic QuizTracking::getWorstQuiz() const {
    return withMost(_statistics, &QuizStatistic::time);
}

QuizStatistic QuizTracking::getMostWrongQuiz() const {
    return withMost(_statistics, &QuizStatistic::wrongAnswers);
}

void QuizTracking::updateQuestion(const Math_Question* bar) {
    _questions = bar->getQuestionTextValuesCmp();
}
