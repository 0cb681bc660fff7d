#pragma once

#include "account/manage/APAccountBaseV3.h"

/// Sets a new password with a token from the server, and then signs in or goes on with the account's flow.
class APChangePasswordScreen final : public APAccountBaseV3 {
public:
    /// After a recovery code, or after a sign-in at which the server asks for a new password, which may be skipped.
    enum class START_FROM { Recovery = 0, SignIn = 1 };

    APChangePasswordScreen(START_FROM startFrom, account::Contact contact, std::string token,
                           APAccountFlow flow = FLOW_NONE);

private:
    void onSubmit() override;
    void onChanged();
    void signIn();
    void finishSignIn();

    START_FROM _startFrom;
    account::Contact _contact;
    std::string _token;
    APAccountFlow _flow;
    /// The token serves once, so after a failed sign-in only that is tried again.
    bool _isChanged = false;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
};
