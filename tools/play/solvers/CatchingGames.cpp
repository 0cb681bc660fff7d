#include "engine/Stage.h"
#include "games/catching/clouds/CloudCatcher_CloudItem.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveCloudCatcher(Session& app, Node&) {
    const float lowest = 0.35f * visibleSize().height;
    for (const auto* cloud : app.findAll<CloudCatcher_CloudItem>()) {
        const Rect box = cloud->getWorldBox();
        if (!cloud->isTappable() || cloud->isUsed() || box.center().y < lowest) continue;
        if (box.center().y > visibleSize().height - 40 || !app.tap(cloud)) continue;
        return app.wait(0.75f);
    }
}

}  // namespace play
