#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Taps the balloon with the answer, and lets the throw play.
void solveWaterBalloon(Session& app, Node& game) {
    makeStatedMove(app, game);
}

}  // namespace play
