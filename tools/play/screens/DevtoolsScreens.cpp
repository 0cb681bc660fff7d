#include <algorithm>

#include "devtools/KQTestingActivity.h"
#include "devtools/KQTestingAuto.h"
#include "devtools/KQTestingCode.h"
#include "engine/widgets/ListView.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace play {
namespace {

/// Waits for the games, then picks the first and ticks two of its activities.
void showGameActivities(Session& app) {
    app.show(KQTestingCode::createView());
    const auto list = [&app](const char* name) { return app.scene()->need<ListView>(name); };
    if (!app.waitUntil([&] { return list("games")->getItemCount() > 0; })) return;
    app.tap(list("games")->getItem(0));
    app.wait(0.5f);
    for (int i = 0; i < std::min(2, list("activities")->getItemCount()); ++i) app.tap(list("activities")->getItem(i));
}

}  // namespace

Screens devtoolsScreens() {
    return {
        {"devtools-activity", [](Session& app) { app.show(KQTestingActivity::createView()); }},
        {"devtools-code", showGameActivities},
        {"devtools-auto", [](Session& app) { app.show(KQTestingAuto::createView()); }},
    };
}

}  // namespace play
