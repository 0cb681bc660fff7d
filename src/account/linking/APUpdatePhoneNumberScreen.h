#pragma once

#include "account/linking/LinkingScreen.h"

/// Asks for a phone number for an account that has none, and leads on to a password of its own.
class APUpdatePhoneNumberScreen final : public LinkingScreen {
public:
    /// The parent has skipped connecting an older account, has connected one that is known only by Facebook, or has
    /// none.
    enum class START_FROM { Skipped = 0, Facebook = 1, NotUsedApps = 2 };

    APUpdatePhoneNumberScreen(LoginDataInfo loginData, START_FROM startFrom);

private:
    void onSubmit() override;
    void onUpdated(const std::string& phone, const std::string& token, int userId);
    void linkFacebookAccount();
    void offerToConnect(const std::string& message);

    START_FROM _startFrom;
    std::string _countryCode;
    /// The number that the server has taken. After a failed link only the link is tried again.
    std::string _updatedPhone;
    engine::TextField* _phone = nullptr;
};
