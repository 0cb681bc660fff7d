#pragma once

#include "account/signin/APPopupBase.h"
#include "services/account/Login.h"

/// A step of joining an older account to the one that has just signed in. The steps lie on top of each other within
/// the sign-in screen, and go with it. Each has its own copy of the sign-in's result, and hands it on.
class LinkingScreen : public APPopupBase {
public:
    using Login = ap::api::Login;
    using LoginDataInfo = Login::LoginDataInfo;

protected:
    explicit LinkingScreen(LoginDataInfo loginData) : _loginData(std::move(loginData)) {}

    /// Loads the layout, and slides the form in.
    bool loadStep(std::string_view file, engine::LayoutBindings bindings);
    /// Puts the next step over this one. Null when its layout cannot be loaded.
    template <std::derived_from<LinkingScreen> T, class... Arguments>
    T* openStep(Arguments&&... arguments) {
        T* step = makeLoaded<T>(std::forward<Arguments>(arguments)...);
        if (step) getParent()->addChild(step, getZ());
        return step;
    }
    /// A button's handler that plays the click first.
    static engine::Callback clicking(engine::Callback action);

    /// Has the server join the two accounts, unless it has done so for this screen already, and then goes on.
    void linkAccountAPICall(engine::Callback onLinked);
    /// Records an attempt to connect the older account.
    static void trackConnection(bool isOldDevice, const std::string& type, bool connected, bool asksForPhone = false);

    LoginDataInfo _loginData;

private:
    bool _isLinked = false;
};
