#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Taps the sheep with the missing letters, and lets the UFO beam it up.
void solveUfo(Session& app, Node& game) {
    const std::optional<commongames::Move> move = static_cast<const TWGameBase&>(game).nextMove();
    if (!move) return;
    app.tap(move->from);
    app.wait(0.5f);
}

}  // namespace play
