/*
 * Carries out the next move that a game states, as a drag or a tap, with the conditions and waits
 * that the Pace sets.
 */
#include "games/framework/Overlays.h"
#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void makeStatedMove(Session& app, Node& game, const Pace& pace) {
    const auto& stated = static_cast<const TWGameBase&>(game);
    if (pace.whileWaiting && !stated.isWaitingForChild()) return;
    if (pace.notUnderShield && app.find<commongames::TouchShield>()) return;
    if (pace.look > 0) app.wait(pace.look);
    // Read after the look, so that the move fits the game as it stands then.
    const std::optional<commongames::Move> move = stated.nextMove();
    // With onScreen set, a move that starts outside the visible area is not made in this call.
    if (!move || (pace.onScreen && !Rect({}, visibleSize()).contains(move->from))) return;
    if (move->kind == commongames::Move::Kind::drag) {
        app.drag(move->from, move->to, pace.dragSeconds);
    } else {
        app.tap(move->from);
    }
    if (pace.afterwards > 0) app.wait(pace.afterwards);
}

void solveByStatedMove(Session& app, engine::Node& game) {
    makeStatedMove(app, game, {.notUnderShield = true});
}

}  // namespace play
