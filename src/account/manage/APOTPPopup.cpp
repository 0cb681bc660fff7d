#include "account/manage/APOTPPopup.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/widgets/KQToast.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using ap::api::APSendOTPAPI;
using ap::api::CommomVerifyOTP;

void APOTPPopup::sendCode(const Owner& owner, const account::Contact& contact,
                          std::function<void(bool, const std::string&)> done) {
    APSendOTPAPI::call(
        owner, contact.isPhone ? APSendOTPAPI::bySms : APSendOTPAPI::byEmail, contact.phone(), contact.email(),
        contact.diallingCode,
        [done = std::move(done)](bool ok, const std::string& message, const Json&) { done(ok, message); });
}

APOTPPopup::APOTPPopup(account::Contact contact, Completion onVerified)
    : _contact(std::move(contact)), _onVerified(std::move(onVerified)) {
    if (!load("csb/account/APOTPPopup.csb", {{"onContinute", submitter()}, {"onResend", [this] { onResend(); }}}))
        return;
    setLabel("title",
             kqhelper::language::getDisplayTextForKey(_contact.isPhone ? "ap_phone_otp_title" : "ap_email_otp_title"));
    setLabel("input_text", _contact.shown());
    setUpCode("btn_continue", account::Input::Digits, {"ap_resend_code_button_title", "ap_resend_code_button_title2"});
}

void APOTPPopup::onSubmit() {
    showWaittingView();
    const auto onReply = [this](bool ok, const std::string& text, int) {
        removeWaittingView();
        kq::logEvent(ok ? "success_verify_otp_3nd" : "fail_verify_otp_3nd",
                     {{"verify_otp", _contact.isPhone ? "phone" : "email"}});
        ok ? _onVerified(text) : setLabel("warning_label", text);
    };
    CommomVerifyOTP::call(*this, code(),
                          _contact.isPhone ? CommomVerifyOTP::VERIFY_PHONE : CommomVerifyOTP::VERIFY_EMAIL,
                          _contact.text, _contact.diallingCode, onReply);
}

void APOTPPopup::onResend() {
    playClickedSoundEffect();
    startCountdown();
    sendCode(*this, _contact, [this](bool ok, const std::string& message) {
        if (!ok) return KQToast::show(message, 2);
        clearCode();
        setLabel("warning_label", "");
    });
}
