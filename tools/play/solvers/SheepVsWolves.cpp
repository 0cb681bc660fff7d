#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveSheepVsWolves(Session& app, Node& game) {
    // The game names an animal only once the farm stands still and the animal stands in its column; a child watches
    // the runner set off before choosing the next one.
    makeStatedMove(app, game, {.whileWaiting = true});
}

}  // namespace play
