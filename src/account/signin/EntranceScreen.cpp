/*
 * Loads an entrance layout, passes its button presses on to the login view and shows only the ways
 * in that apply. loadEntrance adds the shared handlers to those of the caller before loading,
 * since the layout is bound as it loads. The login view is held by a weak reference, so it is
 * tested before it is used here.
 */
#include "account/signin/EntranceScreen.h"

#include "account/Exits.h"
#include "core/PlatformConfig.h"
#include "core/kqhelper/Language.h"
#include "engine/widgets/Button.h"
#include "lesson/KQTransitionScene.h"
#include "platform/Platform.h"

using namespace engine;

bool EntranceScreen::loadEntrance(std::string_view file, LayoutBindings bindings) {
    using enum APLoginView::SCREEN_TYPE;
    bindings.insert(bindings.end(),
                    {{"onSkipButton", toLoginView(&APLoginView::onSkipLogin)},
                     {"onQuickLoginClicked", toLoginView(&APLoginView::onQuickLogin)},
                     {"onFacebookClicked", toLoginView([](APLoginView& view) { view.onFacebook(); })},
                     {"onGoogleClicked", toLoginView([](APLoginView& view) { view.onGoogle(true); })},
                     {"onSignIn", toLoginView([](APLoginView& view) { view.showScreen(SignIn); })},
                     {"onSignUpClicked", toLoginView([](APLoginView& view) { view.showScreen(Register); })}});
    if (!load(file, std::move(bindings))) return false;
    setLabel("device_id", kqhelper::language::formatDisplayText("ap.entrance.device_id",
                                                                {kq::PlatformConfig::getInstance()->getDeviceId()}));
    showWaysIn();
    return true;
}

// Wraps the action in a handler that tests the login view at the time of the press, not when the
// layout is bound. If the view has gone by then, the press only makes its sound. The closure owns
// the action, since it outlives this call.
Callback EntranceScreen::toLoginView(std::function<void(APLoginView&)> action) {
    return [this, action = std::move(action)] {
        playClickedSoundEffect();
        if (_loginView) action(*_loginView);
    };
}

void EntranceScreen::showWaysIn() {
    // Without a login view the name is empty and skipping is off, so quick sign-in is hidden. Of
    // "skip_panel" and "benefits", exactly one is visible.
    const std::string quickName = _loginView ? _loginView->getQuickLoginName() : "";
    const bool canSkip = _loginView && _loginView->isSkipEnabled();
    need("skip_panel")->setVisible(canSkip);
    need("benefits")->setVisible(!canSkip);
    need("quick_signin")->setVisible(!quickName.empty());
    need<Button>("quick.sign.in.text")->setTitle(quickName);

    using enum platform::SocialSignIn::Provider;
    const platform::SocialSignIn& providers = platform::socialSignIn();
    need("facebook_button")->setVisible(providers.isAvailable(Facebook));
    need("google_button")->setVisible(providers.isAvailable(Google));
    // The container follows its buttons: with Google alone it stays, with neither provider it goes
    // too.
    need("providers")->setVisible(providers.isAvailable(Facebook) || providers.isAvailable(Google));
}

void EntranceScreen::onCancel() {
    // The exit is a function that may be unset, and then cancelling does nothing.
    if (account::exits().languageSelection)
        stage::replaceAll(account::exits().languageSelection(), KQTransitionScene::create(0.5f));
}
