/*
 * Carries a sign-in from the first screen to the call of the delegate. An attempt is announced
 * through onFacebook, onGoogle or onPhone, which note its kind; answers come back as events, which
 * listen() turns into requests to Auth, a success or a cancellation. Successful routes end in
 * onLoggedIn, which does its work once per view. The kind of attempt stays in _loginType until the
 * next one, so that the outcome is logged under it. The guest and skip flags are read at
 * construction, because entering the stage and signing in change stored settings.
 */
#include "account/signin/APLoginView.h"

#include <memory>

#include "account/Delegates.h"
#include "account/signin/APCalculator.h"
#include "account/signin/APLoginScreen.h"
#include "account/signin/APRegisterScreen.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "account/signin/ReplyRouting.h"
#include "analytics/CleverTapManager.h"
#include "analytics/EventLogger.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/Ui.h"
#include "core/popups/KQAlert.h"
#include "core/widgets/KQIndicator.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/Stage.h"
#include "engine/Tasks.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "services/account/Session.h"
#include "services/account/Setup.h"

using namespace engine;
using ap::Auth;
using ap::api::session::guestKey;

namespace {

constexpr float skipPanelDelay = 5;
constexpr float finishDelay = 1.5f;

TWDefault& settings() {
    return *TWDefault::getInstance();
}

// An empty result hides the quick sign-in, which is what happens without an access token or while
// the account is unverified. Otherwise the first text that is filled wins: a user with no name but
// with an address and a phone number is shown by the address.
std::string storedDisplayName() {
    if (kq::User::getInstance()->getAccessToken().empty() || settings().getBoolForKey(account::unverifiedKey))
        return {};
    const kq::db::User user = kq::User::getInstance()->getUser();
    return !user.name.empty() ? user.name : !user.email.empty() ? user.email : user.phone;
}

void pushProfile(CleverTapManager::PUSH_TYPE type) {
    CleverTapManager::getInstance()->pushProfile(type);
}

}  // namespace

APLoginView* APLoginView::createView(SCREEN_TYPE type) {
    auto* view = make<APLoginView>(type);
    // The constructor cannot report a layout that failed to load except through this flag, so it
    // is checked before the view is handed out.
    return view->_loaded ? view : nullptr;
}

Scene* APLoginView::createScene(SCREEN_TYPE type) {
    APLoginView* view = createView(type);
    if (!view) return nullptr;
    Scene* scene = make<Scene>();
    scene->addChild(view);
    return scene;
}

void APLoginView::addDeviceID() {
    // Taking away the label of an earlier call by its name keeps repeated calls from stacking
    // labels.
    removeChildByName("text_device_id");
    auto* label = make<Text>("Device ID: " + kq::PlatformConfig::getInstance()->getDeviceId(), "fonts/bold.ttf", 20);
    label->setTextColor(colors::black);
    label->setAnchorPoint({1, 1});
    label->setPosition({visibleSize().width - 20, visibleSize().height - 20});
    // 153 of 255 makes the text 60 per cent opaque.
    label->setOpacity(153);
    label->setName("text_device_id");
    addChild(label, kqhelper::ui::overlayZ);
}

APLoginView* APLoginView::running() {
    return stage::running() ? stage::running()->find<APLoginView>(nodeName) : nullptr;
}

APLoginView::APLoginView(SCREEN_TYPE type) : _firstScreen(type) {
    _loaded = kqhelper::ui::loadScreen(*this, "csb/login.csb",
                                       {{"onClose", [] { stage::quit(); }},
                                        {"onSkip", [this] { onSkip(); }},
                                        {"onQuickLogin", [this] { onQuickLogin(); }}});
    if (!_loaded) return;
    setName(nodeName);
    _isUpgrade = settings().getBoolForKey(guestKey);
    // Must be read before onEnter, which sets the upgrading flag to false: read after that,
    // skipping would be offered during an upgrade too.
    _skipEnabled = settings().getBoolForKey("is_skip") && !settings().getBoolForKey(kq::User::upgradingAccountKey);
    _quickLoginName = storedDisplayName();
    need("quick_login")->setVisible(!_quickLoginName.empty());
    need<Text>("quick_login_name")->setText(_quickLoginName);
    listen();
    kq::logScreen("login_screen");
}

