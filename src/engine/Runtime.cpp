#include "engine/Runtime.h"

#include <unistd.h>

#include <chrono>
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
#include "engine/detail/SceneStack.h"
#include "engine/detail/Scheduler.h"
#include "engine/detail/SettingsStore.h"
#include "engine/detail/SoundBoard.h"
#include "engine/detail/TaskQueue.h"
#include "engine/draw/DrawList.h"

namespace engine {
namespace {

/// After a longer stall the app slows down for a moment, and does not race to catch up.
constexpr int mostStepsPerFrame = 8;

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
          stage(options.window),
          display(openDisplay(options)),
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
    Stage stage;
    std::unique_ptr<Display> display;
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
    using Clock = std::chrono::steady_clock;
    constexpr auto stepLength = std::chrono::nanoseconds(1'000'000'000 / 60);
    // A frame that comes a little early still takes its step, so a 60 Hz screen gets exactly one a frame.
    constexpr auto slack = stepLength / 4;

    auto due = Clock::now();
    bool hasShownPicture = false;
    while (!_parts->stage.quitRequested) {
        const Display::Status status = display().pollEvents(_parts->inBackground);
        if (status.closed) return;
        if (_parts->inBackground) due = Clock::now();
        setInBackground(status.minimised);
        if (status.minimised) continue;

        due = std::max(due, Clock::now() - mostStepsPerFrame * stepLength);
        for (const auto now = Clock::now(); due <= now + slack; due += stepLength) step();
        display().present(buildFrame());
        if (!std::exchange(hasShownPicture, true)) reportFirstPicture();
        std::this_thread::sleep_until(due - slack);
    }
}

}  // namespace engine
