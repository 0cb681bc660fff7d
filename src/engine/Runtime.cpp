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

std::vector<Callback>& shutdownFunctions() {
    static auto& functions = *new std::vector<Callback>;  // Outlives every static that uses a shared object.
    return functions;
}

void prepareFolders(const RuntimeOptions& options) {
    const std::string& data = options.dataFolder;
    if (!data.empty() && !(files::createFolders(data) && access(data.c_str(), W_OK | X_OK) == 0)) {
        throw StartError(fmt::format("The data folder \"{}\" cannot be written", data));
    }
    files::setFolders(options.packageFolder.empty() ? files::programFolder() + "data" : options.packageFolder, data);
}

}  // namespace

struct Runtime::Parts {
    explicit Parts(const RuntimeOptions& options)
        : settings(options.dataFolder.empty() ? "" : files::writableFolder() + "settings.json"),
          display(openDisplay(options)),
          // A full screen decides the shape, not the size that was asked for.
          stage(display->getPixelSize()),
          sounds(options.sound ? openSoundDevice() : std::make_unique<SoundDevice>()) {}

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
    std::unique_ptr<Display> display;
    Stage stage;
    SoundBoard sounds;
    DrawList frame;
    Scheduler timers;
    ActionRunner actions;
    InputRouter input;
    EventBus events;
    TaskQueue tasks;
    HttpClient http;
    bool inBackground = false;
};

void atShutdown(std::function<void()> function) {
    shutdownFunctions().push_back(std::move(function));
}

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    if (currentRuntime) throw StartError("An engine is already running");
    // Each thread would otherwise get a heap of its own, and pictures decoded on helpers would leave theirs
    // half full for good: the threads share two. Pixels are mapped on their own, so that what a picture lets go of
    // goes back to the system, rather than under a limit that rises with the largest picture freed.
    mallopt(M_ARENA_MAX, 2);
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
    _parts->frame.clear();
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

Display& Runtime::display() {
    return *_parts->display;
}

void Runtime::step() {
    Parts& parts = *_parts;
    parts.stage.applyChanges();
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
    _parts->frame.clear();
    _parts->stage.draw(_parts->frame);
    return _parts->frame;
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
        if (status.closed) return;
        setInBackground(status.minimised);
        const int steps = pacer.stepsDue(Pacer::Clock::now(), status.minimised);
        if (status.minimised) continue;

        for (int i = 0; i < steps; ++i) step();
        display().present(buildFrame());
        if (!std::exchange(hasShownPicture, true)) reportFirstPicture();
        std::this_thread::sleep_until(pacer.nextFrame());
    }
}

}  // namespace engine
