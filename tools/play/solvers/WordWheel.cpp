#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Drags the right bubble off the turning wheel into the TV, once the wheel takes drags.
void solveWordWheel(Session& app, Node& game) {
    makeStatedMove(app, game, {.whileWaiting = true, .look = 0.3f, .dragSeconds = 0.6f, .afterwards = 0.5f});
}

}  // namespace play
