#include "shell/KQIntro.h"

#include "account/signin/APLoginView.h"
#include "analytics/CleverTapManager.h"
#include "analytics/EventLogger.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/media/GAFWrapper.h"
#include "core/popups/KQConnectionPopup.h"
#include "core/widgets/KQIndicator.h"
#include "core/widgets/PageDot.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Engine.h"
#include "engine/widgets/Text.h"
#include "services/account/Setup.h"
#include "services/content/Setup.h"
#include "settings/profiles/KQProfileSwitch.h"
#include "settings/profiles/ProfileWizard.h"
#include "shell/KQMain.h"
#include "shell/KQOnboard.h"
#include "shell/Views.h"

using namespace engine;

namespace {

using PushType = CleverTapManager::PUSH_TYPE;

/// On from the choice of a child until the hand-over.
constexpr std::string_view profileChosenKey = "key_default_create_profile";
/// Each of the two chains fills this much of the bar.
constexpr float chainDone = 100;
constexpr float allDone = 2 * chainDone;
constexpr int onboardingPages = 3;
/// The rocking of the small boat on the loading plate.
constexpr int rockingTag = 1;
/// How long a start that can go on from what is stored waits for the server. A server that answers at all does so
/// well within it, so such a start looks as it would with every answer in.
constexpr float storedStartSeconds = 1.5f;
/// How long the bar may stand still before the loading plate says that the server is awaited.
constexpr float quietSeconds = 3;
/// The width of the full bar's fill, as the layout draws it.
constexpr float fullBarWidth = 585;
/// The small boat sails from above the bar's left end, so far, as the bar fills.
constexpr float boatStartX = 10;
constexpr float boatVoyage = 465;

/// Reports the login, unless the sign-in screens have just done so.
void pushCleverTapProfile() {
    constexpr std::string_view reportedKey = "CL_Loggin_Called";
    TWDefault* settings = TWDefault::getInstance();
    if (!settings->getBoolForKey(reportedKey)) {
        CleverTapManager::getInstance()->pushProfile(PushType::Update);
        kq::pushEvent("event_login",
                      {{"view_screen", true},
                       {"login_type", settings->getStringForKey("ap_login_type", "reloginwithcurrenttoken")},
                       {"login_successfull", true},
                       {"is_upgrade", false},
                       {"forgot_password", settings->getStringForKey("CL_FORGOT_PASSWORD", "not_yet")}});
        CleverTapManager::getInstance()->pushProfile(PushType::SignIn);
    }
    settings->deleteValueForKey(reportedKey);
}

bool isMarkedChosen() {
    return TWDefault::getInstance()->getBoolForKey(profileChosenKey);
}

/// The setting travels with the account, so it may be on where no child is current.
bool isProfileChosen(bool wasMarked) {
    const kq::Profile* children = kq::Profile::getInstance();
    return (wasMarked || isMarkedChosen()) && children->findProfile(children->getCurrentProfileId());
}

}  // namespace

Scene* KQIntro::createScene() {
    kq::logScreen("intro_screen");
    return shell::sceneOnLagoon(make<KQIntro>(), "main_view");
}

KQIntro::KQIntro() : _wasProfileChosen(isMarkedChosen()) {
    kqhelper::ui::loadScreen(*this, "csb/intro/loading.csb");
    updateBar();
}

KQIntro::~KQIntro() = default;

void KQIntro::onEnter() {
    kq::logEvent("enter_intro_screen");
    if (_contentSetup) return;
    rockBoat();
    after(0.25f, [this] { startChains(); });
}

void KQIntro::startChains() {
    const auto onAccountError = [this](const std::string&) {
        stopExpecting();
        KQConnectionPopup::show(guarded([this] { restartAccountChain(); }));
    };
    _contentSetup = std::make_unique<kq::api::Setup>(
        kq::api::SetupObserver{[this] { onDeviceRegistered(); }, [this](bool isRefused) { onContentError(isRefused); },
                               [this](float progress) { onContentProgress(progress); }});
    _accountSetup = std::make_unique<ap::api::Setup>(ap::api::SetupObserver{
        [this] { onLoggedOut(); }, onAccountError, [this](float progress) { onAccountProgress(progress); }});
    kq::Profile::getInstance()->init();
    _contentFromStored = kq::api::Setup::canStartFromStored();
    _contentSetup->initialize();
    expectProgress();
    if (!_contentFromStored) return;
    after(storedStartSeconds, [this] {
        _isStoredEnough = true;
        updateBar();
        if (!_isChoosingProfile) nextScene();
    });
    // A device that the server knew before needs none of the content chain's answers for the account's requests.
    if (ap::api::Setup::canStartFromStored()) startAccountChain();
}

void KQIntro::startAccountChain() {
    if (std::exchange(_isAccountSetupStarted, true)) return;
    kq::Curriculum::getInstance()->init();
    _accountFromStored = ap::api::Setup::canStartFromStored() && !_isStoredEnough;
    initializeAccount();
}

