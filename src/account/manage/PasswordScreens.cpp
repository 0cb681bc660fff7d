/*
 * Takes a password from a signed-in parent and either saves it, checks it or hands it on to the
 * next screen. Each constructor loads a layout and registers its fields, and the submit button
 * leads to onSubmit. New passwords must pass acceptNewPassword before anything else happens. The
 * first two screens carry an APAccountFlow that decides what follows, whereas the update screen
 * stands alone and removes itself when done.
 */
#include "account/manage/PasswordScreens.h"

#include "account/manage/APResetPasswordScreen.h"
#include "account/signin/AccountKeys.h"
#include "analytics/EventLogger.h"
#include "core/TWDefault.h"
#include "data/User.h"
#include "engine/widgets/TextField.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using account::Input;
using ap::api::UpdatePassword;

namespace {

void reportPassword(bool saved, const char* type, const char* source) {
    kq::pushEvent("add_password",
                  {{"is_successfull", saved ? "yes" : "no"}, {"type", type}, {"source_update", source}});
}

}  // namespace

APAccountAddPassword::APAccountAddPassword(APAccountFlow flow, bool byAccountManager)
    : _flow(flow), _byAccountManager(byAccountManager) {
    if (!load("csb/account/new_v3/APAccountAddPassword.csb", {{"onSave", submitter()}})) return;
    _password = addField("password_textField", Input::Word);
    _repeated = addField("re_password_textField", Input::Word);
    setSubmitButton("btn_save");
}

void APAccountAddPassword::onSubmit() {
    if (!acceptNewPassword(_password, _repeated, {.measuresRepetition = false})) return;
    // In other flows nothing is saved here: the password travels on as text to the flow's next
    // screen.
    if (_flow != FLOW_UPDATE_PASSWORD) return continueFlow(_flow, _password->getText());

    const auto onSaved = [this] {
        // Set before finishFlow, so that onCleanup finds it whenever the screen goes.
        _passwordSaved = true;
        TWDefault::getInstance()->setBoolForKey(account::needsPasswordKey, false);
        if (_byAccountManager) finishFlow();
    };
    saveFirstPassword(_password->getText(), onSaved);
}

// Reports as the screen is torn down, which covers leaving by any route. The password and e-mail
// prompt flows send "add_password"; the others send "update_user_info".
void APAccountAddPassword::onCleanup() {
    if (_flow == FLOW_UPDATE_PASSWORD || _flow == FLOW_EMAIL_PROMPT) {
        return reportPassword(_passwordSaved, "add_new", _flow == FLOW_EMAIL_PROMPT ? "pop_up" : "organic");
    }
    const kq::db::User user = kq::User::getInstance()->getUser();
    const bool isEmail = _flow == FLOW_UPDATE_EMAIL;
    // The type follows from what is stored now: an account with a number but no address gives
    // "add" for an e-mail flow and "update" for a phone flow. Success is "no" because this screen
    // changes neither contact.
    kq::pushEvent("update_user_info", {{"click_type", isEmail ? "email" : "phone"},
                                       {"update_type", (isEmail ? user.email : user.phone).empty() ? "add" : "update"},
                                       {"update_info_successfull", "no"},
                                       {"flow", "addpassword"}});
}

APAccountConfirmPassword::APAccountConfirmPassword(APAccountFlow flow) : _flow(flow) {
    const LayoutBindings bindings{{"onConfirm", submitter()}, {"onForgot", [this] { onForgot(); }}};
    if (!load("csb/account/new_v3/APAccountConfirmPassword.csb", bindings)) return;
    _password = addField("password_textfield", Input::Word);
    setSubmitButton("btn_confirm");
    const kq::db::User user = kq::User::getInstance()->getUser();
    // A reset needs somewhere to send its code, so the button is hidden when the account has
    // neither number nor address.
    need("btn_forgot")->setVisible(!user.phone.empty() || !user.email.empty());
}

void APAccountConfirmPassword::onSubmit() {
    // The new password is left empty because the call serves only to have the current one checked;
    // the flow goes on if it is right.
    UpdatePassword::call(*this, _password->getText(), "", awaitReply([this] { continueFlow(_flow); }));
}

void APAccountConfirmPassword::onCancel() {
    // Only the e-mail prompt brings up the account manager on cancelling; other flows just close.
    if (_flow == FLOW_EMAIL_PROMPT) showAccountManager();
    close();
}

void APAccountConfirmPassword::onForgot() {
    playClickedSoundEffect();
    // The flow is passed along, so the parent carries on with the same change after the reset
    // instead of starting again.
    APResetPasswordScreen::show(APResetPasswordScreen::OTP_RESET_PASSWORD, _flow);
    removeFromParent();
}

APAccountUpdatePassword::APAccountUpdatePassword() {
    if (!load("csb/account/new_v3/APAccountUpdatePassword.csb", {{"onUpdate", submitter()}})) return;
    _old = addField("old_password_textField", Input::Word);
    _password = addField("password_textField", Input::Word);
    _repeated = addField("re_password_textField", Input::Word);
    setSubmitButton("btn_update");
}

void APAccountUpdatePassword::onSubmit() {
    if (!acceptNewPassword(_password, _repeated, {.measuresRepetition = false})) return;
    // Saved, the screen goes at once, without a fade.
    const auto finish = awaitReply([this] { removeFromParent(); });
    // The reply is wrapped so that failures are reported too, before `finish` deals with the
    // outcome.
    UpdatePassword::call(*this, _old->getText(), _password->getText(), [finish](bool ok, const std::string& message) {
        reportPassword(ok, "update", "organic");
        finish(ok, message);
    });
}
