/*
 * Checks how the engine turns seconds into steps, 60 to the second, and what timers, actions,
 * posted functions and worker results do on each of them. The first group of tests steps a driver
 * by hand, lets callbacks write words into a shared list, and reads from that list what ran and in
 * which order. A second group lets the runtime's own loop run against the wall clock and measures
 * how long it slept and how often it woke. The last group feeds made-up time points to the pacer
 * and reads back the number of steps due.
 */
#include <gmock/gmock.h>

#include <climits>
#include <thread>

#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/detail/Pacer.h"

using namespace engine;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Time : public testing::Test {
protected:
    // The word is captured by value, so the callback can run many times and after this call has
    // returned. It also holds a plain pointer to the fixture, which it must not outlive.
    Callback note(std::string word) {
        return [this, word] { heard.push_back(word); };
    }

    // Members are destroyed in reverse order, so this list outlives the driver and any callback
    // still held there that writes to it. The node comes last because the driver creates its place
    // on show.
    std::vector<std::string> heard;
    Driver driver;
    Ref<Node> node = driver.show(make<Node>());
};

TEST_F(Time, ATimerFiresOnTheStepThatItsDelayNames) {
    // At 60 steps a second, 0.1 s is 6 steps and 90 s is 5400. Zero and negative delays still take
    // one step. As a float, 0.1 lies slightly above a tenth, so rounding its product with 60 up in
    // double precision would give 7.
    for (const auto& [delay, steps] : {std::pair{0.f, 1}, {-1.f, 1}, {0.1f, 6}, {0.5f, 30}, {90.f, 5400}}) {
        heard.clear();
        // For a delay due on the first step this is step(0), so the check that follows shows that
        // setting the timer does not itself run the function.
        node->after(delay, note("due"));
        driver.step(steps - 1);
        EXPECT_THAT(heard, IsEmpty()) << delay;
        driver.step();
        EXPECT_THAT(heard, ElementsAre("due")) << delay;
    }
}

TEST_F(Time, SettingAPendingTimerAgainReplacesItsFunctionAndRestartsItsWait) {
    Timer timer(*node);
    timer.after(1, note("first"));
    driver.wait(0.9f);
    // Set again at 0.9 s, the timer is due at 1.9 s. At 1.8 s the first function would long have
    // run had it not been replaced, and the second is not due yet.
    timer.after(1, note("second"));
    driver.wait(0.9f);
    EXPECT_THAT(heard, IsEmpty());
    // Waiting far beyond the due time also shows that the function runs once and does not repeat.
    driver.wait(5);
    EXPECT_THAT(heard, ElementsAre("second"));
}

TEST_F(Time, AHandleReplacesWhatItHadPendingAndGoesWithItsHandleOrItsOwner) {
    Timer first(*node);
    Timer second(*node);
    first.after(1, note("first"));
    second.after(1, note("second"));
    driver.wait(0.9f);
    // Moves the first handle's due time from 1 s to 1.9 s. The second shares the owner but keeps
    // its own time, so at 1.1 s only it has run.
    first.after(1, note("first again"));
    EXPECT_TRUE(first.pending());
    driver.wait(0.2f);
    EXPECT_THAT(heard, ElementsAre("second"));
    EXPECT_FALSE(second.pending());
    first.cancel();
    EXPECT_FALSE(first.pending());
    // Goes past 1.9 s, when the cancelled function would have been due.
    driver.wait(2);
    EXPECT_THAT(heard, ElementsAre("second"));

    {
        // The handle ends with this block, before a single step is taken. Were its timer to
        // survive, the wait of one second below would record the word about ten times.
        Timer gone(*node);
        gone.every(0.1f, note("gone"));
    }
    // Held by pointer so that the owner can be destroyed while its timer handle still exists. The
    // handle's own destructor then runs with the owner already gone.
    auto owner = std::make_unique<Owner>();
    Timer outlived(*owner);
    outlived.after(0, note("outlived"));
    owner.reset();
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("second"));
}

// A timer that is set again or cancelled is a handle: code outside the engine cannot name a timer by a key.
template <class T>
concept NamesTimers = requires(T& owner, Callback function) {
    owner.after(1.f, "key", function);
};
template <class T>
concept CancelsNamedTimers = requires(T& owner) {
    owner.cancelTimer("key");
};
// A requires expression is false when its call does not compile, so adding a keyed overload to the
// node would stop this test from building.
static_assert(!NamesTimers<Node> && !CancelsNamedTimers<Node>);

