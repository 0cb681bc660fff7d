/*
 * Solves two pairing games by comparing names, with at most one move per call. Matching drags a
 * card onto the frame named by its answer, and the memory game taps one closed card at a time.
 */
#include "games/choice/matching/TWGameMatchingAnswer.h"
#include "games/choice/matching/TWGameMatchingFrame.h"
#include "games/choice/memory/TWGameMakeAMatch_Item.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void solveMatching(Session& app, Node&) {
    for (const auto* card : app.findAll<TWGameMatchingAnswer>()) {
        if (card->isLocked() || card->getActionCount() > 0) continue;
        for (const auto* frame : app.findAll<TWGameMatchingFrame>()) {
            // A frame that is answered or still moving is passed over; if no frame suits this
            // card, the next card is tried.
            if (frame->getAnswered() || frame->getActionCount() > 0) continue;
            if (frame->getObjectName() != card->getAnswer()) continue;
            app.drag(card->getWorldBox().center(), frame->getWorldBox().center());
            return app.wait(0.5f);
        }
    }
}

void solveMakeAMatch(Session& app, Node& game) {
    std::vector<const TWGameMakeAMatch_Item*> open;
    std::vector<const TWGameMakeAMatch_Item*> closed;
    for (const auto* card : app.findAll<TWGameMakeAMatch_Item>()) {
        // One moving card is enough to put off the whole move to a later call.
        if (card->getActionCount() > 0) return;
        if (card->isDescendantOf(game.find("panel_object"))) (card->isFaceDown() ? closed : open).push_back(card);
    }
    if (open.size() > 1) return;
    for (const auto* card : closed) {
        // With no card open, the first closed one will do; with one open, closed cards of another
        // name are skipped.
        if (!open.empty() && card->getObjectName() != open.front()->getObjectName()) continue;
        app.tap(card);
        return app.wait(0.6f);
    }
}

}  // namespace play
