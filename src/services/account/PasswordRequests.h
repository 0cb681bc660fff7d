// Passwords and one-time codes. services/Exchange.h says how every `call` behaves.
#pragma once

#include "services/account/Base.h"

namespace ap::api {

/// Replaces a forgotten or a first password. Of an e-mail address and a phone number, one is usually empty.
struct APPasswordAPI {
    /// Our server takes this one and V3 only from an account that has no password or has just shown a code.
    static void changePasswordCall(const engine::Owner& owner, const std::string& email, const std::string& phone,
                                   const std::string& password, DataCompletion done);
    /// `codeToken` is what CommomVerifyOTP gave.
    static void changePasswordV2Call(const engine::Owner& owner, const std::string& email, const std::string& phone,
                                     const std::string& password, const std::string& codeToken,
                                     const std::string& countryCode, DataCompletion done);
    static void changePasswordV3Call(const engine::Owner& owner, const std::string& password, DataCompletion done);
    /// Asks by which ways the account can be recovered.
    static void forgotPasswordCall(const engine::Owner& owner, const std::string& email, const std::string& phone,
                                   DataCompletion done);
};

/// Changes the signed-in account's password.
struct UpdatePassword {
    /// An empty new password only checks the old one. An account with no password yet gives an empty old one.
    static void call(const engine::Owner& owner, const std::string& oldPassword, const std::string& newPassword,
                     services::MessageCompletion done);
    /// The first password of an account that has none, with the code of the reply.
    static void first(const engine::Owner& owner, const std::string& password, CodeCompletion done);
    /// Replaces the default password of an older account that is being linked.
    static void callDefaulPasswordChange(const engine::Owner& owner, const std::string& newAccessToken,
                                         const std::string& password, const std::string& token,
                                         services::MessageCompletion done);
};

/// Asks for a code with which to reset the password or delete the account.
struct APSendOTPAPI {
    static constexpr const char* bySms = "1";
    static constexpr const char* byEmail = "2";

    static void call(const engine::Owner& owner, const std::string& type, const std::string& phone,
                     const std::string& email, DataCompletion done);
    static void call(const engine::Owner& owner, const std::string& type, const std::string& phone,
                     const std::string& email, const std::string& countryCode, DataCompletion done);
};

/// Asks for a code that confirms a number or an address for the signed-in account.
struct SendOpt {
    static void call(const engine::Owner& owner, const std::string& phone, services::MessageCompletion done);
    static void call(const engine::Owner& owner, bool byEmail, const std::string& phone, const std::string& email,
                     services::MessageCompletion done, PlatformType family = PlatformType::Mobile1);
    /// The code for a new address, with the code of the reply.
    static void toAddress(const engine::Owner& owner, const std::string& email, CodeCompletion done);
};

/// Checks the code that SendOpt had sent to a phone, wipes the device's account data and signs the user in.
struct VerifyOpt {
    static void call(const engine::Owner& owner, const std::string& code, services::MessageCompletion done);
};

/// Checks a code that came by SMS or e-mail.
struct CommomVerifyOTP {
    enum VERIFY_TYPE { VERIFY_EMAIL = 0, VERIFY_PHONE = 1 };

    /// The text is the token that allows a password change, which may be empty; on failure it is the message.
    using Completion = std::function<void(bool ok, const std::string& text, int code)>;

    static void call(const engine::Owner& owner, const std::string& code, const std::string& email, Completion done);
    static void call(const engine::Owner& owner, const std::string& code, VERIFY_TYPE type, const std::string& target,
                     const std::string& countryCode, Completion done);
};

}  // namespace ap::api
