/*
 * Confirms a contact with a one-time code, in two views over a shared base. The base loads the
 * layout and ties the resend button to the countdown and to requestCode, which each view answers
 * with its own service call. A submitted code goes to a verifying call, whose callback takes the
 * waiting view away, logs the verdict, and then moves on or ends in showErrorAlert.
 */
#include "account/signin/CodeViews.h"

#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "account/signin/ReplyRouting.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "engine/Events.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using namespace ap::api;
using kqhelper::language::getDisplayTextForKey;

namespace {

void logVerdict(bool ok, const char* channel) {
    kq::logEvent(ok ? "success_verify_otp_3nd" : "fail_verify_otp_3nd", {{"verify_otp", channel}});
}

}  // namespace

bool ContactCodeView::loadView(std::string_view file, std::string_view contactLabel) {
    const auto resend = [this] {
        playClickedSoundEffect();
        // The plain title stays until the count's next tick.
        startCountdown(false);
        // Pure virtual in this class, but reached only from a button press, so the derived view's
        // version runs.
        requestCode();
    };
    if (!load(file, {{"onNext", submitter()}, {"onResend", resend}})) return false;
    setLabel("title", getDisplayTextForKey(_contact.isPhone ? "ap.code.phone.title" : "ap.code.email.title"));
    setLabel(contactLabel, _contact.text);
    // Every 0.2 s, down to "(0)" for the last second. The count is shown at once in Vietnamese, "Gửi lại (60)", where
    // the English title reads "Resend" alone until the first tick.
    setUpCode("btn_next", account::Input::Dialled,
              {.waiting = "ap.code.resend",
               .unit = "",
               .seconds = 60,
               .tick = 0.2,
               .readyAt = -0.2,
               .numberAtStart = kqhelper::language::getDisplayLangId() == kqhelper::language::Vietnamese});
    return true;
}

void ContactCodeView::showErrorAlert(const std::string& message) {
    // Clearing also gives the field the keyboard again and redraws the boxes, so that a new code
    // can be typed straight after the failure.
    clearCode();
    ap::Auth::showErrorAlert(message);
}

APPhoneOTP::APPhoneOTP(std::string phone, Callback onVerified)
    : ContactCodeView({.text = std::move(phone)}), _onVerified(std::move(onVerified)) {
    loadView("csb/AccountPhoneOTP.csb", "phone_number");
}

void APPhoneOTP::onEnter() {
    kq::logEvent("open_verify_otp_3nd", {{"verify_otp", "phone"}});
}

void APPhoneOTP::onSubmit() {
    showWaittingView();
    VerifyOpt::call(*this, code(), [this](bool ok, const std::string& message) {
        removeWaittingView();
        logVerdict(ok, "phone");
        if (!ok) return showErrorAlert(message);
        // Cleared only after a good verdict, and before _onVerified, so that the callback already
        // finds the account marked as verified.
        TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
        _onVerified();
    });
}

void APPhoneOTP::onCancel() {
    hideVirtualKeyboard();
    removeFromParent();
}

void APPhoneOTP::requestCode() {
    SendOpt::call(*this, contact().text, [this](bool ok, const std::string& message) {
        // Success needs no step here: the resend handler has restarted the countdown before it
        // asks for the code.
        if (!ok) showErrorAlert(message);
    });
}

APEmailOTP::APEmailOTP(account::Contact contact, Callback onConfirmed)
    : ContactCodeView(std::move(contact)), _onConfirmed(std::move(onConfirmed)) {
    loadView("csb/AccountEmailOTP.csb", "mail");
}

void APEmailOTP::onEnter() {
    kq::logEvent("open_verify_otp_3nd", {{"open_verify_otp", "email"}});
}

void APEmailOTP::onEdited() {
    CodeForm::onEdited();
    // The fourth character makes canSubmit true and puts the keyboard away. The base call comes
    // first, so the boxes are redrawn in either case.
    if (canSubmit()) hideVirtualKeyboard();
}

void APEmailOTP::onSubmit() {
    showWaittingView();
    const auto type = contact().isPhone ? CommomVerifyOTP::VERIFY_PHONE : CommomVerifyOTP::VERIFY_EMAIL;
    CommomVerifyOTP::call(*this, code(), type, contact().text, contact().diallingCode,
                          [this](bool ok, const std::string& text, int reply) {
                              removeWaittingView();
                              logVerdict(ok, "email");
                              if (!ok) return showErrorAlert(text);
                              if (reply == ChoosePassword && _onConfirmed) {
                                  // Copied to the stack before close(), since closing may destroy
                                  // this view and _onConfirmed with it.
                                  const Callback confirmed = _onConfirmed;
                                  close();
                                  return confirmed();
                              }
                              // ChoosePassword gets here only when no callback was given;
                              // EnterPassword is routed with or without one.
                              if (reply == ChoosePassword || reply == EnterPassword)
                                  account::routeReply(*this, reply, contact());
                          });
}

void APEmailOTP::requestCode() {
    Login::call(*this, account::credentialsFor(contact()), [this](int reply, bool ok, const std::string& message) {
        if (ok) return;
        // The new code is asked for by signing in again, and CodeSent is looked for among the
        // replies that are not ok. It is the wanted outcome, so the old digits go and no error is
        // shown.
        if (reply == CodeSent) {
            TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
            return clearCode();
        }
        // For a phone number UseGoogle counts as an error, and the test below then skips
        // routeReply altogether. Other replies are offered to routeReply first, and the message is
        // shown only if it returns false.
        const bool leadsNowhere = reply == UseGoogle && contact().isPhone;
        if (leadsNowhere || !account::routeReply(*this, reply, contact())) showErrorAlert(message);
    });
}

void APEmailOTP::onCancel() {
    hideVirtualKeyboard();
    // The steps after this one use no member, so they still work if the removal destroys the view.
    removeFromParent();
    kq::logEvent("click_exit_email_otp_login");
    events::emit(account::signInCancelledEvent);
}
