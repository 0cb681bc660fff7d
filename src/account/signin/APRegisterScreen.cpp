/*
 * Registers a family by phone in two screens: the first checks the number with the server, the
 * second takes the password and sends the registration. The first hides itself once the second is
 * in the running scene, and going back shows it again; they find each other there by node name.
 * The registration's reply either opens the code view, which can send the registration again, or
 * clears the stored flags and announces the sign-in.
 */
#include "account/signin/APRegisterScreen.h"

#include "account/signin/APPhoneCodePopup.h"
#include "account/signin/AccountKeys.h"
#include "account/signin/CodeViews.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Ui.h"
#include "engine/Events.h"
#include "engine/Stage.h"
#include "engine/widgets/TextField.h"
#include "services/account/Session.h"
#include "services/account/UserRequests.h"

using namespace engine;
using AnimationManager::Direction;

namespace {

// Dictionary keys, which showFailedPopup() turns into display text.
constexpr account::PasswordComplaints complaints{"ap.waring.entering.password", "ap.please.reenter.password",
                                                 "ap.waring.invalid.password", "ap.check.password.match"};
constexpr float slideSeconds = 0.25f;

}  // namespace

APRegisterScreen::APRegisterScreen(APLoginView* loginView) : EntranceScreen(loginView) {
    if (!loadEntrance("csb/account/new_v2/APRegisterScreen.csb", {{"onNext", submitter()}})) return;
    // showFirstStep() finds this screen by the name, so the two must agree.
    setName("APRegisterScreen");
    playInterfaceClicks();
    APPhoneCodePopup::attachTo(*this, _phoneCode);
    _phone = addField("lb.ap.enter.your.phone.number", account::Input::Phone);
}

void APRegisterScreen::onSubmit() {
    if (_phone->getText().empty()) return showFailedPopup("key.please.enter.phone.number");
    const std::optional<std::string> number = account::numberBeside(_phone->getText(), _phoneCode);
    if (!number) return showFailedPopup("key.invalid.phone.number");
    // The contact is copied into the callback, so the password step gets the number that was
    // checked even if the field changes meanwhile.
    const account::Contact phone{.text = *number, .diallingCode = _phoneCode};

    const auto askForPassword = [this, phone] {
        Scene* scene = stage::running();
        // A password step that is already in the scene is not doubled.
        if (!scene || scene->find("APRegisterScreen_SetupPassword")) return;
        auto* step = makeLoaded<APRegisterScreenSetupPassword>(loginView(), phone);
        if (!step) return;
        _passwordStep = step;
        kqhelper::ui::addToRunningScene(step);
        // Hidden only once the next step has loaded, so a failed load leaves this screen in view.
        setVisible(false);
    };
    ap::api::APCheckPhoneUsedAPI::call(*this, phone.text, phone.diallingCode, awaitReply(askForPassword));
}

// The password step is added to the scene, not to this screen, so it would not go with it by
// itself.
void APRegisterScreen::onCleanup() {
    if (_passwordStep) _passwordStep->removeFromParent();
}

APRegisterScreenSetupPassword::APRegisterScreenSetupPassword(APLoginView* loginView, account::Contact phone)
    : _loginView(loginView), _phone(std::move(phone)) {
    if (!load("csb/account/new_v2/APRegisterScreenSetupPassword.csb", {{"onSignUp", submitter()}})) return;
    setName("APRegisterScreen_SetupPassword");
    playInterfaceClicks();
    _password = addField("lb.ap.fill.your.password", account::Input::Word);
    _repeated = addField("lb.ap.confirm.your.password", account::Input::Word);
    AnimationManager::transitionSlideIn(Direction::TO_LEFT, slideSeconds, form());
    AnimationManager::transitionSlideIn(Direction::TO_LEFT, slideSeconds, *need("button_back"));
}

// The flag keeps the entrance animation to the first time, should the node enter a scene again.
void APRegisterScreenSetupPassword::onEnter() {
    APPopupBase::onEnter();
    // From the left, over a white backdrop just below it in the running scene.
    if (!std::exchange(_hasEntered, true)) animationMoveToRight(this, 0.5f);
}

void APRegisterScreenSetupPassword::showFirstStep(bool visible) {
    Scene* scene = stage::running();
    if (Node* first = scene ? scene->find("APRegisterScreen") : nullptr) first->setVisible(visible);
}

// onPhone() is called only for an accepted password, and before the request goes out.
void APRegisterScreenSetupPassword::onSubmit() {
    if (!acceptNewPassword(_password, _repeated, complaints)) return;
    if (_loginView) _loginView->onPhone();
    sendRegistration();
}

// The code view calls this again, and the password is then read from the field anew. awaitReply()
// does not fit here, because it ignores the reply's code.
void APRegisterScreenSetupPassword::sendRegistration() {
    const ap::api::Login::Credentials credentials{.type = ap::api::Login::LoginType::PHONE,
                                                  .phone = _phone.text,
                                                  .password = _password->getText(),
                                                  .countryCode = _phone.diallingCode};
    showWaittingView();
    ap::api::APRegisterAPI::call(*this, credentials, [this](int code, bool ok, const std::string& message) {
        removeWaittingView();
        // Tested before ok, so a reply that a code was sent is never shown as a failure.
        if (code == ap::api::CodeSent) {
            if (auto* view = makeLoaded<APEmailOTP>(_phone, [this] { sendRegistration(); }))
                addChild(view, childPopupZ);
            return;
        }
        if (!ok) return showFailedPopup(message);
        // Both flags are cleared before the event, so its listeners already read the new state.
        TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
        TWDefault::getInstance()->setBoolForKey(ap::api::session::guestKey, false);
        events::emit(account::signedInEvent);
        showFirstStep(false);
    });
}

// Replaces the base's fade. The first step is shown before the slide, so it is there as this one
// leaves, and block() keeps touches off meanwhile.
void APRegisterScreenSetupPassword::onCancel() {
    showFirstStep(true);
    hideVirtualKeyboard();
    block();
    AnimationManager::transitionSlideOut(Direction::TO_LEFT, slideSeconds, form());
    // Both slides last equally long, so the removal at the end of this one does not cut the form's
    // short.
    AnimationManager::transitionSlideOut(Direction::TO_RIGHT, slideSeconds, *need("button_back"),
                                         [this] { removeFromParent(); });
}
