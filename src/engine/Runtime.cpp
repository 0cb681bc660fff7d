#include "engine/Runtime.h"

#include <malloc.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "engine/Engine.h"
#include "engine/Measure.h"
#include "engine/backend/Display.h"
#include "engine/detail/ActionRunner.h"
#include "engine/detail/EventBus.h"
#include "engine/detail/Folders.h"
#include "engine/detail/HttpClient.h"
#include "engine/detail/InputRouter.h"
#include "engine/detail/Pacer.h"
#include "engine/detail/SceneStack.h"
#include "engine/detail/Scheduler.h"
#include "engine/detail/SettingsStore.h"
#include "engine/detail/SoundBoard.h"
#include "engine/detail/TaskQueue.h"
#include "engine/draw/DrawList.h"

namespace engine {
namespace {

Runtime* currentRuntime = nullptr;

/// How often a frame in which something changed is drawn: as often as the machine can while all the app's threads
/// together use no more than a share of one core, within a fastest and a slowest pace, in seconds. With a graphics
/// card that is at the fastest pace; on a software renderer, less often.
struct Pace {
    double share;
    double fastest;
    double slowest;
    /// How often a frame is built to see whether anything changed, when the last one showed nothing new.
    double checkEvery;
};

/// For so long after a touch, a key or a change of scene, while something comes up by itself (stage::markInUse), and
/// through a transition, the app is in use; while a followed node is shown (a game, a film, the hint hand), until it
/// rests.
constexpr double activeSeconds = 3;
constexpr Pace activePace{0.8, 0, 0.25, 0};
/// After that, what moves by itself (waves, blinks, drifting clouds) is drawn less often, so that a screen left
/// alone costs little more than a bare window;
constexpr Pace calmPace{0.006, 1.0 / 30, 4, 0.1};
/// and after a minute with nobody there, the app rests.
constexpr double restSeconds = 60;
constexpr Pace restPace{0.004, 1.0 / 30, 8, 0.5};
/// The longest that the main loop sleeps at once when no timer waits, in steps: a minute.
constexpr int longestQuietSteps = 3600;

std::vector<Callback>& shutdownFunctions() {
    static auto& functions = *new std::vector<Callback>;  // Outlives every static that uses a shared object.
    return functions;
}

void prepareFolders(const RuntimeOptions& options) {
    const std::string& data = options.dataFolder;
    if (!data.empty() &&
        !(files::createFolders(data, files::Access::OwnerOnly) && access(data.c_str(), W_OK | X_OK) == 0)) {
        throw StartError(fmt::format("The data folder \"{}\" cannot be written", data));
    }
    // One that an older build made, or a wide umask, lets others read the children's progress.
    if (!data.empty()) files::keepToOwner(data);
    files::setFolders(options.packageFolder.empty() ? files::programFolder() + "data" : options.packageFolder, data);
}

}  // namespace

struct Runtime::Parts {
    explicit Parts(const RuntimeOptions& options)
        : settings(options.dataFolder.empty() ? "" : files::writableFolder() + "settings.json"),
          ahead(options.firstScreen
                    ? FilesAhead([choose = options.firstScreen, stored = settings.all()] { return choose(stored); })
                    : FilesAhead()),
          display(openDisplay(options)),
          // A full screen decides the shape, not the size that was asked for.
          stage(display->getPixelSize()),
          sounds(options.sound ? openSoundDevice() : std::make_unique<SoundDevice>()) {
        tasks.setWaker([this] { display->wake(); });
    }

    /// Lets go of every function that the app handed over, and so of all that they hold.
    void dropCallbacks() {
        tasks.dropPosted();
        actions.clear();
        timers.clear();
        input.clear();
        events.clear();
        audio::stopAll();
        FramePool::drain();
    }

