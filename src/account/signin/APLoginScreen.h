#pragma once

#include "account/signin/EntranceScreen.h"
#include "services/account/Login.h"

namespace engine {
class Scene;
}

/// Signs a parent in with a phone number, an e-mail address or a user name, and a password.
class APLoginScreen final : public EntranceScreen {
public:
    /// Where the screen was opened from. Only SlideIn changes anything: the back button and the form come in together.
    enum class StartFrom { Registration = 0, SlideIn = 1, LoginView = 3 };

    explicit APLoginScreen(APLoginView* loginView, StartFrom startFrom = StartFrom::LoginView);

    /// A scene named "APLogin" that holds a new screen. Null when the layout cannot be loaded.
    static engine::Scene* createScene(StartFrom startFrom, APLoginView* loginView);
    /// The screen made last, while it lives; null after it has gone.
    static APLoginScreen* getInstance();

private:
    using Login = ap::api::Login;

    void onSubmit() override;
    void signIn(const Login::Credentials& credentials);
    void onSignedIn(Login::LoginType type, const Login::LoginDataInfo& result);
    void onForgotPasswordClicked();
    void onForgotAccountClicked();

    engine::TextField* _account = nullptr;
    engine::TextField* _password = nullptr;
};
