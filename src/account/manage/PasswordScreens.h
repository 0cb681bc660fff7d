// The three screens on which a signed-in parent types a password. APAccountBaseV3::startFlow chooses among them.
#pragma once

#include "account/manage/APAccountBaseV3.h"

/// Chooses the first password of an account that has none. Unless that is the whole flow, the flow's next screen
/// saves it.
class APAccountAddPassword final : public APAccountBaseV3 {
public:
    /// Once the password is saved, the account manager that opened the screen shows it and takes the screen away;
    /// opened by anything else, the screen stays.
    APAccountAddPassword(APAccountFlow flow, bool byAccountManager);
    void onCleanup() override;

private:
    void onSubmit() override;

    APAccountFlow _flow;
    bool _byAccountManager;
    bool _passwordSaved = false;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
};

/// Has the server check the current password before the account's address or number may change.
class APAccountConfirmPassword final : public APAccountBaseV3 {
public:
    explicit APAccountConfirmPassword(APAccountFlow flow);

private:
    void onSubmit() override;
    void onCancel() override;
    void onForgot();

    APAccountFlow _flow;
    engine::TextField* _password = nullptr;
};

/// Replaces the password.
class APAccountUpdatePassword final : public APAccountBaseV3 {
public:
    APAccountUpdatePassword();

private:
    void onSubmit() override;

    engine::TextField* _old = nullptr;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
};
