#pragma once

#include "account/signin/APLoginView.h"
#include "account/signin/APPopupBase.h"

/// What the sign-in and the registration screen share: going on without an account, quick sign-in, the other
/// providers' buttons where the platform has them, and the ways to each other and back to the choice of language.
class EntranceScreen : public APPopupBase {
protected:
    explicit EntranceScreen(APLoginView* loginView) : _loginView(loginView) {}

    bool loadEntrance(std::string_view file, engine::LayoutBindings bindings);
    /// Null once it is gone.
    APLoginView* loginView() const { return _loginView; }

private:
    /// A button's handler that passes the press on to the login view.
    engine::Callback toLoginView(std::function<void(APLoginView&)> action);
    void showWaysIn();
    void onCancel() override;

    engine::WeakRef<APLoginView> _loginView;
};
