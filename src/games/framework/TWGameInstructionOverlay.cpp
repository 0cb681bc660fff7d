/*
 * Waits as a child of the game, has the voices spoken on its own behalf, and then leaves.
 */
#include "games/framework/TWGameInstructionOverlay.h"

#include "games/framework/Sounds.h"

using namespace engine;

void TWGameInstructionOverlay::playInstructionAfterDelay(Node& game, float delay, std::vector<std::string> voices,
                                                         Callback finished) {
    game.add<TWGameInstructionOverlay>(delay, std::move(voices), std::move(finished));
}

TWGameInstructionOverlay::TWGameInstructionOverlay(float delay, std::vector<std::string> voices, Callback finished) {
    const auto leave = [this, finished = std::move(finished)] {
        // The node leaves before the callback, so that `finished` finds the game without it and
        // can add the next one.
        removeFromParent();
        if (finished) finished();
    };
    after(delay, [this, voices = std::move(voices), leave] { commongames::speak(voices, *this, leave); });
}
