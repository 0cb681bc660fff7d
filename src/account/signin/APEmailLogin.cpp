/*
 * Signs a parent in by e-mail address, or passes them on to Google. Edits go through fitAddress,
 * which tidies and resizes the text; submitting checks the form of the address locally and then
 * sends a Login request. A reply that succeeds is announced, and one that fails is either routed
 * by its code or shown as an alert. Cancelling tells the rest of the app through an event.
 */
#include "account/signin/APEmailLogin.h"

#include "account/signin/AccountKeys.h"
#include "account/signin/Auth.h"
#include "account/signin/ReplyRouting.h"
#include "analytics/EventLogger.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "core/widgets/KQIndicator.h"
#include "engine/Events.h"
#include "engine/widgets/TextField.h"
#include "platform/Platform.h"

using namespace engine;
using ap::api::Login;

APEmailLogin::APEmailLogin() {
    if (!load("csb/AccountEmailLogin.csb", {{"onNext", submitter()}, {"onGoogle", [this] { onGoogle(); }}})) return;
    _address = addField("textfield", account::Input::Text);
    _address->onChange([this] { fitAddress(); });
    setSubmitButton("btn_next");
    need("text_google")->setVisible(platform::socialSignIn().isAvailable(platform::SocialSignIn::Provider::Google));
}

void APEmailLogin::onEnter() {
    account::logFunnel("popup_after_click_login_show", "show_type", "email");
    playTimeline(*this, "show");
    events::emit(account::enableButtonsEvent);
}

void APEmailLogin::fitAddress() {
    const std::string tidy = kqhelper::string::normalizeSpaces(_address->getText());
    // The text is written back only when tidying changed it, so ordinary typing leaves the field
    // alone.
    if (tidy != _address->getText()) _address->setText(tidy);
    const int length = _address->getLength();
    // Long addresses shrink in steps: 23 characters get size 29, 24 to 28 get 25, and 29 or more
    // get 20.
    _address->setFontSize(length < 24 ? 29 : length < 29 ? 25 : 20);
    onEdited();
}

void APEmailLogin::onSubmit() {
    account::logFunnel("popup_after_click_login_continue", "continue_type", "email");
    const std::string address = _address->getText();
    const bool isValid = kqhelper::string::isValidEmail(address);
    // Set on every attempt, so a warning from an earlier try disappears once the address is valid.
    need("icon_warning")->setVisible(!isValid);
    if (!isValid) return;

    showWaittingView();
    const account::Contact contact{false, address};
    Login::call(*this, account::credentialsFor(contact),
                [this, contact](int code, bool ok, const std::string& message) {
                    // Comes before the outcome is looked at, so the waiting view goes whichever
                    // way the reply turns out.
                    removeWaittingView();
                    if (ok) return account::announceSignIn();
                    // The alert is for replies that routeReply does not take on.
                    if (!account::routeReply(*this, code, contact)) ap::Auth::showErrorAlert(message);
                });
}

void APEmailLogin::onGoogle() {
    hideVirtualKeyboard();
    KQIndicator::show();
    ap::Auth::authenticateWithGoogle();
    account::logFunnel("open_success_screen_3nd", "open_3nd_type", "email");
    // The screen does not wait for Google's answer; it goes as soon as the attempt has begun.
    removeFromParent();
}

void APEmailLogin::onCancel() {
    account::logFunnel("popup_after_click_login_cancel", "cancle_type", "email");
    close();
    kq::logEvent("click_exit_email_login");
    events::emit(account::signInCancelledEvent);
}
