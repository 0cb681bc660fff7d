/*
 * Plays lessons and activities, each measurement in a session of its own, and gathers their costs.
 * The single lesson is drawn, for its worst frame and peak memory; the long run of lessons only
 * notes memory at chosen points. The activities are played twice, first unwatched for the total
 * times and then under a FrameWatch for the cost of each frame, and lastly each is only set up. A
 * lesson that does not end throws, while an activity that does not finish is counted.
 */
#include "tools/bench/Plays.h"

#include <chrono>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Measure.h"
#include "games/factory/GameFactory.h"
#include "lesson/QuizFactory.h"
#include "quiz/framework/Math_Quiz.h"
#include "shell/KQMain.h"
#include "tools/bench/Frames.h"
#include "tools/bench/Processes.h"
#include "tools/play/Player.h"

using namespace engine;

namespace bench {
namespace {

/// Drawing each frame on the software renderer would take most of the time; every fourth still shows each picture
/// that stays on the screen for more than a few frames.
constexpr int drawEvery = 4;
// An even number, so that as many swipes go one way as the other.
constexpr int mainScreenSwipes = 6;

void playLessonOrFail(play::Session& app, const kq::db::Lesson& lesson) {
    play::openLesson(app, lesson);
    if (!play::playLesson(app)) throw std::runtime_error(fmt::format("the lesson {} did not end", lesson.lesson_id));
    // The player clears away its files once its way out has ended, and the next lesson's must not go with them.
    app.waitUntil([] { return !stage::isInTransition(); });
    app.step();
}

/// Waits on the main screen, and swipes its islands to and fro.
void visitMainScreen(play::Session& app) {
    app.clearStage();
    stage::replace(KQMain::createScene());
    app.waitUntil([&] { return !stage::isInTransition() && app.find<KQMain>(); });
    app.wait(play::settleSeconds);
    const Vec2 middle = visibleSize().center();
    for (int swipe = 0; swipe < mainScreenSwipes; ++swipe) {
        app.drag(middle, middle + Vec2{swipe % 2 == 0 ? -300.f : 300.f, 0}, 0.5f);
        app.wait(2);
    }
}

/// What the lesson player does to begin an activity: a quiz is built detached, and a game is made and put on the
/// stage. In processor time.
std::optional<double> setUp(play::Session& app, const play::CourseEntry& entry) {
    app.clearStage();
    play::installFiles(entry);
    // The clock starts after the stage is cleared and the files are installed, so neither counts
    // as setup.
    const auto start = threadProcessorTime();
    const Ref<Node> activity = entry.isGame() ? static_cast<Node*>(commongames::createGame(entry.activity))
                                              : createQuizForActivity(entry.activity);
    auto spent = threadProcessorTime() - start;
    if (!activity) return std::nullopt;
    // A game's cost takes in its first step on the stage as well; a quiz's ends once it is built.
    if (entry.isGame()) {
        app.scene()->addChild(activity.get());
        app.step();
        spent += app.lastStepCost().processor;
    }
    return milliseconds(spent);
}

}  // namespace

ValueMap playFirstLesson(const std::string& dataFolder) {
    play::Session app({.usesRealRenderer = true, .dataFolder = dataFolder});
    app.skipFirstRun();
    const kq::db::Lesson lesson = play::firstLessonOfGrade();
    // Declared after the session, and so destroyed before it, as its destructor still calls the
    // session. The skipped first run is not among its frames.
    const FrameWatch watch(app, FrameWatch::Keep::Worst, drawEvery);
    const double start = stage::time();
    playLessonOrFail(app, lesson);
    return {{"lesson", lesson.lesson_id},
            {"game_seconds", stage::time() - start},
            {"worst_frame_ms", watch.worstWallMs()},
            {"worst_frame_processor_ms", watch.worstProcessorMs()},
            {"own_peak_mib", watch.ownPeakMib()},
            {"files_peak_mib", watch.filesPeakMib()},
            {"renderer_libraries_mib", rendererLibraryMemory()}};
}

ValueMap playManyLessons(const std::string& dataFolder, int count, const std::vector<int>& looks) {
    play::Session app({.dataFolder = dataFolder});
    app.skipFirstRun();
    const std::vector<kq::db::Lesson> lessons = play::courseLessons();
    if (lessons.empty()) throw std::runtime_error("the course has no lessons");
    const FrameWatch watch(app, FrameWatch::Keep::Worst);
    ValueMap line{{"lessons", count}};
    for (int played = 1; played <= count; ++played) {
        // Starts the course again when the count exceeds it: with 5 lessons, the sixth played is
        // index 5 % 5 = 0.
        playLessonOrFail(app, lessons[static_cast<std::size_t>(played - 1) % lessons.size()]);
        // A look beyond the count is never reached and leaves no entry in the line.
        if (std::ranges::find(looks, played) != looks.end())
            line[fmt::format("memory_mib_{}", played)] = residentMemory();
    }
    return line;
}

ActivityCosts playEveryActivity(const std::string& dataFolder) {
    play::Session app({.dataFolder = dataFolder});
    app.skipFirstRun();
    const std::vector<play::CourseEntry> entries = play::chooseActivities(app, {});
    ActivityCosts costs{.activities = static_cast<int>(entries.size())};
    const auto play = [&] {
        for (const play::CourseEntry& entry : entries) {
            app.clearStage();
            // The same seed before each activity, in both passes, so that its random choices do
            // not hang on what was played before it.
            seedRandom(1);
            if (play::playActivity(app, entry, play::Player::Right).outcome != play::Outcome::Finished)
                ++costs.unfinished;
        }
    };

    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = stage::time();
    play();
    costs.gameSeconds = stage::time() - gameStart;
    costs.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    {
        const FrameWatch watch(app, FrameWatch::Keep::All);
        // The first pass has counted already; without this an activity that fails in both would
        // count twice. The result is the second pass's.
        costs.unfinished = 0;
        play();
        // Its frames join those of the activities in the lists below, but not the game or wall
        // seconds, which were taken earlier.
        visitMainScreen(app);
        for (const FrameCost& frame : watch.frames()) {
            costs.frameProcessorMs.push_back(frame.processorMs);
            costs.drawCalls.push_back(frame.drawCalls);
        }
    }

    // The watch turned this off when its scope ended, and setUp reads the processor time of a
    // game's step.
    app.measureProcessor(true);
    for (const play::CourseEntry& entry : entries) {
        // What cannot be made gives no sample, so there may be fewer samples than activities.
        if (const auto spent = setUp(app, entry)) costs.setupProcessorMs.push_back(*spent);
    }
    app.clearStage();
    return costs;
}

}  // namespace bench
