#include "account/manage/APOTPPopup.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/Language.h"
#include "core/widgets/KQToast.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "platform/Config.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using ap::api::APSendOTPAPI;
using ap::api::CommomVerifyOTP;

namespace {

constexpr size_t codeLength = 4;

}  // namespace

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
    need("outbox_note")->setVisible(platform::config().hasLocalServer);
    _code = addField("textfield", account::Input::Digits);
    setSubmitButton("btn_continue");
    startCountdown();
    AnimationManager::zoomInEffect(form());
}

void APOTPPopup::onEnter() {
    _code->attach();
}

bool APOTPPopup::canSubmit() const {
    return _code->getText().size() == codeLength;
}

void APOTPPopup::onEdited() {
    APPopupBase::onEdited();
    const std::string& code = _code->getText();
    for (size_t index = 0; index < codeLength; ++index) {
        auto* box = need<Text>("Text" + std::to_string(index + 1));
        box->stopAllActions();
        box->setVisible(true);
        box->setText(index < code.size() ? code.substr(index, 1) : index == code.size() ? "|" : "");
        if (index == code.size()) box->run(forever(blink(1, 1)));
    }
}

void APOTPPopup::onSubmit() {
    showWaittingView();
    const auto onReply = [this](bool ok, const std::string& text, int) {
        removeWaittingView();
        kq::logEvent(ok ? "success_verify_otp_3nd" : "fail_verify_otp_3nd",
                     {{"verify_otp", _contact.isPhone ? "phone" : "email"}});
        ok ? _onVerified(text) : setLabel("warning_label", text);
    };
    CommomVerifyOTP::call(*this, _code->getText(),
                          _contact.isPhone ? CommomVerifyOTP::VERIFY_PHONE : CommomVerifyOTP::VERIFY_EMAIL,
                          _contact.text, _contact.diallingCode, onReply);
}

void APOTPPopup::onResend() {
    playClickedSoundEffect();
    startCountdown();
    sendCode(*this, _contact, [this](bool ok, const std::string& message) {
        if (!ok) return KQToast::show(message, 2);
        _code->setText("");
        _code->attach();
        setLabel("warning_label", "");
        onEdited();
    });
}

void APOTPPopup::startCountdown() {
    _countdown.start(need<Button>("btn_resend"), {"ap_resend_code_button_title", "ap_resend_code_button_title2", ""});
}