// After a sign-in or a failure the chain starts again, and the start waits for it.
void KQIntro::restartAccountChain() {
    _accountFromStored = false;
    initializeAccount();
}

void KQIntro::initializeAccount() {
    _accountProgress = 0;
    _accountSetup->initialize();
    expectProgress();
}

void KQIntro::onDeviceRegistered() {
    if (_isSplashPending) return showSplash();
    addDeviceID();
    if (!TWDefault::getInstance()->getBoolForKey(onboardedKey)) return showOnboard();
    showLoading();
    onOnboardFinished();
}

// A chain that the start has gone on without runs on behind it, and its bar stays full.
void KQIntro::onContentProgress(float progress) {
    if (isContentReady()) return;
    _contentProgress = progress;
    // The account chain may have read the course before this chain stored its news.
    if (progress == chainDone && _isAccountSetupStarted) kq::Curriculum::getInstance()->init();
    onSetupProgress(progress);
}

void KQIntro::onAccountProgress(float progress) {
    if (isAccountReady()) return;
    _accountProgress = progress;
    onSetupProgress(progress);
}

void KQIntro::onSetupProgress(float progress) {
    updateBar();
    expectProgress();
    if (progress == chainDone) after(0, [this] { nextScene(); });
}

bool KQIntro::isContentReady() const {
    return _contentProgress >= chainDone || (_contentFromStored && _isStoredEnough);
}

bool KQIntro::isAccountReady() const {
    return _accountProgress >= chainDone || (_accountFromStored && _isStoredEnough);
}

// The loading plate says it where it is up, and a line below the boat where it is not.
void KQIntro::expectProgress() {
    stopExpecting();
    _quiet.after(quietSeconds, [this] {
        if (_isLoggedOut || (isContentReady() && (!_isAccountSetupStarted || isAccountReady()))) return;
        kqhelper::language::setDisplayTextByKey(need<Text>("lb.intro.loading"), "intro.waiting");
        auto* line = need<Text>("text_waiting");
        kqhelper::language::setDisplayTextByKey(line, "intro.waiting");
        line->setVisible(!_hasAppeared);
    });
}

void KQIntro::stopExpecting() {
    _quiet.cancel();
    kqhelper::language::setDisplayTextByKey(need<Text>("lb.intro.loading"), "intro.loading");
    need("text_waiting")->setVisible(false);
}

void KQIntro::onContentError(bool isRefused) {
    stopExpecting();
    _isSetupRefused = isRefused;
    _hasPendingSetupError = _isOnboarding;
    if (!_isOnboarding) showContentError([this] { restartContentChain(); });
}

// The server may have answered with what cannot be taken, and then the child is not told that there is no connection.
void KQIntro::showContentError(Callback retry) {
    KQConnectionPopup::show(guarded(std::move(retry)), {}, 0, _isSetupRefused);
}

void KQIntro::restartContentChain() {
    _contentSetup->initialize();
    expectProgress();
}

void KQIntro::onLoggedOut() {
    _isLoggedOut = true;
    stopExpecting();
    hideLoading();
    removeChildByName("RLLanguageSelection");
    if (APLoginView* login = APLoginView::createView()) {
        login->setVisible(false);
        login->setDelegate(this);
        getParent()->addChild(login);
    }
}

void KQIntro::onUserLoginSuccessful() {
    _isLoggedOut = false;
    kq::EventLogger::getInstance()->setUserProperties("uid",
                                                      std::to_string(kq::User::getInstance()->getUser().user_id));
    kq::logScreen("intro_screen");
    TWDefault::getInstance()->setBoolForKey(kq::User::loggedInKey, true);
    showLoading();
    KQIndicator::hide();
    after(1, [this] { restartAccountChain(); });
}

void KQIntro::showSplash() {
    _isOnboarding = true;
    need("boat")->run(easeSineInOut(moveTo(0.5f, {512, 500})));
    need("text_panel")->run(fadeIn(0.25f));
    after(2, [this] {
        _isSplashPending = _isOnboarding = false;
        onDeviceRegistered();
    });
}

void KQIntro::showOnboard() {
    _isOnboarding = true;
    hideLoading();

    _pageDots = make<kq::PageDot>(onboardingPages, 15, 15, colors::white, Color::hex(0x5D220D));
    _pageDots->setAnchorPoint(anchor::center);
    _pageDots->setPosition({getWidth() / 2, 25});
    _pageDots->setOpacity(0);
    _pageDots->run(fadeIn(0.5f));
    addChild(_pageDots, 1);

    KQOnboard* page = KQOnboard::createView(0, KQOnboard::Direction::Forward, this);
    if (!page) return onOnboardFinished();
    addChild(page, 1);
}

void KQIntro::onOnboardMoveToStep(int step) {
    if (_pageDots) _pageDots->enableDot(step);
}

