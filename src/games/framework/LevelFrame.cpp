/*
 * Schedules the timed steps around a game's play on the game node itself.
 */
#include "games/framework/LevelFrame.h"

#include "games/framework/TWGameBase.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;

namespace commongames {

void countPlayAfter(Node& game, const GuideCounter& counter, float seconds) {
    // The counter is captured by copy, so the caller's own may be gone when the timer fires.
    game.after(seconds, "count_guide", [counter] { counter.countPlay(); });
}

void closeAfter(TWGameBase& game, float seconds) {
    game.after(seconds, "finish_game", [&game] {
        // The sound is stopped before the game is told that it is closed.
        math::AudioHelper::getInstance()->stopEffect();
        game.onClosedGame(true);
    });
}

}  // namespace commongames
