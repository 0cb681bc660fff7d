#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Taps to start the letters, and then drags the pig under the lowest letter that the basket wants.
void solvePiggy(Session& app, Node& game) {
    const std::optional<commongames::Move> move = static_cast<const TWGameBase&>(game).nextMove();
    if (!move) return;
    if (move->kind == commongames::Move::Kind::tap) {
        app.tap(move->from);
    } else {
        app.drag(move->from, move->to, 0.3f);
    }
    app.wait(0.1f);
}

}  // namespace play
