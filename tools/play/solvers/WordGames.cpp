#include <algorithm>

#include "games/framework/Overlays.h"
#include "games/framework/TWGameBase.h"
#include "games/words/frog/FrogSentenceGame.h"
#include "games/words/frog/TextLeaf.h"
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

/// Drags the leaf of the word being chosen onto the river, once the panel has come up.
void solveFrogSentence(Session& app, Node& game) {
    const auto* frog = dynamic_cast<FrogSentenceGame*>(&game);
    const Node* panel = game.find("answer_panel");
    if (!frog || frog->getState() != FrogSentenceGame::State::Choosing || !panel || panel->getActionCount() > 0) return;
    for (const TextLeaf* leaf : app.findAll<TextLeaf>()) {
        if (leaf->getText() != frog->wantedLeaf() || !leaf->isResting() || !leaf->isTouchEnabled()) continue;
        app.drag(leaf->getWorldPosition(), frog->getSlotPosition(), 0.5f);
        return app.wait(0.5f);
    }
}

}  // namespace play