void KQIntro::onOnboardFinished() {
    TWDefault::getInstance()->setBoolForKey(onboardedKey, true);
    if (_pageDots) _pageDots->run(sequence(fadeOut(0.25f), removeSelf()));
    _isOnboarding = false;
    if (!std::exchange(_hasPendingSetupError, false)) return after(1, [this] { nextScene(); });
    showContentError([this] { after(1, [this] { restartContentChain(); }); });
}

void KQIntro::addDeviceID() {
    need<Text>("text_device_id")
        ->setText(kqhelper::language::formatDisplayText("common.device_id",
                                                        {kq::PlatformConfig::getInstance()->getDeviceId()}));
}

void KQIntro::updateBar() {
    const float done =
        (isContentReady() ? chainDone : _contentProgress) + (isAccountReady() ? chainDone : _accountProgress);
    const float share = done / allDone;
    Node* fill = need("crop");
    fill->stopAllActions();
    fill->run(resizeTo(0.15f, {share * fullBarWidth, fill->getHeight()}));
    need("small_boat")->setX(boatStartX + share * boatVoyage);
}

void KQIntro::rockBoat() {
    if (!hasAction(rockingTag)) run(forever(timeline(*this, "progress")), rockingTag);
}

void KQIntro::showLoading() {
    Node* loading = need("loading");
    loading->stopAllActions();
    loading->setVisible(true);
    loading->setOpacity(255);
    rockBoat();
    doAppear();
}

void KQIntro::hideLoading() {
    Node* loading = need("loading");
    loading->stopAllActions();
    // The small boat rocks only while its plate is shown: hidden, it would keep the screen from ever being still.
    loading->run(sequence(fadeOut(0.25f), hideSelf(), call([this] { stopAction(rockingTag); })));
    need("boat")->setOpacity(0);
}

void KQIntro::doAppear() {
    if (std::exchange(_hasAppeared, true)) return;
    need("text_waiting")->setVisible(false);
    const std::pair<const char*, Vec2> entrances[] = {{"leaf_left", {100, -130}},
                                                      {"leaf_right", {-100, -100}},
                                                      {"leaf_center_1", {0, -100}},
                                                      {"leaf_center_2", {0, -100}},
                                                      {"panel_loading", {0, 200}}};
    for (const auto& [name, way] : entrances) need(name)->run(easeCubicOut(moveBy(1, way)));

    Node* logo = need("boat");
    logo->run(sequence(fadeTo(0.5f, 0), hideSelf()));

    constexpr Vec2 voyage{1200, 0};
    GAFWrapper* boat = GAFWrapper::createGAF("GAFs/ui/zumbo_boat_ok.gaf");
    boat->setPosition(Vec2{512, 420} - voyage);
    logo->getParent()->addChild(boat);
    boat->playSequence("idle", true);
    boat->run(easeQuadOut(moveBy(1, voyage)));
}

void KQIntro::nextScene() {
    if (_isOnboarding || _isLoggedOut || _isLeaving) return;
    showLoading();
    if (!isContentReady()) return;
    if (!_isAccountSetupStarted) return startAccountChain();
    if (!isAccountReady() || _isChoosingProfile) return;
    KQIndicator::hide();
    if (!isProfileChosen(_wasProfileChosen)) return chooseProfile();
    goMain();
}

void KQIntro::chooseProfile() {
    _isChoosingProfile = true;
    // The loading plate would peek out below the popup.
    hideLoading();
    kq::Profile* children = kq::Profile::getInstance();
    if (children->getTotalProfile() == 0) {
        KQProfileName* wizard = KQProfileName::createView("", kq::db::Profile::noGender);
        if (wizard) wizard->delegate = this;
        return kqhelper::ui::addToRunningScene(wizard);
    }
    children->setCurrentProfileId(0);
    if (KQProfileSwitch* chooser = KQProfileSwitch::createView("key.onboard.account.profile.title", false)) {
        chooser->setDelegate(this);
        addChild(chooser);
    }
}

void KQIntro::onProfileSelected(int profileId) {
    _isChoosingProfile = false;
    TWDefault::getInstance()->setBoolForKey(profileChosenKey, true);
    kq::Profile::getInstance()->setCurrentProfileId(profileId);
    CleverTapManager::getInstance()->pushProfile(PushType::SignIn);
    after(0, [this] { nextScene(); });
}

void KQIntro::goMain() {
    _isLeaving = true;
    TWDefault::getInstance()->setBoolForKey(profileChosenKey, false);
    pushCleverTapProfile();
    kq::Profile* children = kq::Profile::getInstance();
    children->switchProfile(children->getCurrentProfileId());
    kq::Curriculum::getInstance()->initProfile();
    kq::RealtimeDatabase::getInstance()->saveData();
    after(1, [] { shell::changeScene(KQMain::createScene(), 0.75f); });
}
