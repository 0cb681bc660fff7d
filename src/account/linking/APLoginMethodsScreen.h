#pragma once

#include "account/linking/LinkingScreen.h"

/// The ways to sign in to a joined account. An empty one is not shown.
struct LoginMethodsInfo {
    std::string userName;
    std::string phone;
    std::string email;
    std::string facebookName;
    /// The numbers of the rows that the new password is for, such as "1,2"; empty when that is not known.
    std::string passwordRows;

    static LoginMethodsInfo of(const ap::api::Login::LoginDataInfo& data, bool isPasswordChanged);
};

/// Lists the ways to sign in to the joined account: once before the link is made, and once to finish the sign-in.
class APLoginMethodsScreen final : public LinkingScreen {
public:
    enum class ScreenType { BeforeLinking = 0, PasswordChanged = 1 };

    APLoginMethodsScreen(LoginDataInfo loginData, ScreenType screenType);

private:
    /// Gives the markup of each row, and records which they are.
    std::vector<std::string> describe(const LoginMethodsInfo& methods) const;
    void fillList(const std::vector<std::string>& rows, const std::string& passwordRows);
    void onSubmit() override;
    void finishSignIn();

    bool _isPasswordChanged;
};