TEST_F(Time, ATimerMaySetItselfAgainAndThenWaitsForTheNextStep) {
    Timer timer(*node);
    int runs = 0;
    // The type is spelled out because a variable declared with auto cannot be used in its own
    // initializer. The lambda refers to itself by reference, so this variable has to live as long
    // as the timer may run it.
    Callback again = [&] {
        if (++runs < 3) timer.after(0, again);
    };
    timer.after(0, again);
    driver.step();
    EXPECT_EQ(runs, 1);
    // Two steps are enough for the remaining runs. The others show that the third run, which sets
    // nothing, really ends the chain.
    driver.step(10);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(timer.pending());
}

TEST_F(Time, ARepeatCountOfTwoGivesThreeRuns) {
    // The count is of repeats after the first run: the runs fall at 5, 6 and 7 s, and none follow
    // up to 15 s.
    node->every({.interval = 1, .times = 2, .firstAfter = 5}, note("tick"));
    driver.wait(5);
    EXPECT_EQ(heard.size(), 1u);
    driver.wait(10);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Time, WhatAnOwnerWaitsForIsDroppedWithIt) {
    {
        // The owner dies at the end of the block with four things outstanding: a timer, a posted
        // function, a worker's result and an event listener. No step is taken before that, so none
        // of them can have run early.
        Owner owner;
        owner.after(0, note("timer"));
        post(owner, note("posted"));
        runOnWorker(
            owner, [] {}, note("worker"));
        events::on(owner, "event", note("event"));
    }
    events::emit("event");
    driver.step(3);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Time, ANodeBuiltOffStageWaitsAndStartsWhenItEnters) {
    const Ref<Node> ahead = make<Node>();
    Node* inner = ahead->add<Node>();
    // Both delays are shorter than the 3 s spent off stage, so a clock that ran there would
    // already have fired them. The event listener is deaf for the same time.
    inner->after(0.5f, note("timer"));
    inner->run(sequence(delayFor(1), call(note("action"))));
    events::on(*inner, "event", note("event"));
    driver.wait(3);
    events::emit("event");
    EXPECT_THAT(heard, IsEmpty());

    node->addChild(ahead);
    // Hiding the node shows that being on stage is what counts: an invisible branch still hears
    // events and runs its timers and actions.
    ahead->setVisible(false);
    events::emit("event");
    // Both waits count from the moment of entry, so the timer comes at 0.5 s and the action at 1
    // s, after the event that was emitted at once.
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("event", "timer", "action"));
}

TEST_F(Time, LeavingPausesAndCleanUpCancelsDownTheTree) {
    for (const Cleanup cleanup : {Cleanup::No, Cleanup::Yes}) {
        heard.clear();
        Node* inner = node->add<Node>();
        inner->after(1, note("timer"));
        inner->run(sequence(delayFor(1), call(note("action"))));
        // The timer and the action belong to the child, not to the node being removed, so the
        // choice has to reach down the tree. Without cleanup both keep their full second and
        // finish after the return; with it both are gone, hence 2 or 0.
        node->removeFromParent(cleanup);
        driver.wait(2);
        // The fixture's own reference has kept the node alive while it was off stage, so the same
        // node can be shown again.
        driver.show(node.get());
        driver.wait(1);
        EXPECT_EQ(heard.size(), cleanup == Cleanup::No ? 2u : 0u);
    }
}

TEST_F(Time, APauseIsNeitherCountedNorRecursive) {
    node->after(0, note("parent"));
    node->add<Node>()->after(0, note("child"));
    // Paused twice and resumed once: the parent runs on the second step, so pauses do not nest.
    // The child runs on the first, so its parent's pause does not reach it.
    node->pause();
    node->pause();
    driver.step();
    node->resume();
    driver.step();
    EXPECT_THAT(heard, ElementsAre("child", "parent"));
}

