#include "games/choice/eggs/HatchingEggs_Item.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveHatchingEggs(Session& app, Node& game) {
    const auto* egg = game.find<HatchingEggs_Item>("right");
    if (egg && egg->isEnabled()) app.tap(egg);
}

}  // namespace play
