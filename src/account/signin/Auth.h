#pragma once

#include <string>

#include "services/account/Login.h"

namespace ap {

/// Starts every sign-in that needs no typed password, and ends an account's presence on the device.
/// A sign-in's outcome is one of the events in AccountKeys.h; a failure also shows a toast.
class Auth {
public:
    // The platform's own sign-in, which answers with a token event.
    static void authenticateWithFacebook();
    static void authenticateWithGoogle();
    static void authenticateWithPhoneNumber(const std::string& number);

    /// Signs in as this device's guest.
    static void authenticateWithDevice();
    static void authenticateWithAKToken(const std::string& token, const std::string& phone);
    /// With a link token the outcome goes to the linking events instead, and the result to lastLinkResult().
    static void authenticateWithGoogleToken(const std::string& token, const std::string& email,
                                            const std::string& linkToken);
    static void authenticateWithFacebookToken(const std::string& token, const std::string& email,
                                              const std::string& linkToken);
    static const api::Login::LoginDataInfo& lastLinkResult();

    /// An empty message shows the general one.
    static void showErrorAlert(const std::string& message);

    /// Ends the session on the server and, when that agrees, wipes the data and forgets the user and the token.
    static void signOut(services::MessageCompletion done);
    /// Wipes the children's files, the downloads and the account's settings. What belongs to the device stays.
    static void resetData();
    /// Forgets the user, the token, the list of children and the notifications.
    static void resetUserData();
};

}  // namespace ap
