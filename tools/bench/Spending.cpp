#include "tools/bench/Spending.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "engine/Engine.h"
#include "engine/Measure.h"
#include "quiz/content/media/AudioHelper.h"
#include "tools/play/Player.h"
#include "tools/play/Screens.h"

using namespace engine;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

/// On the stepped clock, before the real one takes over: the screen comes up and its first voice is spoken.
constexpr float stepSettleSeconds = 6;
/// Then on the real clock, so that what the renderer and the sound do at their own pace comes to rest too.
constexpr double realSettleSeconds = 3;
constexpr double watchSeconds = 10;
/// A still screen is watched once the real clock has drawn it as it is, what moves by itself on it at rest and its
/// pictures and answers in: once no frame has been drawn for so long, since a calm screen draws what changed at least
/// every four seconds, or after the longest settle. Then for at most the watch, in which anything that moved would be
/// drawn.
constexpr double stillQuietSeconds = 4.5;
constexpr double stillLongestSettleSeconds = 15;
constexpr double stillWatchSeconds = 5;

/// Which of the process's threads a thread is: the UI thread, the sound's, the software renderer's, or another.
std::string kindOfThread(const std::string& id, const std::string& name) {
    if (id == std::to_string(getpid())) return "ui";
    if (name.starts_with("SDLAudio")) return "sound";
    if (name.starts_with("llvmpipe")) return "renderer";
    return "other";
}

/// How many times the threads of each kind have gone to sleep of their own accord, and so been woken: a count that,
/// unlike the time spent, does not hang on how busy the machine is. Each thread is counted once it exists.
std::map<std::string, std::int64_t> countWakeUps() {
    std::map<std::string, std::int64_t> counts;
    std::error_code error;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const std::string id = thread.path().filename();
        std::string name, line;
        std::getline(std::ifstream(thread.path() / "comm"), name);
        std::int64_t& count = counts[kindOfThread(id, name)];
        for (std::ifstream status(thread.path() / "status"); std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) count += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return counts;
}

/// What the process has spent by a moment.
struct Mark {
    std::chrono::nanoseconds processor;
    Clock::time_point wall;
    Runtime::FrameCounts frames;
    std::map<std::string, std::int64_t> wakeUps;

    static Mark now() {
        return {processProcessorTime(), Clock::now(), Runtime::current().frameCounts(), countWakeUps()};
    }
};

ValueMap between(const Mark& start, const Mark& end) {
    const double seconds = std::chrono::duration<double>(end.wall - start.wall).count();
    const double processor = std::chrono::duration<double>(end.processor - start.processor).count();
    ValueMap line{{"cpu_pct", processor / seconds * 100},
                  {"seconds", seconds},
                  {"frames_built", end.frames.built - start.frames.built},
                  {"frames_drawn", end.frames.drawn - start.frames.drawn}};
    for (const auto& [kind, count] : end.wakeUps) {
        const auto before = start.wakeUps.find(kind);
        const std::int64_t since = count - (before == start.wakeUps.end() ? 0 : before->second);
        line[kind + "_wake_ups_per_s"] = static_cast<double>(since) / seconds;
    }
    return line;
}

/// The still screen of that name.
play::Screen stillScreen(std::string_view name) {
    for (play::Screen& screen : play::stillScreens()) {
        if (screen.name == name) return std::move(screen);
    }
    throw std::invalid_argument(fmt::format("there is no still screen {}", name));
}

/// Puts the screen up, and gives the name of what it shows.
std::string showScreen(play::Session& app, Watched watched, const std::string& activity) {
    if (watched == Watched::MutedMainScreen) math::AudioHelper::getInstance()->setMusicVol(0);
    if (watched == Watched::MainScreen || watched == Watched::MutedMainScreen || watched == Watched::ProfileChooser ||
        watched == Watched::StartChooser) {
        const std::string name = watched == Watched::MutedMainScreen ? "main" : nameOf(watched);
        app.clearStage();
        stillScreen(name).open(app);
        return nameOf(watched);
    }
    const bool wantsGame = watched == Watched::Game;
    for (const play::CourseEntry& entry : play::chooseActivities(app, {.name = activity})) {
        // An intro shows how to play, and waits for nobody.
        if (entry.isGame() != wantsGame || entry.name().starts_with("intro-")) continue;
        if (!play::startActivity(app, entry)) throw std::runtime_error(fmt::format("{} was refused", entry.name()));
        return entry.name();
    }
    throw std::runtime_error("the course has no such activity");
}

/// Runs the app's own main loop on the real clock, and notes what it spent while the screen was left alone.
ValueMap watchWaiting(play::Session& app) {
    Owner owner;
    Mark start{};
    ValueMap line;
    owner.after(static_cast<float>(realSettleSeconds), [&] { start = Mark::now(); });
    owner.after(static_cast<float>(realSettleSeconds + watchSeconds), [&] {
        line = between(start, Mark::now());
        stage::quit();
    });
    app.runtime().run();
    if (line.empty()) throw std::runtime_error("the window was closed");
    return line;
}

