/*
 * Builds the requests that change passwords and that send or check one-time codes. Most functions
 * fill a Base, send it and pass the outcome to the caller without storing anything. In a recovery,
 * a code is sent by APSendOTPAPI, CommomVerifyOTP exchanges it for a token, and
 * changePasswordV2Call sends that token with the new password. VerifyOpt is the exception: a
 * correct code there replaces the local account data and begins a session.
 */
#include "services/account/PasswordRequests.h"

#include "core/TWDefault.h"
#include "data/User.h"
#include "services/Hooks.h"
#include "services/account/Session.h"

using namespace engine;
using namespace services;
using std::string;

namespace ap::api {
namespace {

using enum PlatformType;

// Gives the three versions one analytics name for their failures, although the third uses the path
// "authen/change-pw".
void changePassword(const Owner& owner, Base request, DataCompletion done) {
    request.reportAs = "account/change-pw";
    request.send(reportData(owner, std::move(done)));
}

// The Base is a temporary; that works because send() copies it into its callback.
void sendRecoveryCode(const Owner& owner, Params params, DataCompletion done) {
    const string path = "account/send-opt-verify-pw";
    Base{.path = path, .params = std::move(params), .reportAs = path}.send(reportData(owner, std::move(done)));
}

// The completion's text has two meanings: on success it is the token for changing the password,
// empty if the reply has none, and on failure it is the message to show. Callers have to look at
// ok first. No session is begun here.
void verifyCode(const Owner& owner, Base request, CommomVerifyOTP::Completion done) {
    request.reportAs = request.path;
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        done(reply.ok, reply.ok ? reply.data.getRawString("", "token_to_change_pw") : reply.message, reply.code);
    });
}

}  // namespace

void APPasswordAPI::changePasswordCall(const Owner& owner, const string& email, const string& phone,
                                       const string& password, DataCompletion done) {
    changePassword(owner, {Mobile1, "account/change-pw", {{"email", email}, {"phone", phone}, {"password", password}}},
                   std::move(done));
}

// codeToken is the text that CommomVerifyOTP hands over on success.
void APPasswordAPI::changePasswordV2Call(const Owner& owner, const string& email, const string& phone,
                                         const string& password, const string& codeToken, const string& countryCode,
                                         DataCompletion done) {
    const Params params{{"email", email},
                        {"phone", phone},
                        {"password", password},
                        {"token_to_change_pw", codeToken},
                        {"country_code", countryCode}};
    changePassword(owner, {Mobile2, "account/change-pw", params}, std::move(done));
}

// Names no address or number: the account is known from the stored access token, which send() puts
// in the header when the request has none of its own.
void APPasswordAPI::changePasswordV3Call(const Owner& owner, const string& password, DataCompletion done) {
    changePassword(owner, {Mobile3, "authen/change-pw", {{"password", password}}}, std::move(done));
}

// Asks with Get, as it looks up an account's details and changes nothing here; the caller gets
// them as data.
void APPasswordAPI::forgotPasswordCall(const Owner& owner, const string& email, const string& phone,
                                       DataCompletion done) {
    const string path = "authen/list-info-forgot-pw";
    const Base request{
        .path = path, .params = {{"email", email}, {"phone", phone}}, .method = Method::Get, .reportAs = path};
    request.send(reportData(owner, std::move(done)));
}

void UpdatePassword::call(const Owner& owner, const string& oldPassword, const string& newPassword,
                          MessageCompletion done) {
    const Base request{Mobile1, "account/confirm-pw", {{"old_password", oldPassword}, {"new_password", newPassword}}};
    request.send(reportMessage(owner, std::move(done)));
}

// For an account that has no password yet: the same path as call, with the old password empty. It
// also passes on the reply code, and clears the message on success.
void UpdatePassword::first(const Owner& owner, const string& password, CodeCompletion done) {
    const Base request{Mobile1, "account/confirm-pw", {{"old_password", ""}, {"new_password", password}}};
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        done(reply.code, reply.ok, reply.ok ? "" : reply.message);
    });
}