TEST_F(Time, PostedFunctionsRunInOrderOnTheNextStep) {
    post([&] {
        // Posted while the posted functions are being run, so it waits for the following step
        // instead of joining the current one.
        post(note("third"));
        heard.push_back("first");
    });
    post(note("second"));
    EXPECT_THAT(heard, IsEmpty());
    driver.step();
    EXPECT_THAT(heard, ElementsAre("first", "second"));
    driver.step();
    EXPECT_EQ(heard.back(), "third");
}

TEST_F(Time, AWorkersResultArrivesOnTheUiThread) {
    std::thread::id worker, receiver;
    // The first function runs on the worker and its return value becomes the argument of the
    // second. Had the second not run by the end of the step, both ids would still be the default
    // one, which equals no running thread, and the checks would fail.
    runOnWorker(
        *node, [] { return std::this_thread::get_id(); },
        [&](std::thread::id id) { std::tie(worker, receiver) = std::pair(id, std::this_thread::get_id()); });
    driver.step();
    EXPECT_EQ(receiver, std::this_thread::get_id());
    EXPECT_NE(worker, receiver);
}

TEST_F(Time, MovesAndJumpsAddUpWithEachOtherAndWithADirectChange) {
    node->run(moveBy(1, {100, 0}));
    node->run(jumpBy(0.5f, {0, 50}, 80, 2));
    EXPECT_EQ(node->getPosition(), Vec2());
    driver.wait(0.3f);
    // Changes the position while both motions are under way. An action that wrote its start plus
    // its progress would wipe out these 7; adding only its own change each step gives 100 + 7 =
    // 107.
    node->setX(node->getX() + 7);
    driver.wait(1);
    EXPECT_NEAR(node->getX(), 107, 0.01);
    EXPECT_NEAR(node->getY(), 50, 0.01);
}

TEST_F(Time, EveryEasingLandsExactlyAndItsReverseLeadsBack) {
    // Relies on the curves being numbered from zero without gaps, with the bounce last. A curve
    // added after it would not be tried.
    for (int curve = 0; curve <= static_cast<int>(Curve::Bounce); ++curve) {
        for (const Ends ends : {Ends::In, Ends::Out, Ends::InOut}) {
            const Action there = ease(spawn(moveBy(0.25f, {30, 40}), scaleBy(0.25f, 2)), {Curve(curve), ends});
            node->run(there);
            driver.wait(0.25f);
            // Compared exactly, not nearly: after 15 steps the end has to be the given value
            // itself, whatever the curve did on the way.
            EXPECT_EQ(node->getPosition(), Vec2(30, 40)) << curve;
            node->run(there.reversed());
            driver.wait(0.25f);
            EXPECT_EQ(node->getPosition(), Vec2()) << curve;
            EXPECT_EQ(node->getScale(), 1) << curve;
        }
    }
}

TEST_F(Time, ASequenceStepReadsItsStartWhenItStartsAndKeepsTimeAcrossSteps) {
    // A repeat lasts 0.01 s and a step about 0.0167 s, so time left over from one repeat must pass
    // into the next: 100 repeats then take 60 steps, not 100. The negative and zero durations
    // finish within that same last step.
    node->run(sequence(repeat(moveBy(0.01f, {1, 0}), 100), scaleTo(-1, 3), scaleBy(0, 2), call(note("done"))));
    driver.step(59);
    EXPECT_THAT(heard, IsEmpty());
    driver.step();
    EXPECT_THAT(heard, ElementsAre("done"));
    EXPECT_EQ(node->getX(), 100);
    // The second scaling starts from the 3 that the first one left, giving 6. Had it read its
    // start when the sequence was run, the scale would have been 2.
    EXPECT_EQ(node->getScale(), 6);
    EXPECT_EQ(node->getActionCount(), 0);
}

TEST_F(Time, ASequenceGoesOnAfterItsRemoveSelfStep) {
    // A weak reference, so that the test itself does not keep the node alive and can see when it
    // is let go.
    const WeakRef<Node> spark = node->add<Node>();
    spark->run(sequence(removeSelf(), delayFor(1), call(note("after"))));
    driver.wait(0.5f);
    // The node has left its parent, yet half of the delay is still to come: the running sequence
    // carries on without a place on stage, and the node is released once it is done.
    EXPECT_THAT(node->getChildren(), IsEmpty());
    driver.wait(1);
    EXPECT_THAT(heard, ElementsAre("after"));
    EXPECT_FALSE(spark);
}

