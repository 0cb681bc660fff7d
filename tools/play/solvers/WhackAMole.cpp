#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Hits the mole that the game asks for as soon as it is up, and then lets the hit play.
void solveWhackAMole(Session& app, Node& game) {
    makeStatedMove(app, game, {.afterwards = 0.2f});
}

}  // namespace play
