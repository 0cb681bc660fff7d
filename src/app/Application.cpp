#include "app/Application.h"

#include "analytics/DynamicLinksListener.h"
#include "analytics/EventLogger.h"
#include "analytics/FirebaseListener.h"
#include "app/CommandLine.h"
#include "app/Wiring.h"
#include "core/Resources.h"
#include "core/TWDefault.h"
#include "core/UtilitySqlite.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Zip.h"
#include "data/DataPaths.h"
#include "data/Profile.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "platform/Platform.h"
#include "platform/desktop/Desktop.h"
#include "quiz/content/media/AudioHelper.h"
#include "shell/RLLanguageSelection.h"

namespace app {

using namespace engine;

namespace {

/// The scan page sets this when it stops its camera, so that the next return does not fetch a link.
constexpr std::string_view noFetchKey = "no_fetch_when_qr_scan";
/// When the settings of a start are saved, in one write, and the settings database that nothing reads before then
/// is made: the main loop's first pass, a step, has shown the first picture by then.
constexpr float startSavedAfter = 0.1f;

void prepareStorage() {
    for (const char* name : {"activities/", "profile/", "common_resource/", "user_config/"}) {
        const std::string folder = files::writableFolder() + name;
        if (!files::createFolders(folder)) throw StartError(fmt::format("cannot make the folder {}", folder));
    }
    for (const std::string& folder : {files::writableFolder(), kq::paths::extracted()}) {
        kqhelper::utils::removeUnpackingLeftovers(folder);
    }
}

std::string currentProfileId() {
    return std::to_string(kq::Profile::getInstance()->getCurrentProfileId());
}

void reportUserProperties() {
    kq::analytics::reportGroupInvitation();
    kq::EventLogger* logger = kq::EventLogger::getInstance();
    logger->setUserProperties("uid", std::to_string(kq::User::getInstance()->getUser().user_id));
    logger->setUserProperties("pid", currentProfileId());
}

}  // namespace

void Application::launch(LaunchOptions options) {
    shared<Application>().start(std::move(options));
}

void Application::start(LaunchOptions options) {
    TWDefault* settings = TWDefault::getInstance();
    settings->holdSaves();
    after(startSavedAfter, [settings] {
        settings->saveHeld();
        UtilitySqlite::createFileIfMissing();
    });
    platform::config() = std::move(options.config);
    if (options.deviceKeys) {
        platform::desktop::installDevice(std::move(*options.deviceKeys));
    } else {
        platform::desktop::installDevice();
    }
    prepareStorage();
    startLocalServer(std::move(options.localServer));

    kqhelper::language::init();
    core::setUpResources();
    math::AudioHelper::getInstance();
    settings->setStringForKey(kq::analytics::DynamicLinksListener::receivedLinkKey, "");
    settings->setBoolForKey("first_update", true);
    connectLayers();

    kq::logScreen("intro_screen");
    kq::EventLogger::getInstance()->setIdentifier(currentProfileId());
    Runtime::current().handOverFilesAhead();
    stage::replaceAll(settings->getBoolForKey(RLLanguageSelection::languageChosenKey) ? makeStartUpScene()
                                                                                      : makeLanguageScene());
    reportUserProperties();

    events::on(*this, events::background, [this] { onBackground(); });
    events::on(*this, events::foreground, [this] { onForeground(); });
    // One handed over while the start waited for room is kept.
    if (!options.link.empty()) platform::links().receive(std::move(options.link));
    platform::links().fetch();
}

void Application::onBackground() {
    settings::flush();
    _backgroundTime = kqhelper::device::getTime();
    // To the analytics a session is the time spent away.
    kq::logEvent("event_session_start", {{"timestamp", _backgroundTime}});
}

void Application::onForeground() {
    if (!TWDefault::getInstance()->getBoolForKey(noFetchKey)) platform::links().fetch();
    TWDefault::getInstance()->deleteValueForKey(noFetchKey);
    kq::logEvent("event_session_finish", {{"duration", kqhelper::device::getTime() - _backgroundTime}});
}

void receiveLink(std::string_view link) {
    platform::links().receive(linkFromDesktop(link));
    platform::links().fetch();
}

}  // namespace app
