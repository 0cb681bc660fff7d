/*
 * Runs the exchange of a code for an e-mail address, with the shared steps in EmailCodeScreen and
 * the differences in its two subclasses. A subclass loads its layout through loadWithCode, sends
 * with sendCode, which starts the countdown once the code is sent, and submits with verify. A code
 * that proves right leads to finishFlow, which gets the step that stores the address in the local
 * user. APAccountConfirmOTP works with an address fixed at construction, while
 * APAccountUpdateEmail remembers where its last code went and reports how the visit ended.
 */
#include "account/manage/EmailScreens.h"

#include "analytics/EventLogger.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/Language.h"
#include "data/User.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextField.h"
#include "platform/Config.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using kqhelper::language::formatDisplayText;

namespace {

constexpr const char* invalidAddressKey = "key.accountv3.popup.enteremail.invalid.email";

}  // namespace

bool EmailCodeScreen::loadWithCode(std::string_view file) {
    const auto onSend = [this] {
        playClickedSoundEffect();
        onSendCode();
    };
    // On failure `_code` stays null, which is why the constructors return at once when this gives
    // false.
    if (!load(file, {{"onConfirmCode", submitter()}, {"onSendCode", onSend}})) return false;
    _code = addField("confirmcode_textfield", account::Input::Word);
    need("outbox_note")->setVisible(platform::config().hasLocalServer);
    return true;
}

void EmailCodeScreen::sendCode(const std::string& address, Callback onSent) {
    const auto send = [this, address](ap::api::CodeCompletion sent) {
        ap::api::SendOpt::toAddress(*this, address, std::move(sent));
    };
    sendAsOwner(send, [this, onSent = std::move(onSent)] {
        _countdown.start(need<Button>("btn_sendcode"), {});
        if (onSent) onSent();
    });
}

// Works in two stages, the code and then the flow's end. If the code passes but the pending
// password fails, the next submit with the same address skips the server's check of the code and
// goes straight to finishFlow.
void EmailCodeScreen::verify(const std::string& address, Callback done) {
    // The address becomes the account's only once the pending password is saved too.
    const auto store = [address] {
        kq::db::User user = kq::User::getInstance()->getUser();
        user.email = address;
        kq::User::getInstance()->updateUser(user);
    };
    // `_verifiedAddress` starts empty, so without the first test an empty address would count as
    // verified.
    if (!address.empty() && address == _verifiedAddress) return finishFlow(std::move(done), store);

    const auto onVerified = [this, address, done = std::move(done), store] {
        // Noted before finishFlow, so that it holds even when the flow's end fails.
        _verifiedAddress = address;
        finishFlow(done, store);
    };
    ap::api::CommomVerifyOTP::call(*this, _code->getText(), address, awaitReply(onVerified));
}

APAccountConfirmOTP::APAccountConfirmOTP(std::string address, std::string pendingPassword)
    : EmailCodeScreen(std::move(pendingPassword)), _address(std::move(address)) {
    if (!loadWithCode("csb/account/new_v3/APAccountConfirmOTP.csb")) return;
    setLabel("desc", formatDisplayText("key.accountv3.screen.confirmotp.desc", {_address}));
    setSubmitButton("btn_confirm");
    // Has to come after loadWithCode, as the countdown needs the layout's send button.
    onSendCode();
}

void APAccountConfirmOTP::onSendCode() {
    if (!_address.empty()) sendCode(_address);
}

void APAccountConfirmOTP::onSubmit() {
    verify(_address, showAccountManager);
}

void APAccountConfirmOTP::onCancel() {
    showAccountManager();
    close();
}

APAccountUpdateEmail::APAccountUpdateEmail(std::string pendingPassword)
    : EmailCodeScreen(std::move(pendingPassword)), _currentEmail(kq::User::getInstance()->getUser().email) {
    if (!loadWithCode("csb/account/new_v3/APAccountUpdateEmail.csb")) return;
    _email = addField("email_textfield", account::Input::Word);
    setSubmitButton("btn_update");
}

void APAccountUpdateEmail::onSendCode() {
    const std::string address = _email->getText();
    // The account's present address is refused like a malformed one, since a code for it would
    // change nothing.
    if (!kqhelper::string::isValidEmail(address) || address == _currentEmail) return showFailedPopup(invalidAddressKey);
    // Set before the request, so a visit counts as having asked for a code even if sending it
    // fails.
    _codeRequested = true;
    sendCode(address, [this, address] {
        // Kept only after a successful send; onEdited then runs because canSubmit depends on it
        // and no typing has taken place.
        _newEmail = address;
        onEdited();
        // Good news, so not in the popup of errors.
        showSuccessPopup(formatDisplayText("key.accountv3.screen.updateemail.popup.sendotp", {address}));
    });
}

bool APAccountUpdateEmail::canSubmit() const {
    return !_newEmail.empty() && EmailCodeScreen::canSubmit();
}

// Typing must not free the send button during the wait, so the countdown is asked as well as the
// field.
void APAccountUpdateEmail::onEdited() {
    EmailCodeScreen::onEdited();
    need<Button>("btn_sendcode")->setEnabled(!_email->getText().empty() && !isCountingDown());
}

void APAccountUpdateEmail::onSubmit() {
    // The code belongs to the address it went to. If the parent asks for a code for one address
    // and then types another, submitting is refused until a code goes to the new one.
    if (_email->getText() != _newEmail) return showFailedPopup(invalidAddressKey);
    verify(_newEmail, [this] { report(true); });
}

void APAccountUpdateEmail::onCancel() {
    report(false);
    close();
}

// "email_verified" has three outcomes: "yes" after a change, "no" when a code was asked for but
// the address did not change, and "null" when none was asked for.
void APAccountUpdateEmail::report(bool changed) const {
    const char* unverified = _codeRequested ? "no" : "null";
    kq::pushEvent("update_user_info", {{"click_type", "email"},
                                       {"email_verified", changed ? "yes" : unverified},
                                       {"update_type", _currentEmail.empty() ? "add" : "update"},
                                       {"update_info_successfull", changed ? "yes" : "no"}});
}
