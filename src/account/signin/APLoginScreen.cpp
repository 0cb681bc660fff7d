#include "account/signin/APLoginScreen.h"

#include <optional>

#include "account/linking/APChangeDefaultPasswordScreen.h"
#include "account/linking/LinkingQuestions.h"
#include "account/manage/APChangePasswordScreen.h"
#include "account/manage/APResetPasswordScreen.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/AnimationEffects.h"
#include "core/TWDefault.h"
#include "core/kqhelper/InputChecks.h"
#include "core/media/SoundManager.h"
#include "engine/Events.h"
#include "engine/Stage.h"
#include "engine/widgets/TextField.h"
#include "platform/Config.h"
#include "platform/Platform.h"

using namespace engine;
using ap::api::Login;
using enum Login::LoginType;

namespace {

/// None when the text names no kind of account.
std::optional<Login::Credentials> credentialsOf(const std::string& name, const std::string& password) {
    if (kqhelper::string::isValidPhoneNumber(name)) return {{.type = PHONE, .phone = name, .password = password}};
    if (kqhelper::string::isValidEmail(name)) return {{.type = EMAIL, .email = name, .password = password}};
    if (account::isValidUserName(name)) return {{.type = USER_NAME, .password = password, .userNameCrm = name}};
    return std::nullopt;
}

}  // namespace

namespace {

engine::WeakRef<APLoginScreen> lastScreen;

}  // namespace

Scene* APLoginScreen::createScene(StartFrom startFrom, APLoginView* loginView) {
    auto* screen = makeLoaded<APLoginScreen>(loginView, startFrom);
    if (!screen) return nullptr;
    Scene* scene = make<Scene>();
    scene->setName("APLogin");
    scene->addChild(screen);
    return scene;
}

APLoginScreen* APLoginScreen::getInstance() {
    return lastScreen.get();
}

APLoginScreen::APLoginScreen(APLoginView* loginView, StartFrom startFrom) : EntranceScreen(loginView) {
    lastScreen = this;
    const LayoutBindings bindings{{"onSignin", submitter()},
                                  {"onForgotPasswordClicked", [this] { onForgotPasswordClicked(); }},
                                  {"onForgotAccountClicked", [this] { onForgotAccountClicked(); }}};
    if (!loadEntrance("csb/account/new_v2/APLoginScreen.csb", bindings)) return;
    TWDefault::getInstance()->setIntegerForKey("key_cont_tab", 0);
    // Taken up, the account's field clicks as the registration's fields do; the password's does not. It takes an
    // address as long as parents' addresses are: at 30 characters many could not sign in.
    _account = addField("tf.ap.fill.username.phone", account::Input::Word, true);
    // One tap a key, as every field of the forms gives: a second one on top of it would only sound like an echo.
    _account->onChange([] { SoundManager::getInstance()->playTapDigitsEffect(); });
    _password = addField("tf.ap.fill.your.password", account::Input::Word);
    // The maker's site knows nothing of the accounts that the app's own server keeps.
    need("forgot_account")->setVisible(!platform::config().hasLocalServer);
    if (startFrom == StartFrom::SlideIn) {
        AnimationManager::transitionSlideIn(AnimationManager::Direction::TO_LEFT, 0.25f,
                                            std::vector<AnimationManager::Group>{{{need("button_back")}}, {{&form()}}});
    }
}

void APLoginScreen::onSubmit() {
    if (_account->getText().empty()) return showFailedPopup("key.please.enter.email.phone.number");
    if (_password->getText().empty()) return showFailedPopup("ap_waring_entering_password2");
    // Counted as the screens that choose a password count it, so that every password they take can be used.
    if (_password->getText().size() < account::shortestPassword) return showFailedPopup("ap_waring_password");
    const auto credentials = credentialsOf(_account->getText(), _password->getText());
    if (!credentials) return showFailedPopup("key.email.phone.wrong");

    if (APLoginView* view = loginView()) {
        const bool usesGoogle = account::signsInWithGoogle(credentials->email);
        if (credentials->type == PHONE) view->onPhone();
        if (credentials->type == EMAIL) view->onGoogle(usesGoogle);
        if (usesGoogle) return;
    }
    signIn(*credentials);
}

void APLoginScreen::signIn(const Login::Credentials& credentials) {
    showWaittingView();
    Login::callV3(*this, credentials,
                  [this, type = credentials.type, contact = _account->getText()](
                      int code, bool ok, const std::string& message, const std::string& passwordToken,
                      const Login::LoginDataInfo& result) {
                      removeWaittingView();
                      if (!ok) return showFailedPopup(message);
                      if (code == ap::api::Success) return onSignedIn(type, result);
                      // The token names the account: the screen has the number only of a phone's sign-in.
                      open<APChangePasswordScreen>(APChangePasswordScreen::START_FROM::SignIn,
                                                   account::Contact{true, type == PHONE ? contact : ""}, passwordToken);
                  });
}

void APLoginScreen::onSignedIn(Login::LoginType type, const Login::LoginDataInfo& result) {
    using enum Login::ResultKind;
    const auto cover = [this](Node* step) {
        if (step) addChild(step, childPopupZ);
    };
    if (result.resultKind == LinkOlderAccount) return cover(makeLoaded<APConnectWithCurrentAccount>(result));
    if (result.resultKind == LinkUnknownAccount) return cover(makeLoaded<APHaveUsedZumboApps>(result));
    // An older account that the server names without offering to link it asks nothing more of this screen.
    if (result.resultKind != SignedIn) return;

    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
    if (type != USER_NAME || !loginView()) return events::emit(account::signedInEvent);
    if (result.isChangePasswordDefault) {
        return cover(
            makeLoaded<APChangeDefaultPasswordScreen>(result, APChangeDefaultPasswordScreen::START_FROM::SignIn));
    }
    showWaittingView();
    loginView()->onLoginSuccess("user_name");
}

void APLoginScreen::onForgotPasswordClicked() {
    playClickedSoundEffect();
    APResetPasswordScreen::show(APResetPasswordScreen::OTP_RESET_PASSWORD);
}

void APLoginScreen::onForgotAccountClicked() {
    playClickedSoundEffect();
    platform::launcher().openUrl(platform::config().links.makerSite + "/forgot-account.html?app_id=40");
}
