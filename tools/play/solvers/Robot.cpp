#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Drags the card that is asked for into the robot, and lets it swallow the card.
void solveRobot(Session& app, Node& game) {
    makeStatedMove(app, game);
}

}  // namespace play
