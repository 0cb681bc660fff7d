#pragma once

#include "account/signin/APPopupBase.h"

/// Asks for a phone number, to confirm it for the signed-in account or to sign in with it.
class APPhoneLogin final : public APPopupBase {
public:
    enum class Mode { SignIn, Verify };

    explicit APPhoneLogin(Mode mode);
    void onEnter() override;
    /// A server's message in an alert; without one, the general error in a toast.
    void showErrorAlert(const std::string& message);

private:
    void onSubmit() override;
    void onCancel() override;
    void verify(const std::string& number);
    void signIn(const std::string& number);

    Mode _mode;
    engine::TextField* _phone = nullptr;
};

/// Asks for a phone number, and goes on to the code or the password that the server wants for it.
class APEnterPhoneNumberPopup final : public APPopupBase {
public:
    APEnterPhoneNumberPopup();
    void onEnter() override;

private:
    bool canSubmit() const override;
    void onSubmit() override;

    engine::TextField* _phone = nullptr;
};
