#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Taps to start the letters, and then drags the pig under the lowest letter that the basket wants.
void solvePiggy(Session& app, Node& game) {
    makeStatedMove(app, game, {.dragSeconds = 0.3f, .afterwards = 0.1f});
}

}  // namespace play