    SettingsStore settings;
    FilesAhead ahead;
    std::unique_ptr<Display> display;
    Stage stage;
    SoundBoard sounds;
    /// One is built while the other holds what the display shows.
    DrawList frames[2];
    int building = 0;
    DrawList& frame() { return frames[building]; }
    DrawList& shown() { return frames[1 - building]; }
    bool hasShown = false;
    Size shownSize;
    /// When a frame was last drawn, and what the process had spent by then; and the same of the last that left
    /// nothing to be drawn later.
    struct Drawn {
        double at = 0;
        std::chrono::nanoseconds spent{};
    };
    Drawn lastDrawn, lastWhole;
    /// Where the screen may still show an earlier list than the last one drawn: what changed away from followed nodes
    /// while only they were drawn. The next frame drawn at the pace of the rest draws these too.
    std::vector<Rect> behind;
    /// When a frame built at the pace of the whole screen last showed nothing new.
    double checkedAt = 0;
    std::function<std::chrono::nanoseconds()> processorMeter = processProcessorTime;
    /// Reading the whole process's processor time visits every thread, so it is not read again before the moment at
    /// which what it last read would fit the share: the time spent only grows.
    struct SpentWait {
        double shownAt = -1;
        double share = 0;
        double until = 0;
    };
    /// One for the pace of the whole screen, one for that of followed nodes.
    SpentWait wholeWait, followedWait;
    /// The latest moment at which someone touched the app or its scene changed.
    double activeAt = 0;
    /// How long the app has gone unused by a moment of the stage's clock.
    double idleSeconds(double now) {
        if (const auto touched = input.lastInputTime()) activeAt = std::max(activeAt, *touched);
        if (const auto until = stage.inUseUntil) activeAt = std::max(activeAt, *until - activeSeconds);
        if (std::exchange(scene, stage::running()) != stage::running() || stage::isInTransition() ||
            input.isTouching()) {
            activeAt = now;
        }
        return now - activeAt;
    }
    const Scene* scene = nullptr;
    Scheduler timers;
    ActionRunner actions;
    InputRouter input;
    EventBus events;
    TaskQueue tasks;
    HttpClient http;
    bool inBackground = false;
    Runtime::FrameCounts frameCounts;
    /// The step after which drawFrame() last built a frame.
    std::int64_t builtAfterStep = -1;
};

void atShutdown(std::function<void()> function) {
    shutdownFunctions().push_back(std::move(function));
}

void returnFreedMemory() {
    malloc_trim(0);
}

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (currentRuntime) throw StartError("An engine is already running");
    // Each thread would otherwise get a heap of its own, and pictures decoded on helpers would leave theirs
    // half full for good: the threads share one, since a second held a megabyte more at a lesson's peak and made no
    // frame or activity quicker. Pixels are mapped on their own, so that what a picture lets go of
    // goes back to the system, rather than under a limit that rises with the largest picture freed.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 << 10);
    prepareFolders(_options);
    seedRandom(_options.seed ? *_options.seed : std::random_device()());
    missing::clear();
    currentRuntime = this;
    try {
        _parts = std::make_unique<Parts>(_options);
    } catch (...) {
        currentRuntime = nullptr;
        throw;
    }
}

Runtime::~Runtime() {
    _parts->stage.clear();
    _parts->tasks.stopWorkers();
    _parts->http.shutDown();
    for (DrawList& list : _parts->frames) list.clear();
    _parts->dropCallbacks();
    // A destructor may bring a shared object back; it then joins the list again.
    while (!shutdownFunctions().empty()) {
        const Callback function = std::move(shutdownFunctions().back());
        shutdownFunctions().pop_back();
        function();
        _parts->dropCallbacks();
    }
    _parts.reset();
    currentRuntime = nullptr;
}

Runtime& Runtime::current() {
    return *currentRuntime;
}

bool Runtime::exists() {
    return currentRuntime != nullptr;
}

Display& Runtime::display() {
    return *_parts->display;
}

void Runtime::handOverFilesAhead() {
    _parts->ahead.handOver();
}

void Runtime::step() {
    Parts& parts = *_parts;
    parts.stage.applyChanges();
    Node::setAmbientResting(parts.idleSeconds(stage::time()) >= activeSeconds);
    parts.timers.beginStep();
    parts.tasks.runPosted();
    parts.sounds.step();
    parts.timers.runTimers();
    parts.actions.step();
    parts.stage.applyChanges();
    FramePool::drain();
    parts.events.sweep();
    parts.http.sweep();
}

const DrawList& Runtime::buildFrame() {
    DrawList& list = _parts->frame();
    list.clear();
    _parts->stage.draw(list);
    return list;
}

