// Requests about the parent's account. services/Exchange.h says how every `call` behaves.
#pragma once

#include "services/account/Login.h"

namespace ap::api {

/// Sends the parent's details, and stores them on the device once the server has taken them.
struct UpdateUserInfo {
    /// The setting that holds when the account was last in step with the server.
    static constexpr const char* updateTimeKey = "key.default.time.update";

    /// An empty name or number stays as it is.
    static void call(const engine::Owner& owner, const std::string& userName, const std::string& phone,
                     services::MessageCompletion done);
    static void call(const engine::Owner& owner, const kq::db::User& user, services::MessageCompletion done);

    /// The same with the reply's code. CodeSent tells that a number or address new to the account waits for the code
    /// sent to it, and that the rest was taken: account::sendDetails asks for that code.
    static void send(const engine::Owner& owner, const std::string& userName, const std::string& phone,
                     CodeCompletion done);
    static void send(const engine::Owner& owner, const kq::db::User& user, CodeCompletion done);
};

/// Has the e-book sent to an address.
struct UpdateEmail {
    static void call(const engine::Owner& owner, const std::string& email, services::MessageCompletion done);
};

/// Succeeds when a phone number is free to register with.
struct APCheckPhoneUsedAPI {
    static void call(const engine::Owner& owner, const std::string& phone, const std::string& countryCode,
                     services::MessageCompletion done);
};

/// Gives a phone number to an account that is being linked.
struct APUpdatePhoneNumberAPI {
    struct Arguments {
        Login::LoginType type = Login::LoginType::PHONE;
        std::string newAccessToken;
        std::string phone;
        std::string countryCode;
        bool isWeb = false;
        std::string oldAccessToken;
        /// Which of the two tokens signs the request.
        bool useOldToken = false;
        bool isAppUsed = false;
    };
    using Completion =
        std::function<void(bool ok, int code, const std::string& message, const std::string& token, int userId)>;

    static void call(const engine::Owner& owner, const Arguments& arguments, Completion done);
};

/// Links an older account to the current one.
struct APLinkUserCrmToAccount {
    static void call(const engine::Owner& owner, const std::string& newAccessToken, const std::string& oldAccessToken,
                     services::MessageCompletion done);
};

/// Ends the session on the server. The device's data is the caller's to wipe.
struct Logout {
    static void call(const engine::Owner& owner, services::MessageCompletion done);
};

/// Deletes the account. Our server wants a code sent to the account's own number or address to be verified first.
struct DeleteAccount {
    static void call(const engine::Owner& owner, services::MessageCompletion done);
};

/// Sends a parent's rating.
struct PostingReviewAPI {
    static constexpr int noProblem = -1;

    /// The rating is 1 for happy, 2 for confused and 3 for sad.
    static void call(const engine::Owner& owner, int problemId, const std::string& comment, int rating,
                     DataCompletion done);
};

}  // namespace ap::api
