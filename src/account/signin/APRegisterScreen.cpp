#include "account/signin/APRegisterScreen.h"

#include "account/signin/APPhoneCodePopup.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/CodeViews.h"
#include "core/TWDefault.h"
#include "core/kqhelper/InputChecks.h"
#include "engine/Events.h"
#include "engine/widgets/TextField.h"
#include "services/account/Session.h"
#include "services/account/UserRequests.h"

using namespace engine;
using AnimationManager::Direction;

namespace {

constexpr account::PasswordComplaints complaints{"ap.waring.entering.password", "ap.please.reenter.password",
                                                 "ap.waring.invalid.password", "ap.check.password.match"};
constexpr float slideSeconds = 0.25f;

}  // namespace

APRegisterScreen::APRegisterScreen(APLoginView* loginView) : EntranceScreen(loginView) {
    if (!loadEntrance("csb/account/new_v2/APRegisterScreen.csb", {{"onNext", submitter()}})) return;
    setName("APRegisterScreen");
    playInterfaceClicks();
    APPhoneCodePopup::attachTo(*this, _phoneCode);
    _phone = addField("lb.ap.enter.your.phone.number", account::Input::Phone);
}

void APRegisterScreen::onSubmit() {
    const account::Contact phone{.text = _phone->getText(), .diallingCode = _phoneCode};
    if (phone.text.empty()) return showFailedPopup("key.please.enter.phone.number");
    if (!kqhelper::string::isValidPhoneNumber(phone.text)) return showFailedPopup("key.invalid.phone.number");

    const auto askForPassword = [this, phone] {
        if (auto* step = makeLoaded<APRegisterScreenSetupPassword>(loginView(), phone)) addChild(step, childPopupZ);
    };
    ap::api::APCheckPhoneUsedAPI::call(*this, phone.text, phone.diallingCode, awaitReply(askForPassword));
}

APRegisterScreenSetupPassword::APRegisterScreenSetupPassword(APLoginView* loginView, account::Contact phone)
    : _loginView(loginView), _phone(std::move(phone)) {
    if (!load("csb/account/new_v2/APRegisterScreenSetupPassword.csb", {{"onSignUp", submitter()}})) return;
    setName("APRegisterScreen_SetupPassword");
    playInterfaceClicks();
    _password = addField("lb.ap.fill.your.password", account::Input::Word);
    _repeated = addField("lb.ap.confirm.your.password", account::Input::Word);
    // From the left, over the registration's first step.
    animationMoveToRight(this, 0.5f);
}

void APRegisterScreenSetupPassword::onSubmit() {
    if (!acceptNewPassword(_password, _repeated, complaints)) return;
    if (_loginView) _loginView->onPhone();
    sendRegistration();
}

void APRegisterScreenSetupPassword::sendRegistration() {
    const ap::api::Login::Credentials credentials{.type = ap::api::Login::LoginType::PHONE,
                                                  .phone = _phone.text,
                                                  .password = _password->getText(),
                                                  .countryCode = _phone.diallingCode};
    showWaittingView();
    ap::api::APRegisterAPI::call(*this, credentials, [this](int code, bool ok, const std::string& message) {
        removeWaittingView();
        if (code == ap::api::CodeSent) {
            if (auto* view = makeLoaded<APEmailOTP>(_phone, [this] { sendRegistration(); }))
                addChild(view, childPopupZ);
            return;
        }
        if (!ok) return showFailedPopup(message);
        TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
        TWDefault::getInstance()->setBoolForKey(ap::api::session::guestKey, false);
        events::emit(account::signedInEvent);
    });
}

void APRegisterScreenSetupPassword::onCancel() {
    AnimationManager::transitionSlideOut(Direction::TO_LEFT, slideSeconds, form());
    close();
}