TEST_F(Time, AnActionMayStopItselfAndAStoppedMotionHearsOfItOnce) {
    // The motion has no function for its progress, only one for being stopped. The wait of 10
    // below goes past the 9 given here, so a second report would show up.
    node->run(customAction(9, [&](Node&) { return Motion{{}, note("stopped")}; }));
    // Stops every action from inside one of them. The sequence must not go on to its next call,
    // while the node's timer, which is no action, still fires.
    node->run(sequence(delayFor(0.1f), call([&] { node->stopAllActions(); }), call(note("too late"))));
    node->after(0.2f, note("timer"));
    driver.wait(10);
    EXPECT_THAT(heard, ElementsAre("stopped", "timer"));
}

// A node that ticks only while something moves lets its tick rest; woken by a timer before its turn, it ticks in that
// very step, as it would have had it ticked all along.
TEST_F(Time, ARestingTickIsNotDueAndWakesInItsTurn) {
    struct Ticker : Node {
        Ticker() { setTicking(true); }
        void rest(bool resting) { setTickResting(resting); }
        void tick(float) override { ++ticks; }
        int ticks = 0;
    };
    Ticker* ticker = nullptr;
    bool wakes = false;
    Timer waker(*node);
    // Set before the ticker is added, so that its turn in a step comes first. The flag stays false
    // until the ticker exists, which keeps the null pointer from being used, and is cleared as it
    // is read, so the ticker is woken once.
    waker.everyStep([&](float) {
        if (std::exchange(wakes, false)) ticker->rest(false);
    });
    ticker = node->add<Ticker>();
    ticker->rest(true);
    driver.step(3);
    EXPECT_EQ(ticker->ticks, 0);
    wakes = true;
    driver.step();
    EXPECT_EQ(ticker->ticks, 1) << "woken by an earlier timer";

    // A timer of every step would hold the number of quiet steps at zero by itself.
    waker.cancel();
    ticker->rest(true);
    driver.runtime().drawFrame(true);
    EXPECT_EQ(driver.runtime().quietSteps(), INT_MAX);
    ticker->rest(false);
    EXPECT_EQ(driver.runtime().quietSteps(), 0);
}

