#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Hits the mole that the game asks for as soon as it is up, and then lets the hit play.
void solveWhackAMole(Session& app, Node& game) {
    const std::optional<commongames::Move> move = static_cast<const TWGameBase&>(game).nextMove();
    if (!move) return;
    app.tap(move->from);
    app.wait(0.2f);
}

}  // namespace play
