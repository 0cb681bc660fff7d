#pragma once

#include "account/signin/EntranceScreen.h"

/// The first step of making an account: a phone number that nobody has registered yet.
class APRegisterScreen final : public EntranceScreen {
public:
    explicit APRegisterScreen(APLoginView* loginView);

private:
    void onSubmit() override;

    engine::TextField* _phone = nullptr;
    std::string _phoneCode;
};

/// The second step: a password, typed twice. It is a child of the first, which it covers.
class APRegisterScreenSetupPassword final : public APPopupBase {
public:
    APRegisterScreenSetupPassword(APLoginView* loginView, account::Contact phone);

private:
    void onSubmit() override;
    void onCancel() override;
    /// The number is registered only with the code that it is sent, which is asked for first.
    void sendRegistration();

    engine::WeakRef<APLoginView> _loginView;
    account::Contact _phone;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
};