void APLoginView::listen() {
    events::on(*this, account::signedInEvent, [this] { onSucceeded(); });
    events::on(*this, account::signInCancelledEvent, [this](const Value& text) { onCancelled(text.asString()); });
    events::on(*this, account::providerReturnedEvent, [] { KQIndicator::show(); });
    events::on(*this, account::enableButtonsEvent, [this] { setButtonTouchable(true); });

    // Ties an event that carries a token to the request that uses it. The answer must be exactly
    // two texts, the second being the address for Facebook and Google; an answer of another length
    // is ignored.
    const auto onToken = [this](const char* event, auto signIn) {
        events::on(*this, event, [signIn](const Value& answer) {
            const ValueVector& texts = answer.asVector();
            if (texts.size() == 2) signIn(texts[0].asString(), texts[1].asString());
        });
    };
    // The link token is read when the event arrives, not when the listener is set up, so it is the
    // one that the latest attempt stored.
    onToken(account::facebookTokenEvent,
            [this](auto token, auto email) { Auth::authenticateWithFacebookToken(token, email, _linkToken); });
    onToken(account::googleTokenEvent,
            [this](auto token, auto email) { Auth::authenticateWithGoogleToken(token, email, _linkToken); });
    onToken(account::phoneTokenEvent, Auth::authenticateWithAKToken);
}

void APLoginView::onEnter() {
    // Entering the stage again must not open a second screen over a living one, nor start anew
    // after a sign-in has finished.
    if (_currentScreen || _finished) return;
    kq::logEvent("view_login");
    settings().setBoolForKey(account::hideGateKey, false);
    settings().setBoolForKey(kq::User::upgradingAccountKey, false);
    if (_skipEnabled) _skipReveal.after(skipPanelDelay, [this] { need("panel_skip")->setVisible(true); });

    showScreen(_firstScreen);
    // Added after the first screen, so that the gate lies over it.
    if (auto* gate = APCalculator::createView()) kqhelper::ui::addToRunningScene(gate);
}

void APLoginView::onExit() {
    // After a finished sign-in onLoggedIn has already hidden the indicator, so one that is showing
    // by now is left alone.
    if (!_finished) KQIndicator::hide();
}

void APLoginView::showScreen(SCREEN_TYPE type) {
    const bool registers = type == SCREEN_TYPE::Register;
    APPopupBase* screen = nullptr;
    if (registers) {
        screen = APPopupBase::open<APRegisterScreen>(this);
    } else {
        screen = APPopupBase::open<APLoginScreen>(this);
    }
    // If the new screen cannot be opened, the current one stays. It is removed only once its
    // successor has taken its place.
    if (!screen) return;
    registers ? APPopupBase::animationMoveToRight(screen, 0.5f) : APPopupBase::animationMoveToLeft(screen, 0.5f);
    if (Node* previous = std::exchange(_currentScreen, screen)) previous->removeFromParent();
}

void APLoginView::logFunnel(const std::string& event, const std::string& key, const std::string& value) const {
    account::logFunnel(event, key, value, _isUpgrade);
}

void APLoginView::beginAttempt(std::string loginType) {
    _loginType = std::move(loginType);
    logFunnel("click_login", "login_type", _loginType);
}

// Switched off while an attempt runs, so that skipping or the quick sign-in cannot start beside
// it. A cancellation or the enable-buttons event switches both on again.
void APLoginView::setButtonTouchable(bool touchable) {
    for (const char* name : {"panel_skip", "quick_login"}) need<Widget>(name)->setEnabled(touchable);
}

void APLoginView::onFacebook(const std::string& linkToken) {
    beginAttempt("facebook");
    _linkToken = linkToken;
    setButtonTouchable(false);
    KQIndicator::show();
    Auth::authenticateWithFacebook();
    logFunnel("open_success_screen_3nd", "open_3nd_type", "facebook");
}

void APLoginView::onGoogle(bool start, const std::string& linkToken) {
    beginAttempt("email");
    // Stored even when empty: otherwise the token of an earlier linking attempt would go along
    // with this plain sign-in.
    _linkToken = linkToken;
    setButtonTouchable(false);
    if (start) Auth::authenticateWithGoogle();
}

void APLoginView::onPhone() {
    beginAttempt("phone");
}