double Runtime::inUseSeconds() {
    return Node::isAnyFollowedShown() ? restSeconds : activeSeconds;
}

namespace {

/// The pace of the followed nodes shown, the fastest of them so many frames a second.
Pace followedPace(int framesPerSecond) {
    Pace pace = activePace;
    if (framesPerSecond < Node::stepsPerSecond) pace.fastest = 1.0 / framesPerSecond;
    return pace;
}

/// Whether a frame in which something changed is to be drawn now at the pace, counted from an earlier frame drawn.
bool isDue(Runtime::Parts& parts, const Pace& pace, const Runtime::Parts::Drawn& from, Runtime::Parts::SpentWait& wait,
           double now) {
    const double since = now - from.at;
    // Half a step of slack, so that a pace is kept in whole steps.
    const double slack = stepSeconds / 2;
    // A screen at rest is looked at again only so often, and costs its steps alone in between.
    if (parts.checkedAt > from.at && now - parts.checkedAt < pace.checkEvery - slack) return false;
    if (since >= pace.slowest - slack) return true;
    if (since < pace.fastest - slack) return false;
    if (wait.shownAt == from.at && wait.share == pace.share && now < wait.until) return false;
    // What the frames drawn since cost, their rasterising included, and what the steps since cost.
    const double spent = std::chrono::duration<double>(parts.processorMeter() - from.spent).count();
    if (spent <= pace.share * since) return true;
    wait = {from.at, pace.share, from.at + spent / pace.share};
    return false;
}

}  // namespace

// Logic steps on whether or not anything is drawn. A frame is built only when one may be drawn, and one that would show
// what is on the screen already is left out, and so are some of those in which only what moves by itself has changed.
// While a followed node is shown, what changes around it is drawn at every frame and the rest at its own pace.
bool Runtime::drawFrame(bool mustShow) {
    Parts& parts = *_parts;
    const Size surface = display().getPixelSize();
    const double now = stage::time();
    const bool isWhole = parts.hasShown && surface == parts.shownSize;
    const double idle = parts.idleSeconds(now);
    const Pace& pace = idle < activeSeconds ? activePace : idle < restSeconds ? calmPace : restPace;
    const bool allDue = !isWhole || mustShow || isDue(parts, pace, parts.lastWhole, parts.wholeWait, now);
    const int followed = Node::followedFramesPerSecond();
    const bool followedDue = !allDue && idle >= activeSeconds && idle < restSeconds && followed > 0 &&
                             isDue(parts, followedPace(followed), parts.lastDrawn, parts.followedWait, now);
    if (!allDue && !followedDue) return false;
    ++parts.frameCounts.built;
    parts.builtAfterStep = parts.timers.stepNumber();
    const DrawList& list = buildFrame();
    std::vector<Rect> areas, behind;
    if (isWhole) {
        areas = list.changedAreas(parts.shown());
        if (!parts.behind.empty()) {
            areas.insert(areas.end(), parts.behind.begin(), parts.behind.end());
            areas = DrawList::joinedAreas(areas);
        }
        if (!allDue) {
            // Only the boxes that meet a followed node that changed, where it is now or was, are drawn now; the
            // others wait.
            if (list.drawsFollowedLike(parts.shown())) areas.clear();
            const auto waiting = std::ranges::partition(
                areas, [&](const Rect& area) { return list.meetsFollowed(area) || parts.shown().meetsFollowed(area); });
            behind.assign(waiting.begin(), waiting.end());
            areas.erase(waiting.begin(), waiting.end());
        }
        if (areas.empty() && !mustShow) {
            if (allDue) parts.checkedAt = now;
            return false;
        }
    } else {
        areas.emplace_back(Vec2{}, visibleSize());
    }
    const auto before = parts.processorMeter();
    display().presentChanges(list, areas);
    if (!std::exchange(parts.hasShown, true)) parts.ahead.letGo();
    parts.shownSize = surface;
    parts.lastDrawn = {now, before};
    if (behind.empty()) parts.lastWhole = parts.lastDrawn;
    parts.behind = std::move(behind);
    parts.building = 1 - parts.building;
    ++parts.frameCounts.drawn;
    return true;
}

