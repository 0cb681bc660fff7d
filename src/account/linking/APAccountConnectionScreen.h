#pragma once

#include "account/linking/LinkingScreen.h"

/// Asks the parent to sign in once more, to the older account, so that the server can join the two.
class APAccountConnectionScreen final : public LinkingScreen {
public:
    /// The parent has declined the account that the server offered, says that there is one, or gave a number that
    /// belongs to one.
    enum class START_FROM { DeclinedOffer = 0, HaveUsedApps = 1, PhoneTaken = 2 };

    APAccountConnectionScreen(LoginDataInfo loginData, START_FROM startFrom);

    void fillPhoneNumber(const std::string& phone);

private:
    void onSubmit() override;
    void onSignedIn(const LoginDataInfo& result);
    void connectWithProvider(bool isFacebook);
    void onSkipButton();
    /// The result of the second sign-in, with the first one's account as its current one.
    LoginDataInfo withCurrentAccount(LoginDataInfo result) const;
    void showMethods(const LoginDataInfo& result);
    void clevertapTracking(const std::string& type, bool connected, bool asksForPhone = false) const;

    START_FROM _startFrom;
    engine::TextField* _phone = nullptr;
    engine::TextField* _password = nullptr;
};
