/*
 * Plays a small animation and a small skeleton from files written for each test, and compares what
 * is drawn and which handlers are called with results worked out by hand. Handlers append words to
 * one shared string, which a test takes and empties after each stretch of steps, so the order of
 * calls is checked as well as their number. Later tests spoil one file at a time and expect a
 * refused load with a single record. The driver moves time on only when a test steps or waits,
 * which makes the frame at each check predictable.
 */
#include "FileFixture.h"
#include "engine/draw/DrawList.h"
#include "engine/media/AnimationObject.h"
#include "engine/media/Skeleton.h"

namespace engine {
namespace {

// A sequence ends before its second number: "go" shows frames 0 to 5 and "back" 6 to 9. The key of
// 500 at frame 6 lies just outside "go", so motion that leaked past the end of the sequence would
// show in the drawn position.
constexpr std::string_view dotAnimation = R"({"animation": 1, "size": [200, 100], "fps": 30, "frames": 10,
    "sequences": {"go": [0, 6], "back": [6, 10]},
    "pictures": {"dot": {"file": "dot.png"}},
    "parts": [{"picture": "dot", "tracks": {"x": [[0, 0], [5, 100], [6, 500]]}}]})";

constexpr std::string_view armAtlas = "dot.png\nsize: 8, 8\nhand\n  xy: 0, 0\n  size: 8, 8\n";
constexpr std::string_view armSkeleton = R"({
    "bones": [{"name": "root"}, {"name": "tip", "parent": "root", "x": 100}],
    "slots": [{"name": "hand", "bone": "tip", "attachment": "hand"}],
    "skins": {"default": {"hand": {"hand": {}}}},
    "animations": {"raise": {"bones": {"root": {"rotate": [{"time": 0}, {"time": 1, "angle": 90}]}},
                             "events": [{"time": 0.5, "name": "half"}]}}})";

// Replaces the first occurrence only. The text must contain what is looked for, since otherwise
// find gives npos and replace throws std::out_of_range.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    return std::string(text).replace(text.find(from), from.size(), to);
}

class Animations : public FileFixture {
protected:
    Animations() {
        writePicture("dot.png", 8, 8);
        write("dot.gaf", dotAnimation);
        write("arm.atlas", armAtlas);
        write("arm.json", armSkeleton);
    }

    /// Notes each handler's call with the frame that is shown.
    AnimationObject* watchedDot() {
        AnimationObject* dot = driver.show(AnimationObject::create("dot.gaf"));
        dot->setY(100);
        const auto note = [this, dot](const std::string& what) {
            heard += fmt::format("{}@{} ", what, dot->getCurrentFrameIndex());
        };
        dot->onSequenceEnd(note);
        dot->onFinished([note] { note("end"); });
        dot->onNextLoop([note] { note("loop"); });
        return dot;
    }

    // Takes the leftmost of all drawn vertices, which is the left edge of the dot as long as
    // nothing else is on the screen.
    float drawnX() {
        return std::ranges::min(driver.runtime().buildFrame().getVertices(), {},
                                [](auto& each) { return each.position.x; })
            .position.x;
    }
    std::string take() { return std::exchange(heard, {}); }

    std::string heard;
};

TEST_F(Animations, HandlersFireAtSequenceEndsWrapsAndStops) {
    AnimationObject* dot = watchedDot();
    dot->start();
    // A step is half a frame at 30 fps, so 19 steps reach 9.5: both sequences have shown their
    // last frame, but the animation is not over until 10.
    driver.step(19);
    EXPECT_EQ(take(), "go@5 back@9 ");
    driver.step(30);
    EXPECT_EQ(take(), "end@9 ");

    dot->playSequence("back", true);
    EXPECT_FALSE(dot->playSequence("absent"));
    // 16 steps are 8 frames, which is two laps of the four frames of "back".
    driver.step(16);
    EXPECT_EQ(take(), "back@9 loop@6 back@9 loop@6 ");

    dot->pauseAnimation();
    // The second pause adds no "end", while gotoAndStop reports one even though the animation
    // already stands still.
    dot->pauseAnimation();
    dot->gotoAndStop(2);
    EXPECT_EQ(take(), "end@6 end@2 ");
}

TEST_F(Animations, AHandlerMayRestartStopOrRemoveTheObject) {
    AnimationObject* dot = watchedDot();
    // At 240 fps a step covers four frames, so "go" ends in the middle of a step. Its handler
    // starts "back" there, and only the end of "back" is reported as a finish.
    dot->setFps(240);
    dot->onSequenceEnd([dot](const std::string& name) {
        if (name == "go") dot->playSequence("back");
    });
    dot->playSequence("go");
    driver.step(5);
    EXPECT_EQ(take(), "end@9 ");

    const WeakRef<AnimationObject> alive = dot;
    dot->onFinished([dot] {
        // This call reports an end itself in the test above, so made from the end handler it must
        // not call that handler without limit.
        dot->gotoAndStop(0);
        dot->removeFromParent();
    });
    dot->playSequence("back");
    driver.step(5);
    EXPECT_FALSE(alive);
}

