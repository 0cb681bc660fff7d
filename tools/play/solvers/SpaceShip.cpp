#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Taps the meteorite with the sound that was heard, and lets the shot play.
void solveSpaceShip(Session& app, Node& game) {
    makeStatedMove(app, game);
}

}  // namespace play
