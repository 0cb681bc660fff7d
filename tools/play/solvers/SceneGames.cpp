#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveSceneGame(Session& app, Node& game) {
    // A child, too, looks before it acts.
    makeStatedMove(app, game, {.whileWaiting = true, .look = 0.3f, .dragSeconds = 0.3f, .afterwards = 0});
}

}  // namespace play
