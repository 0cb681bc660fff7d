// Signing in and registering. services/Exchange.h says how every `call` behaves.
// A success stores the user and the token; it is for the caller to turn kq::User::loggedInKey on.
#pragma once

#include <vector>

#include "data/Records.h"
#include "services/account/Base.h"

namespace ap::api {

/// Signs a parent in. A reply without a user id and a token is a failure, and leaves the stored user alone.
struct Login {
    enum class LoginType { FACEBOOK = 1, EMAIL, PHONE, DEVICE, USER_NAME };

    /// What to sign in with: `{.type = LoginType::PHONE, .phone = number, .password = password}`.
    struct Credentials {
        LoginType type = LoginType::DEVICE;
        /// Sent as "name" by `call`, and as "user_name" by the others.
        std::string name;
        std::string phone;
        std::string email;
        /// Another provider's token.
        std::string accessToken;
        /// That provider's id of the user; only `call` sends it.
        std::string fid;
        std::string password;
        /// `call` sends none of these three.
        std::string countryCode;
        std::string userNameCrm;
        /// The token of the sign-in that this one is to be linked to.
        std::string newAccessToken;
    };

    /// The user is stored only with the first two.
    enum class ResultKind { SignedIn, SignedInWithOlderAccount, LinkOlderAccount, LinkUnknownAccount };

    /// The outcome of a sign-in, with the older account that the server offers to link to it.
    struct LoginDataInfo {
        ResultKind resultKind = ResultKind::SignedIn;
        kq::db::User oldUser;
        std::vector<LoginType> oldLoginTypes;
        std::string oldUserNameCrm;
        /// The details as they were sent, and the id from the reply.
        kq::db::User user;
        std::vector<LoginType> loginTypes;
        std::string userNameCrm;
        std::vector<kq::db::Profile> oldProfiles;
        std::string newAccessToken;
        std::string oldAccessToken;
        bool isChangePasswordDefault = false;
    };

    using ResultCompletion = std::function<void(int code, bool ok, const std::string& message,
                                                const std::string& tokenToChangePassword, const LoginDataInfo& result)>;

    /// Registers or signs in; with no credentials, as this device's guest. A number or an address without a password
    /// fails with the ReplyCode that says what to ask for next.
    static void call(const engine::Owner& owner, const Credentials& credentials, CodeCompletion done);
    static void callV3(const engine::Owner& owner, const Credentials& credentials, ResultCompletion done);
    static void callLogInWithApple(const engine::Owner& owner, const Credentials& credentials, bool isUpgrade,
                                   ResultCompletion done);
};

/// Creates an account with a password, and signs it in. A guest keeps the children and their progress.
struct APRegisterAPI {
    using LoginType = Login::LoginType;

    static void call(const engine::Owner& owner, const Login::Credentials& credentials, CodeCompletion done);
};

/// The picture that a child's configuration text from the server names; empty when it names none.
std::string getProfileAvatarPathFromConfigJson(const std::string& config);

}  // namespace ap::api
