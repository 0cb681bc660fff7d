#pragma once

#include "account/signin/EntranceScreen.h"

/// The first step of making an account: a phone number that nobody has registered yet.
class APRegisterScreen final : public EntranceScreen {
public:
    explicit APRegisterScreen(APLoginView* loginView);

private:
    void onSubmit() override;
    /// The password step goes with this screen.
    void onCleanup() override;

    engine::TextField* _phone = nullptr;
    std::string _phoneCode;
    engine::WeakRef<engine::Node> _passwordStep;
};

/// The second step: a password, typed twice. It lies over the running scene, in place of the first, which it hides
/// while it is open.
class APRegisterScreenSetupPassword final : public APPopupBase {
public:
    APRegisterScreenSetupPassword(APLoginView* loginView, account::Contact phone);

    void onEnter() override;

private:
    void onSubmit() override;
    void onCancel() override;
    /// Shows or hides the running scene's registration screen.
    static void showFirstStep(bool visible);
    /// The number is registered only with the code that it is sent, which is asked for first.
    void sendRegistration();

    engine::WeakRef<APLoginView> _loginView;
    account::Contact _phone;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
    bool _hasEntered = false;
};