TEST_F(Animations, MotionIsSmoothBetweenFramesAndStaysInsideItsSequence) {
    AnimationObject* dot = watchedDot();
    dot->playSequence("go");
    driver.step(3);
    EXPECT_NEAR(drawnX(), 30, 0.1);
    // After 11 steps the time is 5.5 frames. Following the track towards 500 would give 300 there,
    // but the position stays at the last key inside "go".
    for (const int steps : {8, 20}) {
        driver.step(steps);
        EXPECT_NEAR(drawnX(), 100, 0.1);
    }
}

TEST_F(Animations, AFileIsReadOnceAndFindsItsPicturesByAnAbsolutePath) {
    files::setSearchPaths({});
    const std::string path = folder.path() + "dot.gaf";
    EXPECT_EQ(AnimationAsset::create(path), AnimationAsset::create(path));
    // Writing the file again must make the next create read it again, though the path was cached.
    write("dot.gaf", replaced(dotAnimation, "30", "120"));
    EXPECT_EQ(AnimationAsset::create(path)->getFps(), 120);
    EXPECT_TRUE(missing::list().empty());
}

TEST_F(Animations, ASkeletonPlaysItsQueueAndHoldsTheLastPose) {
    Skeleton* arm = driver.show(Skeleton::create("arm.json", "arm.atlas"));
    // Indexed by the number of the TrackEvent, so the words must keep the order of that enum.
    constexpr const char* names[] = {"start ", "interrupt ", "complete ", "end ", "dispose "};
    arm->onTrackEvent([&](TrackEvent event, const TrackEntry&) { heard += names[static_cast<int>(event)]; });
    arm->onEvent([&](const TrackEntry&, const SkeletonEvent& event) { heard += event.name + " "; });
    arm->addAnimation(0, "raise");
    arm->addAnimation(0, "raise");
    driver.wait(3);
    EXPECT_FALSE(arm->setAnimation(0, ""));
    driver.step();
    // The first "raise" is ended and disposed of when the second starts. The second completes but
    // gets no "end", because it stays as the held pose.
    EXPECT_EQ(take(), "start half complete interrupt end dispose start half complete ");
    // The root has turned by 90 degrees, which carries the tip from (100, 0) to (0, 100).
    EXPECT_LT(arm->getBonePosition("tip").distanceTo({0, 100}), 0.01);

    arm->setAnimation(0, "raise", true);
    // In 2.2 seconds the one-second loop passes "half" and "complete" twice, and the pause keeps
    // the next two seconds silent.
    driver.wait(2.2f);
    arm->pause();
    driver.wait(2);
    // The held entry is replaced.
    EXPECT_EQ(take(), "interrupt end dispose start half complete half complete ");
}

TEST_F(Animations, ADamagedFileIsRefusedWithOneRecord) {
    const struct {
        std::string file;
        std::string_view sound, from, to;
    } cases[] = {
        {"dot.gaf", dotAnimation, "{", ""},
        {"dot.gaf", dotAnimation, "30", "0"},
        {"dot.gaf", dotAnimation, "[6, 10]", "[6, 11]"},
        {"dot.gaf", dotAnimation, "[5, 100]", "[5]"},
        {"dot.gaf", dotAnimation, "[5, 100]", "[9, 100]"},
        {"dot.gaf", dotAnimation, R"("picture": "dot")", R"("picture": "dash")"},
        {"arm.json", armSkeleton, R"("parent": "root")", R"("parent": "tip")"},
        {"arm.json", armSkeleton, R"("hand": {}})", R"("foot": {}})"},
        {"arm.atlas", armAtlas, "8, 8", "eight"},
        {"dot.gaf", dotAnimation, R"("file": "dot.png")", R"("file": "../../../dot.png")"},
        {"arm.atlas", armAtlas, "dot.png\n", "pictures/../../dot.png\n"},
    };
    for (const auto& [file, sound, from, to] : cases) {
        SCOPED_TRACE(file + ": " + std::string(to));
        missing::clear();
        write(file, replaced(sound, from, to));
        // The second load is tried only if the first succeeds, so one damaged file leads to one
        // failed load and one record, whichever file it is.
        EXPECT_FALSE(AnimationObject::create("dot.gaf") && Skeleton::create("arm.json", "arm.atlas"));
        EXPECT_EQ(missing::list().size(), 1u);
        // Restores the good text, so that the next case has a single fault.
        write(file, sound);
    }
}

}  // namespace
}  // namespace engine