TEST_F(Time, AnEndlessActionOfNoDurationRunsOnceAStep) {
    // Having no duration, the endless call could fill a step for ever; it has to yield after one
    // run. Three steps, then one more after the timers are cancelled, make 4 runs, and stopping
    // tag 7 prevents a fifth.
    node->run(sequence(delayFor(0), forever(call(note("again")))), 7);
    driver.step(3);
    node->cancelAllTimers();
    driver.step();
    node->stopAction(7);
    driver.step();
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(Time, TheLoopSleepsUntilTheStepBeforeATimerAndNotWhileAnythingMoves) {
    Runtime& runtime = driver.runtime();
    runtime.drawFrame(true);
    EXPECT_EQ(runtime.quietSteps(), INT_MAX) << "no timer waits";
    for (const auto& [delay, steps] : {std::pair{0.f, 1}, {0.1f, 6}, {0.5f, 30}, {90.f, 5400}}) {
        heard.clear();
        node->after(delay, note("due"));
        runtime.drawFrame(true);
        // A delay of 0.1 s is due on step 6, so 5 steps are quiet. Taking just that many and then
        // one more catches an answer that is too small as well as one that is too large.
        driver.step(runtime.quietSteps());
        EXPECT_THAT(heard, IsEmpty()) << delay;
        driver.step();
        EXPECT_THAT(heard, ElementsAre("due")) << delay;
    }

    node->after(0.1f, note("asleep"));
    node->pause();
    runtime.drawFrame(true);
    EXPECT_EQ(runtime.quietSteps(), INT_MAX) << "a paused node's timers do not count down";
    node->resume();
    node->cancelAllTimers();

    Timer steps(*node);
    const std::pair<const char*, std::function<void()>> moving[] = {
        {"a step not yet looked at", [&] { driver.step(); }},
        {"an action",
         [&] {
             node->run(moveBy(1, {100, 0}));
         }},
        {"a timer of every step", [&] { steps.everyStep([](float) {}); }},
        {"a posted function", [&] { post([] {}); }},
        {"a finger down",
         [&] {
             input::touchDown({1, 1});
         }},
    };
    for (const auto& [what, start] : moving) {
        start();
        if (std::string_view(what) != "a step not yet looked at") runtime.drawFrame(true);
        EXPECT_EQ(runtime.quietSteps(), 0) << what;
        // Long enough for the one-second move to end. The clean-up after it is the same for all
        // cases, whichever of them needs it, and must bring the runtime back to having nothing due
        // before the next cause is tried.
        driver.wait(2);
        input::touchUp({1, 1});
        node->stopAllActions();
        node->cancelAllTimers();
        driver.step();
        runtime.drawFrame(true);
        EXPECT_EQ(runtime.quietSteps(), INT_MAX) << "after " << what;
    }
}

TEST_F(Time, WhatMovesByItselfRestsWhileNobodyUsesTheAppAndWakesWhereItStoppedAtATouch) {
    Runtime& runtime = driver.runtime();
    Node* sea = node->add<Node>();
    // Set on the parent only; the child's action and timer below are expected to rest with it.
    sea->setAmbient(true);
    Node* wave = sea->add<Node>();
    wave->run(forever(moveBy(1, {60, 0})));
    int ticks = 0;
    Timer ripple(*wave);
    ripple.everyStep([&](float) { ++ticks; });
    // Hides the fixture's list of words within this test. The listener's assignment both sets it
    // and yields the true that it returns.
    bool heard = false;
    wave->addTouchListener({.began = [&](const Touch&) { return heard = true; }});
    Node* mascot = node->add<Node>();
    constexpr int walkTag = 1;
    mascot->run(forever(moveBy(1, {60, 0})), walkTag);
    // Its bob only moves by itself, and rests with the sea, beside what else it does.
    mascot->runAmbient(forever(moveBy(1, {0, 60})));
    const auto settle = [&](double seconds) {
        for (int i = 0; i < seconds * Node::stepsPerSecond; ++i) {
            driver.step();
            runtime.drawFrame();
        }
    };

    settle(2);
    EXPECT_GT(wave->getX(), 100) << "in use, what is ambient moves";
    settle(2);
    const float stoppedAt = wave->getX();
    const float bobbedTo = mascot->getY();
    const int ticksThen = ticks;
    // By 4 s the ambient things have come to rest, so these 2 s must change nothing about them.
    // The mascot's walk goes on through all 6 s, about 360 units, well over the 300 asked for.
    settle(2);
    EXPECT_EQ(wave->getX(), stoppedAt) << "left alone, its actions wait";
    EXPECT_EQ(ticks, ticksThen) << "and so do its timers";
    EXPECT_EQ(mascot->getY(), bobbedTo) << "and an ambient action of a node that is not";
    EXPECT_GT(mascot->getX(), 300) << "what is not ambient goes on";
    // The walk would otherwise keep the loop awake. Its tag lets it be stopped without touching
    // the ambient bob.
    mascot->stopAction(walkTag);
    driver.step();
    runtime.drawFrame(true);
    EXPECT_EQ(runtime.quietSteps(), INT_MAX) << "a screen where only the ambient moved is still, and the loop sleeps";

    input::touchDown(wave->toWorld({}));
    input::touchUp(wave->toWorld({}));
    EXPECT_TRUE(heard) << "a resting node hears the touch that wakes it";
    // Half a second is 30 steps: at 60 units a second that is 30 units further, and exactly 30
    // more ticks of the timer.
    settle(0.5);
    EXPECT_NEAR(wave->getX(), stoppedAt + 30, 2) << "it goes on from where it stopped";
    EXPECT_NEAR(mascot->getY(), bobbedTo + 30, 2);
    EXPECT_EQ(ticks, ticksThen + 30);

    settle(4);
    const float restingAt = wave->getX();
    stage::markInUse(2);
    // A full second awake gives about 60 units, so more than 50 shows that it moved for nearly all
    // of it.
    settle(1);
    EXPECT_GT(wave->getX(), restingAt + 50) << "what comes up by itself wakes it too";
}

TEST_F(Time, TheLoopTakesAQuarterOfASecondsStepsAWakeOnlyWhileNobodyTouchesAndGoesBackToOneAtOnce) {
    Runtime& runtime = driver.runtime();
    node->run(forever(moveBy(1, {10, 0})));
    const auto settle = [&] {
        // 200 steps are a little over 3.3 s, enough to turn calm again but shorter than the
        // transition of 5 below, which must still be running afterwards.
        for (int i = 0; i < 200; ++i) {
            driver.step();
            runtime.drawFrame();
        }
    };
    runtime.drawFrame();
    EXPECT_EQ(runtime.stepsAtOnce(), 1) << "a new scene";
    settle();
    EXPECT_EQ(runtime.stepsAtOnce(), Runtime::calmStepsAtOnce) << "what moves by itself, with nobody there";

    struct Waking {
        const char* what;
        std::function<void()> start;
        /// How long the full rate lasts: until the work is run, a while after the input, or as long as the cause.
        enum { UntilRun, ForAWhile, WhileItLasts } lasts;
    };
    // The order matters: the finger put down in one entry is lifted in the next but one line of
    // the table's causes, and the transition comes last because it replaces the scene that holds
    // the moving node.
    const Waking wakings[] = {
        {"a tap",
         [] {
             input::touchDown({1, 1});
             input::touchUp({1, 1});
         },
         Waking::ForAWhile},
        {"a finger kept down",
         [] {
             input::touchDown({1, 1});
         },
         Waking::WhileItLasts},
        {"a finger lifted",
         [] {
             input::touchUp({1, 1});
         },
         Waking::ForAWhile},
        {"a key", [] { input::pressKey(Key::Enter); }, Waking::ForAWhile},
        {"work posted for this thread", [] { post([] {}); }, Waking::UntilRun},
        {"a transition", [] { stage::replace(make<Scene>(), make<FadeTransition>(5)); }, Waking::WhileItLasts},
    };
    for (const Waking& waking : wakings) {
        const std::string_view what = waking.what;
        waking.start();
        // A scene's change counts once it is made, at the next step.
        if (what != "a transition") {
            EXPECT_EQ(runtime.stepsAtOnce(), 1) << what << ", at once";
        }
        driver.step();
        runtime.drawFrame();
        // A posted function has been run by the step just taken, so the full rate is no longer
        // promised here.
        if (waking.lasts != Waking::UntilRun) {
            EXPECT_EQ(runtime.stepsAtOnce(), 1) << what;
        }
        settle();
        EXPECT_EQ(runtime.stepsAtOnce(), waking.lasts == Waking::WhileItLasts ? 1 : Runtime::calmStepsAtOnce)
            << "after " << what;
    }
}

TEST(RealLoop, AQuietScreenSleepsUntilItsTimerOrUntilAnotherThreadPosts) {
    using namespace std::chrono_literals;
    for (const bool posts : {false, true}) {
        Driver driver;
        Node* node = driver.show(make<Node>());
        double endedAt = -1;
        const auto end = [&] {
            endedAt = stage::time();
            stage::quit();
        };
        // When the other thread is to end the run, the timer is only a fallback: a loop that
        // missed the post would stop after 30 s and fail the limit of 5 s instead of hanging.
        node->after(posts ? 30.f : 0.5f, end);
        // Before the other thread starts, whose wait may otherwise begin first on a busy machine.
        const auto start = std::chrono::steady_clock::now();
        std::thread other;
        if (posts) {
            other = std::thread([&] {
                std::this_thread::sleep_for(200ms);
                post(end);
            });
        }
        driver.runtime().run();
        const auto wall = std::chrono::steady_clock::now() - start;
        // The thread uses local variables by reference and has to finish before they go.
        // Destroying a thread that is still joinable would end the program.
        if (other.joinable()) other.join();
        if (posts) {
            EXPECT_GE(wall, 200ms);
            EXPECT_LT(wall, 5s) << "the post woke the loop";
        } else {
            // Time is counted in steps, 30 of 60 to the second, so it comes out as one half
            // however the real sleep went; only the wall clock gets some slack.
            EXPECT_DOUBLE_EQ(endedAt, 0.5) << "the steps slept through were taken";
            EXPECT_GE(wall, 450ms);
            EXPECT_LT(wall, 5s) << "nor did it sleep on once it was told to quit";
        }
        EXPECT_LE(driver.runtime().frameCounts().built, 5) << "it slept rather than looked at every step";
    }
}

// So that one program may watch one screen after another on the real clock.
TEST(RealLoop, AQuitEndsThatRunAndALaterOneGoesOn) {
    Driver driver;
    Node* node = driver.show(make<Node>());
    int ended = 0;
    for (int run = 1; run <= 2; ++run) {
        // Set afresh for each run. If the earlier quit were remembered, the second run would
        // return before this timer and the count would stay at 1.
        node->after(0.1f, [&] {
            ++ended;
            stage::quit();
        });
        driver.runtime().run();
        EXPECT_EQ(ended, run);
    }
}

TEST(RealLoop, ACalmScreenWakesOnlyAFewTimesASecondAndStillInTimeForItsTimers) {
    using namespace std::chrono_literals;
    Driver driver;
    Node* node = driver.show(make<Node>());
    // Something that moves by itself for ever, as the sea does.
    node->run(forever(moveBy(1, {10, 0})));
    double endedAt = -1;
    Runtime::FrameCounts calm;
    // Keeps a copy of the counts from when the screen has long been calm, so the difference covers
    // only the 0.75 s up to the end. At one wake a step that would be 45.
    node->after(3.5f, [&] { calm = driver.runtime().frameCounts(); });
    node->after(4.25f, [&] {
        endedAt = stage::time();
        stage::quit();
    });
    driver.runtime().run();
    const std::int64_t wakes = driver.runtime().frameCounts().wakes - calm.wakes;
    EXPECT_DOUBLE_EQ(endedAt, 4.25) << "its timer ran in its own step";
    EXPECT_LE(wakes, 8) << "three quarters of a second, calm";
    EXPECT_GE(wakes, 3) << "what moves is still stepped";
}

/// The real clock's loop, with the time given by the test.
class RealClock : public testing::Test {
protected:
    /// The steps due at a frame that many milliseconds after the last.
    int frameAfter(double milliseconds, bool inBackground = false) {
        // Gaps add up, background frames included. The cast is needed because a duration in
        // fractional milliseconds does not convert by itself to a clock that counts whole ticks.
        now +=
            std::chrono::duration_cast<Pacer::Clock::duration>(std::chrono::duration<double, std::milli>(milliseconds));
        return pacer.stepsDue(now, inBackground);
    }

    // Declared before the pacer, which is built from it.
    Pacer::Clock::time_point now{std::chrono::hours(1)};
    Pacer pacer{now};
};

TEST_F(RealClock, EachFrameTakesTheStepsDueAndAStallIsNotMadeUp) {
    // The gaps are read together: 8 and 8.7 ms make one step between them. The ordinary frame
    // after the stall takes a single step, so what the limit cut off is dropped and not carried
    // over.
    const std::pair<double, int> frames[] = {
        {0, 1},            // the first frame takes its step at once
        {1000.0 / 60, 1},  // a 60 Hz screen takes one a frame,
        {15.5, 1},         // even a little early,
        {8, 0},            // and a 120 Hz screen one every other frame
        {8.7, 1},
        {1000.0 / 30, 2},                  // a slow one catches up,
        {1000, Pacer::mostStepsPerFrame},  // but not after a stall
        {1000.0 / 60, 1},
    };
    for (const auto& [milliseconds, steps] : frames) {
        EXPECT_EQ(frameAfter(milliseconds), steps) << milliseconds;
        EXPECT_FALSE(pacer.waitsForEvents());
        // The next frame lies ahead, but by no more than one step, so the loop neither spins nor
        // oversleeps.
        EXPECT_GT(pacer.nextFrame(), now);
        EXPECT_LE(pacer.nextFrame(), now + Pacer::stepLength);
    }
}

TEST_F(RealClock, InTheBackgroundTheLoopWaitsForEventsAndTheClockStandsStill) {
    frameAfter(0);
    // 40 polls of 250 ms are the ten seconds away. The first frame back then takes one step, not
    // even the 15 that its own 250 ms would hold.
    for (int poll = 0; poll < 40; ++poll) {
        EXPECT_EQ(frameAfter(250, true), 0);
        EXPECT_TRUE(pacer.waitsForEvents());
    }
    EXPECT_EQ(frameAfter(250), 1) << "ten seconds away are not caught up";
    EXPECT_FALSE(pacer.waitsForEvents());
    EXPECT_EQ(frameAfter(1000.0 / 60), 1);
}

}  // namespace
