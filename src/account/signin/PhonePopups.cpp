/*
 * Two forms take a phone number and hand it to the server. The first either requests a code for
 * the number or signs in with it, depending on its mode; the second only signs in, and leaves a
 * refusal to account::routeReply, which picks the next step from the reply code. Both show the
 * waiting indicator before the request, and each reply callback removes it before anything else,
 * so no outcome leaves it on the screen.
 */
#include "account/signin/PhonePopups.h"

#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "account/signin/CodeViews.h"
#include "account/signin/ReplyRouting.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "core/popups/KQAlert.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/widgets/TextField.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using namespace ap::api;
namespace language = kqhelper::language;

namespace {

using kqhelper::string::isValidPhoneNumber;

}  // namespace

APPhoneLogin::APPhoneLogin(Mode mode) : _mode(mode) {
    if (!load("csb/AccountPhoneLogin.csb", {{"onNext", submitter()}})) return;
    _phone = addField("textfield", account::Input::Dialled);
    if (mode == Mode::Verify) {
        setLabel("title", language::getDisplayTextForKey("ap.phone.verify.title"));
        // The stored number is cut to what the field can hold: with a maximum of 10, a number of
        // 12 characters keeps its first 10.
        _phone->setText(kq::User::getInstance()->getUser().phone.substr(0, _phone->getMaxLength()));
    }
    setSubmitButton("btn_next");
    AnimationManager::zoomInEffect(form());
}

void APPhoneLogin::onEnter() {
    account::logFunnel("popup_after_click_login_show", "show_type", "phone");
}

// The number is judged here, on submit, so that the warning can tell an empty field from a
// malformed number. The wording is picked before the field is cleared, because it depends on the
// text that was there.
void APPhoneLogin::onSubmit() {
    account::logFunnel("popup_after_click_login_continue", "continue_type", "phone");
    const bool isAccepted = isValidPhoneNumber(_phone->getText());
    need("icon_warning")->setVisible(!isAccepted);
    need("warning_label")->setVisible(!isAccepted);
    if (!isAccepted) {
        setLabel("warning_label", language::getDisplayTextForKey(_phone->getText().empty() ? "ap.phone.warning.empty"
                                                                                           : "ap.phone.warning.wrong"));
        _phone->setText("");
        return onEdited();
    }
    showWaittingView();
    _mode == Mode::Verify ? verify(_phone->getText()) : signIn(_phone->getText());
}

void APPhoneLogin::verify(const std::string& number) {
    SendOpt::call(*this, number, [this, number](bool ok, const std::string& message) {
        removeWaittingView();
        if (!ok) return showErrorAlert(message);
        // The code view becomes a child of this popup, so the callback it is given, which removes
        // this popup, takes the code view away too.
        if (auto* view = makeLoaded<APPhoneOTP>(number, [this] { removeFromParent(); })) addChild(view, childPopupZ);
    });
}

void APPhoneLogin::signIn(const std::string& number) {
    const Login::Credentials credentials{.type = Login::LoginType::PHONE, .name = number, .phone = number};
    Login::call(*this, credentials, [this, number](int code, bool ok, const std::string& message) {
        removeWaittingView();
        // CodeSent arrives with ok false but is no failure: it means that the sign-in goes on by a
        // code. Other refusals end in the alert.
        if (!ok && code != CodeSent) return showErrorAlert(message);
        TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, ok);
        if (ok) return events::emit(account::signedInEvent);
        // Before the platform is asked: one that refuses at once must be able to take the indicator away again.
        events::emit(account::providerReturnedEvent);
        ap::Auth::authenticateWithPhoneNumber(number);
        account::logFunnel("open_success_screen_3nd", "open_3nd_type", "phone");
        // The removal comes last, as nothing in this callback may use the view after it.
        removeFromParent();
    });
}

void APPhoneLogin::showErrorAlert(const std::string& message) {
    if (message.empty()) return ap::Auth::showErrorAlert(message);
    // "OK" in every language, as the alert of this view has it.
    KQAlert::show({"", message, "OK", ""});
}

void APPhoneLogin::onCancel() {
    account::logFunnel("popup_after_click_login_cancel", "cancel_type", "phone");
    close();
    // Only an abandoned sign-in is announced. In Verify mode no sign-in is under way, so closing
    // is enough.
    if (_mode == Mode::Verify) return;
    kq::logEvent("click_exit_phone_login");
    events::emit(account::signInCancelledEvent);
}

APEnterPhoneNumberPopup::APEnterPhoneNumberPopup() {
    if (!load("csb/account/APEnterPhoneNumberPopup.csb", {{"onSend", submitter()}})) return;
    // The number keeps the ink of every form's field: white typing, as on a dark plate, would not read on our light
    // one, and a beige for the empty field is the placeholder's job.
    _phone = addField("phone_textfield", account::Input::Phone);
    setSubmitButton("send_button");
    AnimationManager::zoomInEffect(form(), [this] { _phone->attach(); });
}

void APEnterPhoneNumberPopup::onEnter() {
    events::emit(account::enableButtonsEvent);
}

bool APEnterPhoneNumberPopup::canSubmit() const {
    return isValidPhoneNumber(_phone->getText());
}

// The check repeats the one in canSubmit, because it also shows or hides the warning. A bad number
// shakes the form and sends nothing.
void APEnterPhoneNumberPopup::onSubmit() {
    const account::Contact phone{.text = _phone->getText()};
    need("warning_label")->setVisible(!isValidPhoneNumber(phone.text));
    if (!isValidPhoneNumber(phone.text)) return shake(&form());

    showWaittingView();
    Login::call(*this, account::credentialsFor(phone), [this, phone](int code, bool ok, const std::string& message) {
        // This must come before routeReply, which may remove the popup. When routeReply returns
        // false the popup is still there, and the server's message is shown.
        removeWaittingView();
        if (ok) return account::announceSignIn();
        if (!account::routeReply(*this, code, phone)) showFailedPopup(message);
    });
}
