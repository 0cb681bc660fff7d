#include <algorithm>

#include "games/framework/Overlays.h"
#include "games/framework/TWGameBase.h"
#include "games/words/cactus/MexicanCactus_Item.h"
#include "games/words/frog/FrogSentenceGame.h"
#include "games/words/frog/TextLeaf.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

/// Fills the places from the left: a cactus that fits the first wrong place is dragged onto the one that stands there.
void solveCactus(Session& app, Node&) {
    if (app.find<commongames::TouchShield>()) return;
    std::vector<MexicanCactus_Item*> row = app.findAll<MexicanCactus_Item>();
    if (row.size() < 2 || std::ranges::any_of(row, [](const Node* each) { return each->getActionCount() > 0; })) return;
    std::ranges::sort(row, {}, [](const Node* each) { return each->getWorldPosition().x; });
    for (std::size_t place = 0; place < row.size(); ++place) {
        if (row[place]->fitsIn(static_cast<int>(place))) continue;
        for (std::size_t other = place + 1; other < row.size(); ++other) {
            if (!row[other]->fitsIn(static_cast<int>(place))) continue;
            // A little beyond the middle of the one in place, so that its other neighbour is not touched.
            const Vec2 drop = row[place]->getWorldPosition() - Vec2{60, 0};
            app.drag(row[other]->getWorldPosition(), drop, 0.5f);
            return app.wait(0.5f);
        }
    }
}

void solveGears(Session& app, Node& game) {
    if (app.find<commongames::TouchShield>()) return;
    const std::optional<commongames::Move> move = static_cast<const TWGameBase&>(game).nextMove();
    if (!move) return;
    app.drag(move->from, move->to, 0.5f);
    app.wait(0.5f);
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
