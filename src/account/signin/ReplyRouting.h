#pragma once

#include "account/signin/APPopupBase.h"
#include "services/account/Login.h"

/// How the popups that begin with a bare number or address go on from the server's answer, and what every sign-in
/// reports and ends with.
namespace account {

ap::api::Login::Credentials credentialsFor(const Contact& contact, std::string password = {});

/// Acts on the code with which a sign-in without a password was refused. CodeSent opens the code view as a child of the
/// screen. UseGoogle, ChoosePassword and EnterPassword start that step in the screen's place, and remove the screen.
/// False for any other code, which the caller reports.
bool routeReply(engine::Node& screen, int code, const Contact& contact);

/// Puts a popup over the screen, in the same parent.
template <std::derived_from<APPopupBase> T, class... Arguments>
T* openBeside(engine::Node& screen, Arguments&&... arguments) {
    T* popup = APPopupBase::makeLoaded<T>(std::forward<Arguments>(arguments)...);
    if (popup && screen.getParent()) screen.getParent()->addChild(popup, screen.getZ());
    return popup;
}

/// Logs a step of the sign-in funnel, with whether a guest is taking it.
void logFunnel(const std::string& event, const std::string& key, const std::string& value, bool isUpgrade);
/// Takes the guest to be the one who is signed in now.
void logFunnel(const std::string& event, const std::string& key, const std::string& value);
/// Records that the account has a confirmed contact, and lets the login view finish.
void announceSignIn();

}  // namespace account
