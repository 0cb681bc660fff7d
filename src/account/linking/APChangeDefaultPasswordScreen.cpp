/*
 * Takes a new password twice, sends it and moves on according to how the screen was reached.
 * onSubmit checks the fields, send makes the request and offers a retry when it fails, and
 * onChanged either ends the sign-in through APLoginView or opens the list of sign-in methods.
 */
#include "account/linking/APChangeDefaultPasswordScreen.h"

#include <algorithm>

#include "account/linking/APLoginMethodsScreen.h"
#include "account/signin/APLoginView.h"
#include "analytics/CleverTapManager.h"
#include "engine/widgets/TextField.h"
#include "services/account/PasswordRequests.h"

using namespace engine;

APChangeDefaultPasswordScreen::APChangeDefaultPasswordScreen(LoginDataInfo loginData, START_FROM startFrom,
                                                             std::string phoneNumber)
    : LinkingScreen(std::move(loginData)), _startFrom(startFrom), _phoneNumber(std::move(phoneNumber)) {
    if (!loadStep("csb/account/new_v4/APChangeDefaultPasswordScreen.csb", {{"onConnectionClicked", submitter()}}))
        return;
    _password = addField("textfield_password", account::Input::Word);
    _repeated = addField("textfield_repassword", account::Input::Word);
}

void APChangeDefaultPasswordScreen::onSubmit() {
    // The shorter field decides. If either is empty the minimum is 0, and that case is left to
    // acceptNewPassword.
    const int characters = std::min(_password->getLength(), _repeated->getLength());
    if (characters > 0 && characters < account::shortestPassword) return showFailedPopup("ap_waring_password");
    if (acceptNewPassword(_password, _repeated)) send(_password->getText());
}

void APChangeDefaultPasswordScreen::send(const std::string& password) {
    const bool isSignedIn = _startFrom == START_FROM::SignIn;
    // The trailing pack lets one handler serve both requests below, whatever else their replies
    // carry. The password is copied in, so a retry sends the same one without checking the fields
    // again.
    const auto onReply = [this, isSignedIn, password](bool ok, auto&&...) {
        removeWaittingView();
        CleverTapManager::getInstance()->storePendingEvent(
            isSignedIn ? "login_change_password_after_exited" : "login_change_password", {{"is_successfull", ok}});
        if (ok) return onChanged();
        showNetworkDownAlert(guarded([this, password] { send(password); }));
    };
    showWaittingView();
    if (isSignedIn) return ap::api::APPasswordAPI::changePasswordV3Call(*this, password, onReply);
    ap::api::UpdatePassword::callDefaulPasswordChange(*this, _loginData.newAccessToken, password,
                                                      _loginData.oldAccessToken, onReply);
}

void APChangeDefaultPasswordScreen::onChanged() {
    if (_startFrom == START_FROM::SignIn) {
        showWaittingView();
        if (APLoginView* view = APLoginView::running()) view->onLoginSuccess("user_name");
        return;
    }
    LoginDataInfo joined = _loginData;
    // A phone number linked or updated just before is not in the sign-in's result yet, so it is
    // added to the copy. A second PHONE falls away in the set that LoginMethodsInfo::of builds.
    if (_startFrom != START_FROM::LoginMethods) {
        joined.oldLoginTypes.push_back(Login::LoginType::PHONE);
        joined.oldUser.phone = _phoneNumber;
    }
    openStep<APLoginMethodsScreen>(joined, APLoginMethodsScreen::ScreenType::PasswordChanged);
}
