#include "engine/Stage.h"
#include "games/catching/clouds/CloudCatcher_CloudItem.h"
#include "games/catching/shark/TWGameShark2_Fish.h"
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

/// The word that was spoken is on the fish that swam in alone; the solver remembers it while it swims in the sea.
void solveShark(Session& app, Node& game) {
    static std::string target;
    for (const auto* fish : app.findAll<TWGameShark2_Fish>()) {
        if (fish->getParent() == &game) target = fish->getWord();
    }
    for (const auto* fish : app.findAll<TWGameShark2_Fish>()) {
        if (fish->getParent() == &game || fish->isTapped() || fish->getWord() != target) continue;
        const Vec2 middle = fish->getWorldBox().center();
        if (middle.x < 80 || middle.x > visibleSize().width - 80 || !app.tap(fish)) continue;
        return app.wait(0.3f);
    }
}

}  // namespace play
