#pragma once

#include "account/linking/LinkingScreen.h"

/// Has the parent replace the password that the account was issued with. There is no way back from it.
class APChangeDefaultPasswordScreen final : public LinkingScreen {
public:
    /// After a sign-in by user name the new password ends the sign-in. The others lead on to the ways to sign in.
    enum class START_FROM { LoginMethods = 1, PhoneLinked = 2, PhoneUpdated = 3, SignIn = 4 };

    /// The number is the one that the account has just been given, if any.
    APChangeDefaultPasswordScreen(LoginDataInfo loginData, START_FROM startFrom, std::string phoneNumber = {});

private:
    void onSubmit() override;
    void send(const std::string& password);
    void onChanged();

    START_FROM _startFrom;
    std::string _phoneNumber;
    engine::TextField* _password = nullptr;
    engine::TextField* _repeated = nullptr;
};
