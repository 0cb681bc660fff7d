// What drawing costs. It needs no assets and no display.

#include <benchmark/benchmark.h>

#include "engine/Driver.h"
#include "engine/Random.h"
#include "engine/backend/Display.h"
#include "engine/draw/Bitmap.h"
#include "engine/draw/Sprite.h"

using namespace engine;

namespace {

// Keeps `count` sprites in motion without end, so that each step has something to move and each
// frame differs from the last. The sprites draw from a pool of 32 textures, so many of them share
// one.
void addMovingSprites(Driver& driver, int count, int side) {
    constexpr int pictureCount = 32;
    std::vector<TextureRef> pictures;
    // Only the first channel differs, from 0 up to 31 * 8 = 248, which stays within 0 to 255.
    for (int i = 0; i < pictureCount; ++i)
        pictures.push_back(Texture::fromBitmap(Bitmap(side, side, {i * 8, 90, 200, 200})));
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = driver.show(make<Sprite>(pickOne(pictures)));
        sprite->setPosition(visibleSize().at(randomFloat(0, 0.9f), randomFloat(0, 0.9f)));
        const Action drift = moveBy(randomFloat(1, 2), {60, 60});
        // The way back undoes the way out, so a sprite stays within 60 units of its start however
        // long the benchmark runs.
        sprite->run(forever(sequence(drift, drift.reversed())));
    }
}

/// A step of logic and the draw list, before any rasterising.
void twoThousandMovingSprites(benchmark::State& state) {
    Driver driver;
    addMovingSprites(driver, 2000, 64);
    for ([[maybe_unused]] auto frame : state) {
        driver.runtime().step();
        // The list is built inside the timed loop and so is part of the cost. The counter is
        // overwritten each time: the last frame's count is reported.
        state.counters["draw_calls"] = driver.runtime().buildFrame().getDrawCallCount();
    }
}
BENCHMARK(twoThousandMovingSprites)->Unit(benchmark::kMillisecond);

/// A background and thirty cards, rasterised and read back at the given width and height.
void wholeScreen(benchmark::State& state) {
    Driver driver({.window = {state.range(0), state.range(1)}, .display = DisplayKind::Offscreen});
    Sprite* background = driver.show(make<Sprite>(Texture::fromBitmap(Bitmap(2732, 1536, colors::white), 2)));
    background->setPosition(visibleSize().center());
    addMovingSprites(driver, 30, 140);
    Runtime& runtime = driver.runtime();
    // One frame is captured before the timing starts, which keeps the work of the first capture
    // out of the result.
    runtime.display().capture(runtime.buildFrame());
    for ([[maybe_unused]] auto frame : state) {
        runtime.step();
        runtime.display().capture(runtime.buildFrame());
    }
}
BENCHMARK(wholeScreen)
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
