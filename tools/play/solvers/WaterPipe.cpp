#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Drags the piece that fits the first open gap into it, and lets the water run.
void solveWaterPipe(Session& app, Node& game) {
    makeStatedMove(app, game, {.whileWaiting = true});
}

}  // namespace play
