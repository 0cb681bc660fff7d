/*
 * Makes the move that the game states, unless a touch shield is up.
 */
#include "tools/play/Solvers.h"

namespace play {

void solveLevelGame(Session& app, engine::Node& game) {
    makeStatedMove(app, game, {.notUnderShield = true});
}

}  // namespace play
