#pragma once

#include "account/signin/CodeForm.h"

/// What the two views that confirm a contact share. A failure empties the boxes and shows a toast.
class ContactCodeView : public CodeForm {
protected:
    explicit ContactCodeView(account::Contact contact) : _contact(std::move(contact)) {}

    bool loadView(std::string_view file, std::string_view contactLabel);
    const account::Contact& contact() const { return _contact; }
    void showErrorAlert(const std::string& message);
    virtual void requestCode() = 0;

private:
    account::Contact _contact;
};

/// Takes the code that confirms a phone number for the signed-in account.
class APPhoneOTP final : public ContactCodeView {
public:
    APPhoneOTP(std::string phone, engine::Callback onVerified);
    void onEnter() override;

private:
    void onSubmit() override;
    /// Goes at once, back to the number that it was sent to.
    void onCancel() override;
    void requestCode() override;

    engine::Callback _onVerified;
};

/// Takes the code sent to the address or number that a parent signs in with, and gives way to the password's popup,
/// or, for a parent who has chosen the password already, closes and calls `onConfirmed`.
class APEmailOTP final : public ContactCodeView {
public:
    explicit APEmailOTP(account::Contact contact, engine::Callback onConfirmed = {});
    void onEnter() override;

private:
    void onEdited() override;
    void onSubmit() override;
    void onCancel() override;
    void requestCode() override;

    engine::Callback _onConfirmed;
};