void APLoginView::onSkip() {
    // With this setting on, the warning is left out and the device sign-in starts at once.
    if (settings().getBoolForKey("key_is_submit")) return onSkipLogin();
    account::logFunnel("click_login", "login_type", _loginType, false);
    // A view opened for a guest puts 5 in place of "$(days)", any other view puts 7.
    const std::string warning = kqhelper::string::replaceString(
        kqhelper::language::getDisplayTextForKey("login.skip.title"), "$(days)", _isUpgrade ? "5" : "7");
    // Registering goes back to the sign-in screens at once.
    auto shown = std::make_shared<WeakRef<Node>>();
    // This callback is needed before the alert exists, so it finds the alert through a shared slot
    // that is filled once show() has returned. The slot is weak, and reads as null if the alert
    // has already gone.
    const auto stay = [this, shown] {
        logFunnel("popup_after_click_login_cancel", "cancle_type", "skip");
        if (Node* alert = shown->get()) alert->removeFromParent();
    };
    KQAlert* alert = KQAlert::show({"", warning, "login.continue", "login.register"},
                                   guarded([this] { onSkipLogin(); }), guarded(stay));
    alert->setName("alert_skip");
    *shown = alert;
    // Registering is the way that the alert shows first: its button has a keypad key's look and its caption is
    // outlined in green, and going on is greyed.
    if (auto* registering = alert->find<Button>("Button_15_0")) {
        registering->setPicture("ui/calculator_numpad.png");
        registering->setPressedPicture("ui/calculator_numpad_pressed.png");
        registering->setDisabledPicture({});
    }
    if (auto* registerCaption = alert->find<Text>("cancel")) registerCaption->setOutline({21, 192, 84, 255}, 1);
    if (auto* goOnCaption = alert->find<Text>("ok")) {
        goOnCaption->setOutline(colors::clear, 0);
        if (Node* goOn = goOnCaption->getParent()) goOn->setGrey(true);
    }
    logFunnel("popup_after_click_login_show", "show_type", "skip");
}

void APLoginView::onSkipLogin() {
    // Set directly, because beginAttempt would log "click_login", which onSkip has already logged
    // before it shows the warning.
    _loginType = "skip";
    logFunnel("popup_after_click_login_continue", "continue_type", "skip");
    KQIndicator::show();
    Auth::authenticateWithDevice();
}

// Sends no request: the button shows only when storedDisplayName found a stored token and a
// verified user, and that user is simply taken as signed in.
void APLoginView::onQuickLogin() {
    onLoggedIn();
}

void APLoginView::onLoginSuccess(const std::string& loginType) {
    kq::EventLogger::getInstance()->setUserProperties("is_unverified_account", "false");
    logFunnel("event_login_successfull", "login_type", loginType);
    pushProfile(CleverTapManager::PUSH_TYPE::Update);
    settings().deleteValueForKey(guestKey);
    settings().deleteValueForKey("logged_in_skip");
    // Two delays add up here: 1.5 until onLoggedIn runs and 1.5 more until it removes the view, 3
    // in all.
    after(finishDelay, [this] { onLoggedIn(); });
}

void APLoginView::onSucceeded() {
    // A signed-in event that comes after the finish must not be counted as another sign-in.
    if (_finished) return;
    logFunnel("event_login_successfull", "login_type", _loginType);
    pushProfile(CleverTapManager::PUSH_TYPE::Update);
    settings().setBoolForKey("CL_Loggin_Called", true);
    kq::pushEvent("event_login", {{"view_screen", "true"},
                                  {"login_type", _loginType},
                                  {"login_successfull", true},
                                  {"is_upgrade", _isUpgrade ? "true" : "false"},
                                  {"forgot_passwo rd", settings().getStringForKey("CL_FORGOT_PASSWORD", "not_yet")}});
    onLoggedIn();
}

void APLoginView::onCancelled(const std::string& message) {
    kq::logEvent(account::signInCancelledEvent, {{"login_type", _loginType}});
    setButtonTouchable(true);
    KQIndicator::hide();
    if (!message.empty()) Auth::showErrorAlert(message);
    // After a failed attempt the skip panel shows at once, without waiting for the rest of its
    // delay of 5, but only where skipping is offered.
    need("panel_skip")->setVisible(_skipEnabled);
}

void APLoginView::onLoggedIn() {
    // The quick sign-in, the delayed onLoginSuccess and the signed-in event may each arrive here;
    // the first sets the flag and the others do nothing.
    if (std::exchange(_finished, true)) return;
    KQIndicator::hide();
    need("controls")->setVisible(false);
    if (_currentScreen) _currentScreen->removeFromParent();
    // A sign-in forgets the list of children, so start-up cannot go on until it has fetched them again.
    settings().setBoolForKey(ap::api::Setup::requiredKey, true);
    settings().setBoolForKey(kq::User::loggedInKey, true);

    // The view stays on stage with its controls hidden until this delay is over, since it owns the
    // delegate pointer and the callback that the task below uses.
    after(finishDelay, [this] {
        CleverTapManager::getInstance()->pushPendingEvents();
        pushProfile(CleverTapManager::PUSH_TYPE::SignIn);
        removeFromParent();
    });
    post(*this, [this] {
        if (_delegate) _delegate->onUserLoginSuccessful();
        if (_onSignedIn) _onSignedIn();
    });
}
