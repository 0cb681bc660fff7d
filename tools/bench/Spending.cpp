#include "tools/bench/Spending.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "engine/Engine.h"
#include "engine/Measure.h"
#include "quiz/content/media/AudioHelper.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "shell/KQMain.h"
#include "tools/play/Player.h"

using namespace engine;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

/// On the stepped clock, before the real one takes over: the screen comes up and its first voice is spoken.
constexpr float stepSettleSeconds = 6;
/// Then on the real clock, so that what the renderer and the sound do at their own pace comes to rest too.
constexpr double realSettleSeconds = 3;
constexpr double watchSeconds = 10;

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

/// Puts the screen up, and gives the name of what it shows.
std::string showScreen(play::Session& app, Watched watched, const std::string& activity) {
    if (watched == Watched::MutedMainScreen) math::AudioHelper::getInstance()->setMusicVol(0);
    if (watched == Watched::MainScreen || watched == Watched::MutedMainScreen || watched == Watched::ProfileChooser) {
        if (watched == Watched::ProfileChooser) {
            kq::Profile::getInstance()->createProfile("Minh", kq::db::Profile::girl, 6, "avatar/avatar_8.png",
                                                      kq::Curriculum::getInstance()->getCurrentGradeId());
        }
        // As a family finds it once it has answered the question that the screen asks on its first visit.
        TWDefault::getInstance()->setBoolForKey("key_default_ask_notification_permission", true);
        app.clearStage();
        stage::replace(KQMain::createScene());
        if (!app.waitUntil([&] { return !stage::isInTransition() && app.find<KQMain>(); }))
            throw std::runtime_error("the main screen did not come");
        if (watched != Watched::ProfileChooser) return nameOf(watched);
        // As the button at the top of the main screen opens it.
        kqhelper::ui::addToRunningScene(KQProfileSwitch::createView("", true));
        if (!app.waitUntil([&] { return app.find<KQProfileSwitch>(); }))
            throw std::runtime_error("the profile chooser did not come");
        return "profiles";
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

}  // namespace bench
