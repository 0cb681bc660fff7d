/*
 * Sends the new password with its token, and then takes one of three ways on. After a sign-in it
 * only announces that sign-in, within a flow it continues the flow, and after a plain recovery it
 * signs in with the new password. _isChanged divides the work in two, so that a sign-in that fails
 * can be repeated without another change.
 */
#include "account/manage/APChangePasswordScreen.h"

#include "account/signin/APLoginView.h"
#include "account/signin/ReplyRouting.h"
#include "analytics/EventLogger.h"
#include "engine/widgets/TextField.h"
#include "services/account/Login.h"
#include "services/account/PasswordRequests.h"

using namespace engine;
using ap::api::Login;

APChangePasswordScreen::APChangePasswordScreen(START_FROM startFrom, account::Contact contact, std::string token,
                                               APAccountFlow flow)
    : _startFrom(startFrom), _contact(std::move(contact)), _token(std::move(token)), _flow(flow) {
    // Skipping announces the sign-in without sending anything, which fits only a parent who has
    // already signed in; the button is hidden otherwise.
    const LayoutBindings bindings{{"onSaveButtonClicked", submitter()}, {"onSkipButton", [this] { finishSignIn(); }}};
    if (!load("csb/account/new_v2/APChangePasswordScreen.csb", bindings)) return;
    setLabel("textfield_input", _contact.shown());
    need("skip_button")->setVisible(startFrom == START_FROM::SignIn);
    // A parent who remembers the password halfway through a recovery may leave it here: nothing has changed yet.
    need("button_close")->setVisible(startFrom == START_FROM::Recovery);
    _password = addField("textfield_password", account::Input::Word);
    _repeated = addField("textfield_repassword", account::Input::Word);
    animationMoveToLeft(this, 0.5f);
}

void APChangePasswordScreen::onSubmit() {
    // Once taken, the password and its token are not sent again: a retry only signs in.
    if (_isChanged) return signIn();
    if (!acceptNewPassword(_password, _repeated)) return;

    const auto goOn = awaitReply([this] { onChanged(); });
    const auto onReply = [this, goOn](bool ok, const std::string& message, const Json&) {
        // Logged before goOn, which may replace or remove this screen while _flow and _contact are
        // still to be read. A recovery outside a flow logs nothing.
        if (_flow != FLOW_NONE) {
            kq::pushEvent("forgot_password", {{"update_new_password", ok ? "yes" : "no"},
                                              {"verify_otp_type", _contact.isPhone ? "sms" : "email"}});
        }
        goOn(ok, message);
    };
    ap::api::APPasswordAPI::changePasswordV2Call(*this, _contact.email(), _contact.phone(), _password->getText(),
                                                 _token, _contact.diallingCode, onReply);
}

void APChangePasswordScreen::onChanged() {
    // Set before any way on is chosen, since onSubmit relies on it when the sign-in below fails.
    _isChanged = true;
    if (_startFrom == START_FROM::SignIn) return finishSignIn();
    if (_flow != FLOW_NONE) return continueFlow(_flow);
    // The login view may not be running, and then this step is passed over.
    if (APLoginView* view = APLoginView::running()) _contact.isPhone ? view->onPhone() : view->onGoogle(false);
    signIn();
}

void APChangePasswordScreen::signIn() {
    const auto finish = awaitReply([this] { finishSignIn(); });
    Login::callV3(*this, account::credentialsFor(_contact, _password->getText()),
                  [finish](int, bool ok, const std::string& message, auto&&...) { finish(ok, message); });
}

void APChangePasswordScreen::finishSignIn() {
    // The removal comes last, as the screen may not outlive it.
    account::announceSignIn();
    removeFromParent();
}
