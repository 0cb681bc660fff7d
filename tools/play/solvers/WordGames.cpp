#include <algorithm>

#include "games/framework/Overlays.h"
#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

namespace {

/// Makes the game's next move, a drag, unless a shield covers the screen, and gives it a moment.
void dragAsAsked(Session& app, Node& game) {
    if (app.find<commongames::TouchShield>()) return;
    const std::optional<commongames::Move> move = static_cast<const TWGameBase&>(game).nextMove();
    if (!move) return;
    app.drag(move->from, move->to, 0.5f);
    app.wait(0.5f);
}

}  // namespace

void solveCactus(Session& app, Node& game) {
    dragAsAsked(app, game);
}

void solveGears(Session& app, Node& game) {
    dragAsAsked(app, game);
}

void solveFrogSentence(Session& app, Node& game) {
    dragAsAsked(app, game);
}

}  // namespace play
