#include "games/framework/Overlays.h"
#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

namespace {

/// Makes the game's next move, a tap or a drag, unless a shield covers the screen, and gives it a moment.
void moveAsAsked(Session& app, Node& game) {
    if (app.find<commongames::TouchShield>()) return;
    const std::optional<commongames::Move> move = static_cast<const TWGameBase&>(game).nextMove();
    if (!move) return;
    if (move->kind == commongames::Move::Kind::tap) {
        app.tap(move->from);
    } else {
        app.drag(move->from, move->to, 0.5f);
    }
    app.wait(0.5f);
}

}  // namespace

void solveTyping(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveWordTrain(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveDiamondDig(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveBulldozer(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveWordMachine(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveChickens(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveBuildSentence(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveBuildWall(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solvePlugInBulb(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveLoadTheTrain(Session& app, Node& game) {
    moveAsAsked(app, game);
}

void solveRabbitClassify(Session& app, Node& game) {
    moveAsAsked(app, game);
}

}  // namespace play
