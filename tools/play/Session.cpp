/*
 * Launches the app under the stepped driver and brings it to a known state for the other commands.
 * The app's requests answer through callbacks, and complete turns each into a blocking call by
 * stepping until the answer is in. skipFirstRun chains such calls, so a failed one throws and the
 * steps after it do not run.
 */
#include "tools/play/Session.h"

#include <algorithm>

#include "app/Application.h"
#include "core/TWDefault.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "services/account/Login.h"
#include "services/account/ProfileRequests.h"
#include "services/content/Setup.h"

using namespace engine;

namespace play {
namespace {

constexpr int kindergarten = 92;

RuntimeOptions runtimeOptions(const Options& options) {
    // Nothing is drawn only when there is no folder for pictures and the real renderer is not
    // asked for; either one alone selects the offscreen display.
    return {.window = options.window,
            .display = options.shots.empty() && !options.usesRealRenderer ? DisplayKind::None : DisplayKind::Offscreen,
            .sound = options.sound,
            .dataFolder = options.dataFolder,
            .seed = options.seed};
}

}  // namespace

// The base class is built before _options, so it reads the options before they are moved from.
Session::Session(Options options) : Driver(runtimeOptions(options)), _options(std::move(options)) {
    app::Application::launch();
}

void Session::skipFirstRun() {
    clearStage();
    kqhelper::language::setDisplayLangId(_options.language);
    TWDefault* settings = TWDefault::getInstance();
    for (const char* key : {"is_language_selection_show", "key_default_user_onboarded", "is_skip_login"}) {
        settings->setBoolForKey(key, true);
    }
    for (const char* key : {"key.ingame.onboard.menu", "key.ingame.onboard.speaker"}) {
        settings->setBoolForKey(key, false);
    }

    // On a machine that is very busy, the app's own server can take longer over its first answer than the app waits
    // for a first byte; the course is then asked for again, as a child's "Try again" would.
    std::optional<kq::api::Setup> setup;
    // Up to three attempts: the first two failures are swallowed, and the third is thrown on to
    // the caller.
    for (int attempt = 1;; ++attempt) {
        try {
            complete("fetch the course", [&](auto done) {
                const auto onProgress = [done](float percent) {
                    if (percent >= 100) done(true);
                };
                // The setup lives outside the loop, so it outlasts the wait in complete; a new
                // attempt destroys the one before it. Progress below 100 leaves the wait going.
                setup.emplace(kq::api::SetupObserver{{}, [done](bool) { done(false); }, onProgress}).initialize();
            });
            break;
        } catch (const std::runtime_error&) {
            if (attempt == 3) throw;
        }
    }

    const Owner owner;
    complete("sign in as a guest", [&](auto done) {
        ap::api::Login::call(owner, {}, [done](int, bool ok, const std::string&) { done(ok); });
    });
    // Reached only after the sign-in succeeded, since complete throws otherwise.
    settings->setBoolForKey(kq::User::loggedInKey, true);

    kq::Profile* children = kq::Profile::getInstance();
    children->init();
    // A data folder that already holds children keeps them, and the first of them is made current
    // below.
    if (children->getTotalProfile() == 0) {
        const kq::db::Profile child{.name = "Mai", .avatar = "avatar/avatar_1.png", .grade_id = kindergarten, .age = 5};
        complete("add a child", [&](auto done) {
            ap::api::CreateProfile::call(owner, child, false, [done](bool ok, const std::string&) { done(ok); });
        });
    }
    children->switchProfile(children->getProfiles().front().profile_id);
    kq::Curriculum::getInstance()->init();
    kq::Curriculum::getInstance()->initProfile();
}

void Session::clearStage() {
    Scene* empty = make<Scene>();
    stage::replaceAll(empty);
    // Steps until the empty scene is the running one, so that callers do not build on the scene
    // that is being replaced.
    waitUntil([empty] { return stage::running() == empty; });
    audio::stopAll();
}

void Session::complete(std::string_view what, const std::function<void(std::function<void(bool)>)>& start) {
    // Shared with the callback, so an answer that comes after this call has ended still has
    // somewhere to be written. The empty optional means no answer yet, which differs from an
    // answer of false.
    const auto result = std::make_shared<std::optional<bool>>();
    start([result](bool ok) { *result = ok; });
    waitUntil([&] { return result->has_value(); });
    if (!result->value_or(false)) throw std::runtime_error(fmt::format("could not {}", what));
}

void Session::shoot(std::string name) {
    if (_options.shots.empty()) return;
    // Keeps the picture directly in the folder: "quiz/two hints" is saved as "quiz_two_hints.png".
    std::ranges::replace_if(
        name, [](char c) { return c == '/' || c == ' '; }, '_');
    const std::string path = fmt::format("{}/{}.png", _options.shots, name);
    if (!files::createFolders(_options.shots) || !savePng(path)) throw std::runtime_error("could not write " + path);
}

ValueVector Session::takeMissing() {
    const std::vector<std::string> misses = missing::list();
    missing::clear();
    return {misses.begin(), misses.end()};
}

}  // namespace play
