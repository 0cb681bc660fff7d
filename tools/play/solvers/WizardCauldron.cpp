#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Drags the stone of the missing part into the cauldron, and lets the word be read.
void solveWizardCauldron(Session& app, Node& game) {
    makeStatedMove(app, game);
}

}  // namespace play
