/*
 * Fills the callbacks through which one part of the app reaches another: each connect function
 * assigns the hooks of one area, and the work happens later, when a hook is called. The launch
 * connects everything before it builds its first scene with one of the two scene makers. The last
 * function stands apart: it works out which files that first scene shows from the settings and the
 * window, without building the scene.
 */
#include "app/Wiring.h"

#include "account/Exits.h"
#include "account/manage/APEnterEmailPopup.h"
#include "account/manage/AccountActions.h"
#include "account/signin/APLoginView.h"
#include "account/signin/Auth.h"
#include "analytics/DynamicLinksListener.h"
#include "analytics/EventLogger.h"
#include "analytics/Plugins.h"
#include "core/Hooks.h"
#include "core/Resources.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Ui.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "engine/Engine.h"
#include "lesson/KQTransitionScene.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "qr/KQQRScan.h"
#include "quiz/content/media/AudioHelper.h"
#include "quiz/framework/QuizBackground.h"
#include "services/Hooks.h"
#include "services/account/UserRequests.h"
#include "services/content/Requests.h"
#include "settings/profiles/KQSettingsProfile.h"
#include "settings/prompts/GettingUserInfoManager.h"
#include "settings/prompts/RatingManager.h"
#include "shell/KQIntro.h"
#include "shell/KQMain.h"
#include "shell/RLLanguageSelection.h"

