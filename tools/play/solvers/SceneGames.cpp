#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveSceneGame(Session& app, Node& game) {
    const auto& scene = static_cast<const TWGameBase&>(game);
    if (!scene.isWaitingForChild()) return;
    // A child, too, looks before it acts.
    app.wait(0.3f);
    const std::optional<commongames::Move> move = scene.nextMove();
    if (!move) return;
    if (move->kind == commongames::Move::Kind::drag) return app.drag(move->from, move->to);
    app.tap(move->from);
}

}  // namespace play
