#include "analytics/KQAutoTestManager.h"
#include "data/RunActivity.h"
#include "devtools/KQTesting.h"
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
    for (const char* name : {"tap-and-count-3", "which-is-more", "number-line-hop"}) {
        kq::db::RunActivity activity;
        activity.setActivity({.name = name});
        activity.setClassName("CountAndAnswerQuiz");
        recorder.saveActivity(activity, "none, imgr no, datr yes");
    }
}

}  // namespace

Screens devtoolsScreens() {
    return {
        {"devtools-hub", [](Session&) { showHub(); }},
        {"devtools-hub-log",
         [](Session& app) {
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
    };
}

}  // namespace play
