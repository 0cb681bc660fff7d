#pragma once

#include "account/signin/APPopupBase.h"

/// A popup in which a password for an account is typed twice. By default it replaces the account's password, which the
/// server allows only with proof, and then signs in with it.
class NewPasswordForm : public APPopupBase {
protected:
    NewPasswordForm(account::Contact contact, std::string_view file, std::string_view button = "finish_button");

    /// Runs once the two entries agree.
    virtual void usePassword();
    virtual void onPasswordChanged();
    void signIn();

private:
    bool canSubmit() const override;
    void onEdited() override;
    void onSubmit() override;

    account::Contact _contact;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
    /// A proof serves once, so after a failed sign-in this password is not set again.
    std::string _changedTo;
};

/// Shows the account whose password it changes.
class APChangePasswordPopup final : public NewPasswordForm {
public:
    explicit APChangePasswordPopup(account::Contact contact)
        : NewPasswordForm(std::move(contact), "csb/account/APChangePasswordPopup.csb") {}
};

/// Ends a recovery by security questions.
class APEnterNewPasswordPopup final : public NewPasswordForm {
public:
    explicit APEnterNewPasswordPopup(account::Contact contact)
        : NewPasswordForm(std::move(contact), "csb/account/APEnterNewPasswordPopup.csb") {}
};

/// Gives the signed-in account its first password, and closes.
class APEnterNewPasswordPopupForOldUser final : public NewPasswordForm {
public:
    explicit APEnterNewPasswordPopupForOldUser(account::Contact contact)
        : NewPasswordForm(std::move(contact), "csb/account/APEnterNewPasswordPopupForOldUser.csb") {}

private:
    void onPasswordChanged() override;
};

/// Registers a confirmed number or address.
class APRegisterPopup final : public NewPasswordForm {
public:
    explicit APRegisterPopup(account::Contact contact)
        : NewPasswordForm(std::move(contact), "csb/account/APRegisterPopup.csb", "register_button") {}

private:
    void usePassword() override { signIn(); }
};