/// Runs the app's own main loop on the real clock until the screen is still (stillQuietSeconds), and notes what it
/// spent in the watch after that: so many seconds, but no more than it stays still.
ValueMap watchOnceStill(play::Session& app, double stillSeconds) {
    Owner owner;
    Timer looking(owner);
    Runtime& runtime = app.runtime();
    const double began = stage::time();
    double quietSince = began;
    std::int64_t drawn = runtime.frameCounts().drawn;
    Mark start{};
    ValueMap line;
    looking.every(0.25f, [&] {
        if (const std::int64_t now = runtime.frameCounts().drawn; now != drawn) {
            drawn = now;
            quietSince = stage::time();
        }
        const double settled = stage::time() - began;
        if (stage::time() - quietSince < stillQuietSeconds && settled < stillLongestSettleSeconds) return;
        looking.cancel();
        start = Mark::now();
        const double seconds = std::clamp(stillSeconds - settled, 0.5, stillWatchSeconds);
        owner.after(static_cast<float>(seconds), [&] {
            line = between(start, Mark::now());
            stage::quit();
        });
    });
    runtime.run();
    if (line.empty()) throw std::runtime_error("the window was closed");
    return line;
}

/// Draws after each step as the main loop does, and holds each step to its moment on the real clock.
class RealPace {
public:
    explicit RealPace(play::Session& app) : _app(app), _due(Clock::now()) {
        _app.setStepObserver([this] { pace(); });
    }
    RealPace(const RealPace&) = delete;
    RealPace& operator=(const RealPace&) = delete;
    ~RealPace() { _app.setStepObserver({}); }

private:
    void pace() {
        _app.runtime().drawFrame();
        constexpr auto step = std::chrono::nanoseconds(1'000'000'000 / 60);
        _due += step;
        // As the main loop does after a stall, it goes on from now rather than racing to catch up.
        if (const auto now = Clock::now(); _due < now - 8 * step) _due = now;
        std::this_thread::sleep_until(_due);
    }

    play::Session& _app;
    Clock::time_point _due;
};

}  // namespace

std::string nameOf(Watched watched) {
    switch (watched) {
        case Watched::MainScreen: return "main";
        case Watched::MutedMainScreen: return "main-muted";
        case Watched::ProfileChooser: return "profiles";
        case Watched::StartChooser: return "profiles-at-start";
        case Watched::Quiz: return "quiz";
        case Watched::Game: return "game";
        case Watched::Lesson: return "lesson-cpu";
    }
    return {};
}

Watched watchedNamed(const std::string& name) {
    for (const Watched watched : everyWatched) {
        if (nameOf(watched) == name) return watched;
    }
    throw std::invalid_argument("nothing to watch is named " + name);
}

ValueMap watchSpending(Watched watched, const std::string& dataFolder, Size window, const std::string& activity) {
    play::Session app({.window = window, .usesRealRenderer = true, .dataFolder = dataFolder, .sound = true});
    app.skipFirstRun();
    if (watched == Watched::Lesson) {
        const kq::db::Lesson lesson = play::firstLessonOfGrade();
        const RealPace pace(app);
        const Mark start = Mark::now();
        play::openLesson(app, lesson);
        if (!play::playLesson(app)) throw std::runtime_error("the lesson did not end");
        ValueMap line = between(start, Mark::now());
        line["activity"] = lesson.lesson_id;
        return line;
    }
    const std::string name = showScreen(app, watched, activity);
    app.wait(stepSettleSeconds);
    ValueMap line = watchWaiting(app);
    line["activity"] = name;
    return line;
}

ValueMap watchStillScreens(const std::string& dataFolder, Size window) {
    play::Session app({.window = window, .usesRealRenderer = true, .dataFolder = dataFolder, .sound = true});
    app.skipFirstRun();
    ValueMap line;
    std::int64_t drawn = 0, screens = 0;
    double longest = 0;
    for (const play::Screen& screen : play::stillScreens()) {
        app.clearStage();
        screen.open(app);
        app.wait(screen.settleSeconds);
        const ValueMap watched = watchOnceStill(app, screen.stillSeconds);
        drawn += watched.at("frames_drawn").asInt();
        line[screen.name + "_frames_drawn"] = watched.at("frames_drawn");
        line[screen.name + "_cpu_pct"] = watched.at("cpu_pct");
        longest = std::max(longest, watched.at("seconds").asDouble());
        ++screens;
    }
    line["frames_drawn"] = drawn;
    line["screens"] = screens;
    line["seconds"] = longest;
    return line;
}

}  // namespace bench
