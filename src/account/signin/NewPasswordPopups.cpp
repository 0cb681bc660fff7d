#include "account/signin/NewPasswordPopups.h"

#include "account/signin/AccountKeys.h"
#include "account/signin/ReplyRouting.h"
#include "core/TWDefault.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextField.h"
#include "services/account/PasswordRequests.h"

using namespace engine;

NewPasswordForm::NewPasswordForm(account::Contact contact, std::string_view file, std::string_view button)
    : _contact(std::move(contact)) {
    if (!load(file, {{"onFinish", submitter()}})) return;
    if (auto* label = find<Text>("input_textfield")) label->setText(_contact.shown());
    // A space is kept as typed, and keeps the button disabled: a password is never changed behind the parent's back.
    _password = addField("password_textfield", account::Input::Text);
    _repeated = addField("reentering_password_textfield", account::Input::Text);
    setSubmitButton(button);
    AnimationManager::zoomInEffect(form());
}

bool NewPasswordForm::canSubmit() const {
    return account::isUsablePassword(_repeated->getText());
}

void NewPasswordForm::onEdited() {
    APPopupBase::onEdited();
    need("warning_label")->setVisible(_repeated->getText().size() < account::shortestPassword);
}

void NewPasswordForm::onSubmit() {
    // The repetition is long enough, so a first entry that is not differs from it.
    if (acceptNewPassword(_password, _repeated, {.tooShort = "ap_match_password"})) usePassword();
}

void NewPasswordForm::usePassword() {
    const std::string password = _password->getText();
    // After a failed sign-in the button stays usable, and a password that was taken already is not sent again.
    if (password == _changedTo) return onPasswordChanged();
    const auto goOn = awaitReply([this, password] {
        _changedTo = password;
        onPasswordChanged();
    });
    ap::api::APPasswordAPI::changePasswordCall(*this, _contact.email(), _contact.phone(), password, goOn);
}

void NewPasswordForm::onPasswordChanged() {
    TWDefault::getInstance()->setBoolForKey(account::unverifiedKey, false);
    signIn();
}

void NewPasswordForm::signIn() {
    const auto finish = awaitReply(account::announceSignIn);
    ap::api::Login::call(*this, account::credentialsFor(_contact, _password->getText()),
                         [finish](int, bool ok, const std::string& message) { finish(ok, message); });
}

void APEnterNewPasswordPopupForOldUser::onPasswordChanged() {
    TWDefault::getInstance()->setBoolForKey(account::needsPasswordKey, false);
    showSuccessPopup("ap_password_changed_successfully");
    // The frame pops out, as it came.
    block();
    removeFromParentWithAnmation();
}
