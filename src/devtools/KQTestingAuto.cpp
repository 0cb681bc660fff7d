/*
 * Runs the walk as a chain of callbacks: the categories give the units, a unit gives its
 * activities, and an activity is fetched and handed to the lesson player. Two indexes hold the
 * place in the chain, each pointing at the next item to take. The chain rests while the player's
 * scene is on top, and onEnter picks it up again with a timer if the run flag is still up.
 * Stopping only lowers that flag, which is read in onEnter and when the timer fires.
 */
#include "devtools/KQTestingAuto.h"

#include "core/kqhelper/Ui.h"
#include "devtools/TestRuns.h"
#include "lesson/KQGameScene.h"

using namespace engine;
using namespace tw::network::api;

namespace {

/// Each activity plays so many times in a row.
constexpr int repetitions = 3;

}  // namespace

KQTestingAuto::KQTestingAuto() {
    load("csb/test/testing_auto.csb", "testing_auto_view",
         {{"onBack", [this] { onBack(); }},
          {"onCurriculum", [this] { onCurriculum(); }},
          {"onLesson", [this] { onLesson(); }},
          {"onStop", [this] { onStop(); }}});
}

void KQTestingAuto::onEnter() {
    TestScreen::onEnter();
    if (_games.empty()) {
        Helper::getGamesFromServer(*this, [this](std::vector<Game> games) { _games = std::move(games); });
    }
    // The first entry finds the flag down and starts nothing, while a return from the player finds
    // it up.
    if (_running) _nextBlock.after(kPause, [this] { goNextTestBlock(); });
}

void KQTestingAuto::onBack() {
    kqhelper::ui::playTap();
    stage::pop();
}

void KQTestingAuto::onCurriculum() {
    kqhelper::ui::playTap();
    KQAutoTestManager::getInstance()->start(AutotestMode::TEST_CURRICULUM);
    _mode = AutotestMode::TEST_CURRICULUM;
    _running = true;
    getUnits();
}

void KQTestingAuto::onLesson() {
    kqhelper::ui::playTap();
    KQAutoTestManager::getInstance()->start(AutotestMode::TEST_LESSON);
    _mode = AutotestMode::TEST_LESSON;
    _running = true;
}

void KQTestingAuto::onStop() {
    kqhelper::ui::playTap();
    stopTesting();
}

void KQTestingAuto::goNextTestBlock() {
    // A lesson run has no walk of its own yet: it only opens the recorder's run.
    if (_running && _mode == AutotestMode::TEST_CURRICULUM) playActivity();
}

void KQTestingAuto::getUnits() {
    _categories.clear();
    _units.clear();
    Helper::getCategoriesFromServer(
        *this, [this](std::vector<Category> categories) { onRequestCategoriesCompleted(std::move(categories)); });
}

void KQTestingAuto::onRequestCategoriesCompleted(std::vector<Category> categories) {
    _categories = std::move(categories);
    _units = devtools::unitsToTest(_categories);
    _unitIndex = 0;
    requestActivitiesIds();
}

void KQTestingAuto::requestActivitiesIds() {
    // Past the last unit, as at index 3 of 3, the walk is over. Lowering the flag keeps a later
    // entry from setting the timer.
    if (_unitIndex >= std::ssize(_units)) {
        _running = false;
        return;
    }
    _activities.clear();
    Helper::getActivitiesFromServer(
        *this, [this](std::vector<Activity> activities) { onRequestActivitiesCompleted(std::move(activities)); },
        _units[_unitIndex], kNoLession);
    ++_unitIndex;
}

void KQTestingAuto::onRequestActivitiesCompleted(std::vector<Activity> activities) {
    // A unit without activities is passed over at once, since no return from the player would
    // carry the walk on.
    if (activities.empty()) return requestActivitiesIds();
    std::ranges::move(activities, std::back_inserter(_activities));
    _activityIndex = 0;
    playActivity();
}

void KQTestingAuto::playActivity() {
    if (_activityIndex >= std::ssize(_activities)) return requestActivitiesIds();
    // The index moves on before the fetch, so the failure callback, which calls playActivity
    // again, takes the next activity and not the same one.
    const Activity activity = _activities[_activityIndex++];
    downloadActivity(activity);
}

void KQTestingAuto::downloadActivity(const Activity& activity) {
    // A failed download skips the activity at once, without the pause.
    devtools::fetchActivity(
        *this, activity,
        [](const kq::db::RunActivity& run) { stage::push(KQGameScene::createScene({run}, repetitions, true)); },
        [this] { playActivity(); });
}