// Two tokens take part: newAccessToken is a parameter, while token goes in the header in place of
// the stored one. If token is empty, send() falls back to the signed-in user's.
void UpdatePassword::callDefaulPasswordChange(const Owner& owner, const string& newAccessToken, const string& password,
                                              const string& token, MessageCompletion done) {
    const Base request{.path = "change-pw-user-crm",
                       .params = {{"new_access_token", newAccessToken}, {"password", password}},
                       .token = token};
    request.send(reportMessage(owner, std::move(done)));
}

void APSendOTPAPI::call(const Owner& owner, const string& type, const string& phone, const string& email,
                        DataCompletion done) {
    sendRecoveryCode(owner, {{"type", type}, {"phone", phone}, {"email", email}}, std::move(done));
}

// Differs from the overload above in naming the country of the number; both end in
// sendRecoveryCode.
void APSendOTPAPI::call(const Owner& owner, const string& type, const string& phone, const string& email,
                        const string& countryCode, DataCompletion done) {
    sendRecoveryCode(owner, {{"type", type}, {"phone", phone}, {"email", email}, {"country_code", countryCode}},
                     std::move(done));
}

void SendOpt::call(const Owner& owner, const string& phone, MessageCompletion done) {
    Base{Mobile1, "account/send-opt-verify", {{"phone", phone}}}.send(reportErrorMessage(owner, std::move(done)));
}

// Both ways use the same path, and the parameters tell them apart: by email, the type and address
// are sent and phone is ignored; otherwise the number goes alone and email is ignored. The family
// picks the version of the API.
void SendOpt::call(const Owner& owner, bool byEmail, const string& phone, const string& email, MessageCompletion done,
                   PlatformType family) {
    const Params params =
        byEmail ? Params{{"type", APSendOTPAPI::byEmail}, {"email", email}} : Params{{"phone", phone}};
    Base{family, "account/send-opt-verify-email", params}.send(reportErrorMessage(owner, std::move(done)));
}

// Sends what the overload above sends by email, but passes on the code, so that a screen can tell
// ConfirmAccount (308) from other failures.
void SendOpt::toAddress(const Owner& owner, const string& email, CodeCompletion done) {
    const Base request{Mobile1, "account/send-opt-verify-email", {{"type", APSendOTPAPI::byEmail}, {"email", email}}};
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        done(reply.code, reply.ok, reply.ok ? "" : reply.message);
    });
}

void VerifyOpt::call(const Owner& owner, const string& code, MessageCompletion done) {
    // Because of isComplete, a success without a session arrives as a failure, and the local data
    // is not reset for it.
    const Base request{.path = "account/verify-opt", .params = {{"code", code}}, .isComplete = session::isIn};
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        if (reply.ok) {
            // The reset comes before the new session is stored, so that it clears the previous
            // account's data and not the new one's. The hook may be unset.
            if (hooks().resetAccountData) hooks().resetAccountData();
            // Login leaves this flag to its caller; here it is set at once, so the caller need not
            // do it.
            TWDefault::getInstance()->setBoolForKey(kq::User::loggedInKey, true);
            // The user details are empty, since a code check has no credentials to take them from.
            session::begin(reply.data, {});
        }
        done(reply.ok, reply.message);
    });
}

// This overload goes to the Mobile2 version of the email path, while the typed one below uses
// Mobile1.
void CommomVerifyOTP::call(const Owner& owner, const string& code, const string& email, Completion done) {
    verifyCode(owner, {Mobile2, "account/verify-opt-for-email", {{"code", code}, {"email", email}}}, std::move(done));
}

// target is a number for VERIFY_PHONE and an address for any other type, in which case countryCode
// is not sent. Both requests are built, but only the chosen one is sent.
void CommomVerifyOTP::call(const Owner& owner, const string& code, VERIFY_TYPE type, const string& target,
                           const string& countryCode, Completion done) {
    const Base byPhone{
        Mobile1, "account/verify-opt-for-phone", {{"code", code}, {"country_code", countryCode}, {"phone", target}}};
    const Base byEmail{Mobile1, "account/verify-opt-for-email", {{"code", code}, {"email", target}}};
    verifyCode(owner, type == VERIFY_PHONE ? byPhone : byEmail, std::move(done));
}

}  // namespace ap::api
