/*
 * Checks the engine's own measuring: the processor time and wall time of a step, and the report of
 * the moment when the first picture is shown. The second test hands the loop one end of a pipe
 * through an environment variable and reads the report from the other.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/Measure.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

std::chrono::nanoseconds monotonicNow() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Spins until this thread has used that much processor time. A sleep would pass wall time but use
// no processor.
void burnProcessor(std::chrono::nanoseconds length) {
    for (const auto end = threadProcessorTime() + length; threadProcessorTime() < end;) {
    }
}

TEST(Measure, AStepCostsWhatItsFunctionsDoAndNotTheWaitForWorkers) {
    Driver driver;
    driver.measureProcessor(true);
    Node* node = driver.show(make<Node>());
    node->after(0, [] { burnProcessor(5ms); });
    driver.step();
    EXPECT_GE(driver.lastStepCost().processor, 5ms);
    EXPECT_GE(driver.lastStepCost().wall, 4ms);

    // The worker burns 20 ms on its own thread, which must not count in the processor time of the
    // step.
    runOnWorker(
        *node, [] { burnProcessor(20ms); }, [] {});
    driver.step();
    EXPECT_LT(driver.lastStepCost().processor, 5ms);
}

TEST(Measure, TheLoopTellsTheNamedDescriptorWhenTheFirstPictureIsShown) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Set before the Driver is made, so that the loop can find the descriptor's number.
    setenv(firstPictureVariable, std::to_string(ends[1]).c_str(), 1);
    const auto before = monotonicNow();
    {
        Driver driver;
        // Quits from inside the loop, as run would otherwise not return.
        post([] { stage::quit(); });
        driver.runtime().run();
    }
    unsetenv(firstPictureVariable);

    char line[64] = {};
    // Reading one byte less than the buffer holds keeps a zero at the end for strtoll.
    ASSERT_GT(read(ends[0], line, sizeof line - 1), 0);
    char* next = nullptr;
    const std::chrono::nanoseconds shown(std::strtoll(line, &next, 10));
    EXPECT_GT(shown, before);
    EXPECT_LT(shown, monotonicNow());
    const std::chrono::nanoseconds processor(std::strtoll(next, &next, 10));
    EXPECT_GT(processor, 0ns);
    EXPECT_EQ(*next, '\n');
    // Told once, the descriptor is closed, so the reader sees its end.
    EXPECT_EQ(read(ends[0], line, sizeof line), 0);
    close(ends[0]);
}

}  // namespace