namespace app {

using namespace engine;

namespace {

void connectCore() {
    core::hooks().playEffect = [](const std::string& path) { math::AudioHelper::getInstance()->playEffect(path); };
    core::hooks().pushEvent = [](const std::string& name, const core::Hooks::Properties& properties) {
        kq::pushEvent(name, {properties.begin(), properties.end()});
    };
    platform::links().setListener(kq::analytics::DynamicLinksListener::OnDynamicLinkReceived);
}

void connectData() {
    kq::RealtimeDatabase::getInstance()->connect(platform::config().hosts.cloud + "/tree/");
    kq::Profile::getInstance()->onProgressSaved = [](const kq::db::User& user) {
        // A user without a positive id is not sent. The outcome is dropped, so saving progress
        // does not depend on it.
        if (user.user_id > 0)
            ap::api::UpdateUserInfo::call(services::background(), user, [](bool, const std::string&) {});
    };
}

void connectScreens() {
    account::Exits& exits = account::exits();
    // The scenes are made anew at each call, so none is built while the layers are being
    // connected.
    exits.intro = [] { return KQIntro::createScene(); };
    exits.mainScreen = [] { return KQMain::createScene(); };
    exits.languageSelection = [] { return RLLanguageSelection::createScene(); };
    exits.showUserInfo = [] {
        if (auto* main = stage::running()->getChildByName<KQMain>("main_view")) main->showUserInfo();
    };
    exits.profiles = [](const Owner& page, Callback onEdit, Callback onClose, Callback onGone, bool inPage) -> Node* {
        using enum KQSettingsProfile::Place;
        KQSettingsProfile* manager = KQSettingsProfile::createView(false, inPage ? InPage : OverScreen);
        // On null the caller's three callbacks are discarded without being run, so it has to check
        // the result.
        if (!manager) return nullptr;
        manager->setName("option.setting.profile");
        manager->setParentDelegate(
            page, {.onEditProfile = std::move(onEdit), .onClose = std::move(onClose), .onExit = std::move(onGone)});
        // Not yet in any scene: unlike the sign-in view below, placing it is left to the caller.
        return manager;
    };
    exits.signedOut = [] { GettingUserInfoManager::getInstance()->resetUpdateInfoPopupCount(); };
}

void connectAccount() {
    services::hooks().resetAccountData = ap::Auth::resetData;
    services::hooks().openSignIn = []() -> Node* {
        APLoginView* view = APLoginView::createView();
        if (!view) return nullptr;
        // The children were forgotten with the user, so a sign-in leads through start-up again.
        view->setOnSignedIn(account::restartApp);
        // The view is already on show when the caller gets it, and must not be added a second
        // time.
        kqhelper::ui::addToRunningScene(view);
        return view;
    };
    kq::RealtimeDatabase::getInstance()->onReminderCount = [](int count) {
        // The count goes to the stored setting and to the manager, so that both hold the same
        // number.
        TWDefault::getInstance()->setIntegerForKey(APEnterEmailPopup::dismissalsKey, count);
        GettingUserInfoManager::getInstance()->setRemindingUpdateInfoPopupCount(count);
    };
}

void connectAnalytics() {
    auto* firebase = kq::analytics::Firebase::getInstance();
    // Has to be set before initCloudMessaging, which may hand over a token at once: without this
    // callback the listener ignores it.
    firebase->listener.registerToken = [](const std::string& token, services::Completion done) {
        kq::api::RegisterToken::call(services::background(), token, std::move(done));
    };
    firebase->initCloudMessaging();
}

void connectPrompts() {
    services::hooks().onAppInfo = [](const std::string& json) {
        RatingManager::getInstance()->parseProblems(json);
        GettingUserInfoManager::getInstance()->parsePopupTitlesFromSever(json);
    };
    services::hooks().onRatingAllowed = [](bool allowed) {
        RatingManager::getInstance()->setRatingConditionFromServer(allowed);
    };
}

void connectShell() {
    // A link may arrive in a lesson, whose scene lies over the old main screen.
    kq::analytics::DynamicLinksListener::getInstance()->showMainScreen = [](float seconds) {
        stage::replaceAll(KQMain::createScene(), KQTransitionScene::create(seconds));
    };
    kq::analytics::DynamicLinksListener::getInstance()->closeScanView = [](Node& view) {
        // The listener knows the view only as a Node; for one that is not the scan page the cast
        // gives null and nothing happens.
        if (auto* scan = dynamic_cast<KQQRScan*>(&view)) scan->onClose();
    };
}

}  // namespace

// Call it once the configuration is in place and the app's own server has started: connectData
// reads the cloud host straight away, and a later change of it would not reach the address passed
// on there.
void connectLayers() {
    connectCore();
    connectData();
    connectScreens();
    connectAccount();
    connectAnalytics();
    connectPrompts();
    connectShell();
}

Scene* makeLanguageScene() {
    return RLLanguageSelection::createScene();
}

Scene* makeStartUpScene() {
    return KQIntro::createScene();
}

ScreenFiles firstSceneFiles(const Value& settings, Size window, bool fullscreen) {
    // Has three states: true, false and not yet decided. The last is kept apart from false because
    // it also decides whether a picture scale can be given.
    std::optional<bool> retina = kqhelper::device::decidedRetina(settings);
    // Until the quality is decided, a window no taller than the design's is sure to get the ordinary pictures.
    if (!retina && !fullscreen && window.height <= designHeight) retina = false;
    // While undecided, the files are looked up as for ordinary pictures.
    const std::vector<std::string> paths = core::searchPathsFor(retina.value_or(false), files::writableFolder());
    ScreenFiles shown;
    // Gives 2 for retina and 1 for ordinary pictures; while undecided the field keeps its default.
    if (retina) shown.pictureScale = *retina ? 2 : 1;
    const auto add = [&](std::vector<std::string>& into, std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            // A name that resolves to an empty path is left out, so a missing file only shortens
            // the list.
            if (std::string path = files::resolveIn(paths, name); !path.empty()) into.push_back(std::move(path));
        }
    };
    // The palms are those of the theme that a launch starts in.
    add(shown.animations, {QuizBackground::waterFile, "GAFs/default/tree/tree.gaf"});
    add(shown.pictures,
        {QuizBackground::oceanFile, QuizBackground::skyFile, QuizBackground::mountainFile, "shell/logo.png"});
    add(shown.fonts, {"fonts/default.ttf", "fonts/bold.ttf"});
    // The same setting picks the first scene in Application::start, and the two must agree: with a
    // language chosen the intro comes first and one more font is listed, otherwise the language
    // page with one more animation.
    if (settings[RLLanguageSelection::languageChosenKey].asBool()) {
        add(shown.fonts, {"fonts/medium.ttf"});
    } else {
        add(shown.animations, {"GAFs/ui/zumbo_boat_ok.gaf"});
    }
    return shown;
}

}  // namespace app
