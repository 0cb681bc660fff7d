/*
 * Three games played alike: each call makes the move that the game states, but none while a touch
 * shield is up.
 */
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveCactus(Session& app, Node& game) {
    makeStatedMove(app, game, {.notUnderShield = true});
}

void solveGears(Session& app, Node& game) {
    makeStatedMove(app, game, {.notUnderShield = true});
}

void solveFrogSentence(Session& app, Node& game) {
    makeStatedMove(app, game, {.notUnderShield = true});
}

}  // namespace play
