#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Taps the sheep with the missing letters, and lets the UFO beam it up.
void solveUfo(Session& app, Node& game) {
    makeStatedMove(app, game);
}

}  // namespace play
