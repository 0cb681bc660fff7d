/*
 * Plays five games, with at most one move per call and none when nothing can be done yet. Frog,
 * plane and bubbles search the items that the session finds through tapFirst, while the eggs and
 * Birdie follow the move that the game itself states.
 */
#include "engine/widgets/Text.h"
#include "games/choice/bubbles/WdBubbleBoom_Item.h"
#include "games/choice/frog/TWGameJumpingFrog_Item.h"
#include "games/choice/plane/TWGameLandThePlane_Item.h"
#include "games/framework/TWGameBase.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {
namespace {

/// Taps the first T that is wanted, once it can be tapped and has grown to its size.
template <class T, class Wanted>
void tapFirst(Session& app, Wanted isWanted) {
    for (const T* each : app.findAll<T>()) {
        // The tap stands last, so it is tried only on a wanted item that is ready; if it returns
        // false, the loop goes on to the next item.
        if (each->isTouchEnabled() && each->isEnabled() && each->getScale() >= 1 && isWanted(*each) && app.tap(each)) {
            return app.wait(0.5f);
        }
    }
}

const std::string& targetOf(Node& game) {
    return game.need<Text>("text")->getText();
}

}  // namespace

void solveHatchingEggs(Session& app, Node& game) {
    const auto& eggs = static_cast<const TWGameBase&>(game);
    if (!eggs.isWaitingForChild()) return;
    app.wait(0.3f);
    // Asked for only after the wait, so the move fits the eggs as they are by then, and there may
    // be none left.
    if (const auto move = eggs.nextMove()) app.tap(move->from);
}

void solveJumpingFrog(Session& app, Node& game) {
    tapFirst<TWGameJumpingFrog_Item>(app, [&](const auto& pad) { return pad.getWord().text == targetOf(game); });
}

void solveLandThePlane(Session& app, Node& game) {
    tapFirst<TWGameLandThePlane_Item>(app, [&](const auto& island) { return island.getItem().text == targetOf(game); });
}

void solveBirdie(Session& app, Node& game) {
    makeStatedMove(app, game, {.dragSeconds = 0.3f, .afterwards = 1.5f});
}

void solveBubbles(Session& app, Node&) {
    // Every bubble is wanted here, so the first one that can be tapped is taken.
    tapFirst<WdBubbleBoom_Item>(app, [](const auto&) { return true; });
}

}  // namespace play
