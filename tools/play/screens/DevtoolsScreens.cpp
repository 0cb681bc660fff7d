/*
 * Offers the tester pages as named screens: the hub, plain or with its log or animations, and the
 * views for activities, code and automatic runs. The hub replaces the whole scene, while the other
 * views are shown through the session. Where a screen needs content or a pressed button, its
 * function prepares that first and then taps as a user would.
 */
#include <algorithm>

#include "analytics/KQAutoTestManager.h"
#include "data/RunActivity.h"
#include "devtools/KQTesting.h"
#include "devtools/KQTestingActivity.h"
#include "devtools/KQTestingAuto.h"
#include "devtools/KQTestingCode.h"
#include "engine/widgets/ListView.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace play {
namespace {

KQTesting* showHub() {
    Scene* scene = KQTesting::createScene();
    stage::replace(scene);
    return scene->getChildByName<KQTesting>("testing_view");
}

void recordSomeActivities() {
    KQAutoTestManager& recorder = *KQAutoTestManager::getInstance();
    recorder.start(AutotestMode::PLAY_ACTIVITY);
    // The three records differ only in their activity name; class name and message are the same
    // for each.
    for (const char* name : {"tap-and-count-3", "which-is-more", "number-line-hop"}) {
        kq::db::RunActivity activity;
        activity.setActivity({.name = name});
        activity.setClassName("CountAndAnswerQuiz");
        recorder.saveActivity(activity, "none, imgr no, datr yes");
    }
}

/// Waits for the games, then picks the first and ticks two of its activities.
void showGameActivities(Session& app) {
    app.show(KQTestingCode::createView());
    // Looks the list up anew at every call, so the counts below are those of the moment.
    const auto list = [&app](const char* name) { return app.scene()->need<ListView>(name); };
    // Leaves the view as it is, with nothing tapped, when no game is listed before the wait gives
    // up.
    if (!app.waitUntil([&] { return list("games")->getItemCount() > 0; })) return;
    app.tap(list("games")->getItem(0));
    app.wait(0.5f);
    for (int i = 0; i < std::min(2, list("activities")->getItemCount()); ++i) app.tap(list("activities")->getItem(i));
}

}  // namespace

Screens devtoolsScreens() {
    return {
        {"devtools-hub", [](Session&) { showHub(); }},
        {"devtools-hub-log",
         [](Session& app) {
             // Records before the hub is created, so the activities are already saved when the log
             // button is tapped.
             recordSomeActivities();
             showHub();
             app.wait(0.5f);
             app.tap("button_show_log");
         }},
        {"devtools-hub-animations",
         [](Session& app) {
             showHub()->testGAF();
             app.wait(0.5f);
         }},
        {"devtools-activity", [](Session& app) { app.show(KQTestingActivity::createView()); }},
        {"devtools-code", showGameActivities},
        {"devtools-auto", [](Session& app) { app.show(KQTestingAuto::createView()); }},
    };
}

}  // namespace play
