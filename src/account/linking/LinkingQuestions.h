// The two questions with which linking begins.
#pragma once

#include "account/linking/LinkingScreen.h"

/// Shows the older account that the server has found, with its children, and asks whether to connect it.
class APConnectWithCurrentAccount final : public LinkingScreen {
public:
    explicit APConnectWithCurrentAccount(LoginDataInfo loginData);

    void onExit() override;

private:
    void showProfiles();
    void onConnectionClicked();
    void onSkipButton();
    /// Only the first call counts.
    void clevertapTracking(bool connected);

    bool _connectionTracked = false;
};

/// Asks whether the family has an older account, when the server knows of none.
class APHaveUsedZumboApps final : public LinkingScreen {
public:
    explicit APHaveUsedZumboApps(LoginDataInfo loginData);
};
