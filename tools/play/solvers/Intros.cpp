/*
 * Waits up to 90 seconds for an intro to leave the stage or reach its ended state, and otherwise
 * taps the pause button to resume it.
 */
#include "quiz/framework/Math_Quiz.h"
#include "tools/play/Solvers.h"

using namespace engine;

namespace play {

void watchIntro(Session& app, Node& intro) {
    constexpr float longestIntroSeconds = 90;
    const auto isOver = [&] {
        return !intro.isOnStage() || static_cast<Math_Quiz&>(intro).getState() == Math_Quiz::State::ended;
    };
    if (app.waitUntil(isOver, longestIntroSeconds)) return;
    // A stray tap has paused it.
    app.tap("button_pause");
}

}  // namespace play
