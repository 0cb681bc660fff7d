#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/detail/ActionRunner.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace {

/// Steps the app, drawing after each step as the main loop does, and gives how many frames were drawn.
std::int64_t framesDrawnIn(play::Session& app, float seconds) {
    Runtime& runtime = app.runtime();
    const std::int64_t before = runtime.frameCounts().drawn;
    for (int step = 0; step < seconds * Node::stepsPerSecond; ++step) {
        app.step();
        runtime.drawFrame();
    }
    return runtime.frameCounts().drawn - before;
}

// What moves by itself rests a few seconds after the last touch; from then on, a screen that a family leaves open
// shows what it showed, and no frame is drawn for it.
TEST(StillScreens, EachLeftAloneDrawsNothing) {
    constexpr float calmSeconds = 4;
    play::Session app;
    app.skipFirstRun();
    for (const play::Screen& screen : play::stillScreens()) {
        app.clearStage();
        screen.open(app);
        app.wait(screen.settleSeconds);
        EXPECT_GT(framesDrawnIn(app, calmSeconds), 0) << screen.name << " was never drawn";
        // A change made before the screen came to rest may still wait for its frame, as long as the pace lets a
        // frame that costs much wait; a slow build's frames cost much. Shown now, it leaves only what changes after.
        app.runtime().drawFrame(true);
        EXPECT_EQ(framesDrawnIn(app, std::min(screen.stillSeconds - calmSeconds, 10.f)), 0) << screen.name;
        // Nor does anything unseen move, which would keep the main loop from sleeping.
        EXPECT_FALSE(ActionRunner::get().hasAwake()) << screen.name;
    }
    EXPECT_EQ(app.takeMissing(), ValueVector{});
}

}  // namespace
