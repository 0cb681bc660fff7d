#pragma once

#include "services/Exchange.h"

namespace ap::api {

/// The families of the account server's paths. Paths of the last three begin with '/'.
enum class PlatformType { Service, Mobile1, Mobile2, Mobile3, Mobile4, Device, User, UserApi };

/// The server's reply codes on which screens act.
enum ReplyCode : int {
    Success = 200,
    /// A one-time code was sent to the number or address.
    CodeSent = 302,
    UseGoogle = 303,
    UseFirebase = 305,
    /// There is no such account yet: ask for a password to register with.
    ChoosePassword = 306,
    EnterPassword = 307,
    /// The account is to be proven before it takes a new number or address: by a code sent to its own.
    ConfirmAccount = 308,
    PhoneTaken = 316,
    /// The user has been signed out, and the login view opens.
    BadToken = 401,
};

using DataCompletion = std::function<void(bool ok, const std::string& message, const Json& data)>;
using CodeCompletion = std::function<void(int code, bool ok, const std::string& message)>;

/// One request to the account server. A failure always comes with a message that can be shown.
struct Base {
    static constexpr float timeoutSeconds = 90;

    PlatformType family = PlatformType::Mobile1;
    std::string path;
    services::Params params;
    services::Method method = services::Method::Post;
    /// Empty for the signed-in user's.
    std::string token;
    /// Every failure goes to analytics under the path. With this it goes there under this name too.
    std::string reportAs;
    /// Turns a success whose data lacks what the request is for into the failure services::NoData.
    bool (*isComplete)(const Json& data) = nullptr;

    /// Calls the handler once, on the UI thread.
    void send(services::ReplyHandler handle) const;

    /// These two are for reports: secrets and personal details are masked.
    std::string getURL() const;
    std::string getParam() const;
};

using services::deviceProof;

/// A handler that passes on the outcome, the message and the data.
services::ReplyHandler reportData(const engine::Owner& owner, DataCompletion done);

}  // namespace ap::api
