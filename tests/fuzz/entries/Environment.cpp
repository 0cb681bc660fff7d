/*
 * Keeps one engine, or the whole app in its place, running from input to input. driver() and app()
 * both go through count(), which calls start() when the wanted kind is not running or has served
 * its share of calls, so asking for the other kind tears down the one in place. The bare engine
 * sends its requests to a local server, which gives back the body last left by setReply(); an
 * entry therefore sets the reply before it calls awaitReplies().
 */
#include "tests/fuzz/entries/Environment.h"

#include <httplib.h>

#include <filesystem>
#include <mutex>

#include "engine/Files.h"
#include "engine/Runtime.h"
#include "engine/draw/Label.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "platform/desktop/Desktop.h"
#include "server/content/Zip.h"
#include "tests/scripted/ScriptedServer.h"

namespace fuzz {
namespace {

constexpr int kRunsPerEngine = 500;

/// The local server's answer, which every request gets.
struct Reply {
    std::mutex mutex;
    std::string body;
    std::string zipped;
};

Reply& reply() {
    static Reply shared;
    return shared;
}

const ScriptedServer& scriptedServer() {
    static const ScriptedServer server([](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(reply().mutex);
        response.body = request.path.ends_with("appinfov2") ? reply().zipped : reply().body;
    });
    return server;
}

/// Links that the app would open in a browser are only noted.
void noBrowser() {
    platform::services().launcher = std::make_unique<platform::Launcher>();
}

/// Builds every frame, as the app does before it shows one, so that drawing reads what the files said too.
void drawEachStep(engine::Driver& driver) {
    driver.setStepObserver([&driver] { driver.runtime().buildFrame(); });
}

}  // namespace

Environment& Environment::get() {
    static Environment environment;
    return environment;
}

Environment::Environment() : _files(_folder.path() + "files/") {
    std::filesystem::create_directories(_files);
}

void Environment::start(bool whole) {
    _driver.reset();
    _app.reset();
    _runs = 0;
    const std::string data = _folder.path() + (whole ? "app" : "data");
    if (whole) {
        std::filesystem::remove_all(data);
        _app = std::make_unique<play::Session>(play::Options{.dataFolder = data});
        drawEachStep(*_app);
        _app->skipFirstRun();
        noBrowser();
        return;
    }
    _driver = std::make_unique<engine::Driver>(engine::RuntimeOptions{.dataFolder = data});
    drawEachStep(*_driver);
    engine::files::setSearchPaths({_files});
    engine::fonts::setDefault("/usr/share/fonts/truetype/andika/Andika-Regular.ttf");
    platform::desktop::installDevice();
    noBrowser();
    // The reset comes first, as it would otherwise wipe the local server's address.
    platform::config() = {};
    platform::config().useLocalServer(scriptedServer().url());
}

void Environment::count(bool whole) {
    // The call that starts an engine is not counted: _runs is 0 after it, calls 2 to 500 bring it
    // to 499, and call 501 starts anew.
    if ((whole ? !_app : !_driver) || ++_runs == kRunsPerEngine) start(whole);
}

engine::Driver& Environment::driver() {
    count(false);
    return *_driver;
}

play::Session& Environment::app() {
    count(true);
    return *_app;
}

void Environment::clearFiles() {
    std::filesystem::remove_all(_files);
    std::filesystem::create_directories(_files);
}

void Environment::setReply(std::string body) {
    const std::lock_guard lock(reply().mutex);
    // Zipped before the move below, which may leave body empty.
    reply().zipped = server::zipOneFile("a", body);
    reply().body = std::move(body);
}

void Environment::awaitReplies(std::initializer_list<std::function<void(engine::Callback done)>> requests) {
    // Taken once, since each driver() call counts as a run and could replace the engine in the
    // middle of the wait.
    engine::Driver& engine = driver();
    // Shared with the callbacks, so that one that comes after the wait has given up still has a
    // count to lower.
    const auto left = std::make_shared<std::size_t>(requests.size());
    for (const auto& request : requests) request([left] { --*left; });
    engine.waitUntil([&] { return *left == 0; }, 120);
    engine.step(2);
}

}  // namespace fuzz
