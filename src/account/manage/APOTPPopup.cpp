/*
 * Checks a code with the server and hands the result to whoever opened the popup.
 * askToProveAccount sends the code itself, while askForNewContact and the constructor expect it to
 * have been sent. onSubmit passes the token to _onVerified, which has to close the popup. _purpose
 * decides which request a resend uses, so it must match the way the first code was sent.
 */
#include "account/manage/APOTPPopup.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/widgets/KQToast.h"
#include "data/User.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using ap::api::APSendOTPAPI;
using ap::api::CommomVerifyOTP;
using ap::api::SendOpt;

// `done` is called without a test, so it must not be empty. The reply's JSON is dropped.
void APOTPPopup::sendCode(const Owner& owner, const account::Contact& contact,
                          std::function<void(bool, const std::string&)> done) {
    APSendOTPAPI::call(
        owner, contact.isPhone ? APSendOTPAPI::bySms : APSendOTPAPI::byEmail, contact.phone(), contact.email(),
        contact.diallingCode,
        [done = std::move(done)](bool ok, const std::string& message, const Json&) { done(ok, message); });
}

APOTPPopup::APOTPPopup(account::Contact contact, Completion onVerified, Purpose purpose, Callback onCancelled)
    : _contact(std::move(contact)),
      _onVerified(std::move(onVerified)),
      _purpose(purpose),
      _onCancelled(std::move(onCancelled)) {
    if (!load("csb/account/APOTPPopup.csb", {{"onContinute", submitter()}, {"onResend", [this] { onResend(); }}}))
        return;
    setLabel("title",
             kqhelper::language::getDisplayTextForKey(_contact.isPhone ? "ap_phone_otp_title" : "ap_email_otp_title"));
    setLabel("input_text", _contact.shown());
    // The plain title for the first second, then "(59)" down to "(1)".
    setUpCode("btn_continue", account::Input::Digits,
              {.waiting = "ap_resend_code_button_title",
               .ready = "ap_resend_code_button_title2",
               .unit = "",
               .linkWhenReady = true,
               .seconds = 60,
               .tick = 1,
               .readyAt = 0,
               .numberAtStart = false},
              0.5f);
}

bool APOTPPopup::askForNewContact(Node& host, const account::Contact& contact, Callback onVerified,
                                  Callback onCancelled) {
    // The callback has to exist before the popup that it closes. It therefore shares a slot, which
    // is filled once makeLoaded returns.
    auto popup = std::make_shared<APOTPPopup*>();
    const auto verified = [popup, onVerified = std::move(onVerified)](const std::string&) {
        (*popup)->close();
        onVerified();
    };
    *popup = makeLoaded<APOTPPopup>(contact, verified, Purpose::NewContact, std::move(onCancelled));
    // A popup that could not be loaded leaves the slot null, and the caller gets false.
    if (*popup) host.addChild(*popup, childPopupZ);
    return *popup;
}

bool APOTPPopup::askToProveAccount(Node& host, const std::string& why, Callback onProven, Callback onCancelled) {
    const kq::db::User stored = kq::User::getInstance()->getUser();
    // Without a contact there is nowhere to send a code, so the caller hears false before anything
    // is shown.
    if (stored.phone.empty() && stored.email.empty()) return false;
    // The account's own number needs no dialling code.
    const account::Contact own{.isPhone = !stored.phone.empty(),
                               .text = stored.phone.empty() ? stored.email : stored.phone};
    auto popup = std::make_shared<APOTPPopup*>();
    const auto proven = [popup, onProven = std::move(onProven)](const std::string&) {
        (*popup)->close();
        onProven();
    };
    *popup = makeLoaded<APOTPPopup>(own, proven, Purpose::Recovery, std::move(onCancelled));
    if (!*popup) return false;
    host.addChild(*popup, childPopupZ);
    (*popup)->setLabel(warningLine, why);
    // A send that fails puts its message in place of `why` and leaves the popup open, so the
    // parent can still ask for another code.
    sendCode(**popup, own, [popup](bool ok, const std::string& message) {
        if (!ok) (*popup)->showWarning(warningIcon, warningLine, message);
    });
    // Says that the popup is up, not that the code was sent: that reply comes later.
    return true;
}

void APOTPPopup::onSubmit() {
    showWaittingView();
    // `text` is the token after a success and the message after a failure.
    const auto onReply = [this](bool ok, const std::string& text, int) {
        removeWaittingView();
        kq::logEvent(ok ? "success_verify_otp_3nd" : "fail_verify_otp_3nd",
                     {{"verify_otp", _contact.isPhone ? "phone" : "email"}});
        // Last in the reply, because _onVerified may close the popup.
        ok ? _onVerified(text) : showWarning(warningIcon, warningLine, text);
    };
    CommomVerifyOTP::call(*this, code(),
                          _contact.isPhone ? CommomVerifyOTP::VERIFY_PHONE : CommomVerifyOTP::VERIFY_EMAIL,
                          _contact.text, _contact.diallingCode, onReply);
}

void APOTPPopup::onCancel() {
    if (_onCancelled) _onCancelled();
    CodeForm::onCancel();
}

void APOTPPopup::onResend() {
    playClickedSoundEffect();
    // Starts before the reply, so a resend that fails also costs the full 60 seconds.
    startCountdown();
    const auto onSent = [this](bool ok, const std::string& message) {
        if (!ok) return KQToast::show(message, 2);
        // The typed digits belong to the earlier code, and are cleared only when a new one has
        // been sent.
        clearCode();
        hideWarning(warningIcon, warningLine);
    };
    // A recovery code is asked for with the same call as the first one; a new contact has requests
    // of its own.
    if (_purpose == Purpose::Recovery) return sendCode(*this, _contact, onSent);
    if (_contact.isPhone) return SendOpt::call(*this, _contact.text, onSent);
    SendOpt::call(*this, true, "", _contact.text, onSent);
}