int Runtime::quietSteps() const {
    Parts& parts = *_parts;
    const bool moves = parts.actions.hasAwake() || parts.sounds.isHeard() || parts.tasks.hasPosted() ||
                       parts.input.isTouching() || stage::isInTransition() || !parts.behind.empty() ||
                       parts.builtAfterStep != parts.timers.stepNumber();
    return moves ? 0 : parts.timers.stepsBeforeDue();
}

int Runtime::stepsAtOnce() const {
    Parts& parts = *_parts;
    const double activeAt = std::max(parts.activeAt, parts.input.lastInputTime().value_or(0));
    const double idle = stage::time() - activeAt;
    const bool rests = idle >= inUseSeconds();
    // Followed nodes, while they are still drawn at their own pace, are stepped as often as they are drawn; those
    // drawn at every step leave the loop as it is.
    const int followed = Node::followedFramesPerSecond();
    const int atOnce =
        rests || followed == 0 ? calmStepsAtOnce : std::min(calmStepsAtOnce, Node::stepsPerSecond / followed);
    const bool isCalm = (rests || (idle >= activeSeconds && atOnce >= 2)) && !stage::isInTransition() &&
                        !parts.input.isTouching() && !parts.tasks.hasPosted();
    return isCalm ? atOnce : 1;
}

void Runtime::setProcessorMeter(std::function<std::chrono::nanoseconds()> meter) {
    _parts->processorMeter = std::move(meter);
}

Runtime::FrameCounts Runtime::frameCounts() const {
    return _parts->frameCounts;
}

void Runtime::setInBackground(bool background) {
    if (std::exchange(_parts->inBackground, background) == background) return;
    input::touchCancel();
    _parts->sounds.device->suspend(background);
    events::emit(background ? events::background : events::foreground);
}

void Runtime::run() {
    Pacer pacer(Pacer::Clock::now());
    bool hasShownPicture = false;
    while (!_parts->stage.quitRequested) {
        const Display::Status status = display().pollEvents(pacer.waitsForEvents());
        ++_parts->frameCounts.wakes;
        if (status.closed) return;
        if (display().takeFrontRequest()) display().bringToFront();
        setInBackground(status.minimised);
        const int steps = pacer.stepsDue(Pacer::Clock::now(), status.minimised);
        if (status.minimised) continue;

        for (int i = 0; i < steps; ++i) step();
        drawFrame(status.exposed);
        if (!std::exchange(hasShownPicture, true)) reportFirstPicture();
        const int quiet = _parts->stage.quitRequested ? 0 : quietSteps();
        if (quiet == 0) {
            const int atOnce = stepsAtOnce();
            if (atOnce == 1) {
                std::this_thread::sleep_until(pacer.nextFrame());
            } else {
                // Calm: the loop sleeps through the steps and then takes them together, unless input or a post for
                // this thread wakes it first, and only until the step before a timer's (other than one of every step)
                // or the end of a sound; then it takes the steps due by then, and one a wake again.
                const int ahead =
                    std::min({atOnce - 1, _parts->timers.stepsBeforeDue(false), _parts->sounds.stepsBeforeEnd()});
                display().waitForEvents(pacer.nextFrame() + ahead * Pacer::stepLength - Pacer::Clock::now());
                for (int i = pacer.catchUp(Pacer::Clock::now(), ahead); i > 0; --i) step();
            }
            continue;
        }
        // Nothing moves: the loop sleeps until there is input, or until the step before a timer's; then the steps
        // slept through are taken, which change nothing but the clock, before the input is looked at. What another
        // thread posted in the meantime does change something, in the first of them.
        const auto sleepUntil = pacer.nextFrame() + std::min(quiet, longestQuietSteps) * Pacer::stepLength;
        display().waitForEvents(sleepUntil - Pacer::Clock::now());
        const bool isUnchanged = !_parts->tasks.hasPosted();
        for (int i = pacer.catchUp(Pacer::Clock::now(), quiet); i > 0; --i) step();
        if (isUnchanged) _parts->builtAfterStep = _parts->timers.stepNumber();
    }
    // The quit ends this run; a later one goes on from here.
    _parts->stage.quitRequested = false;
}

}  // namespace engine
