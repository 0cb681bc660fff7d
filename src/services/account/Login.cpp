/*
 * Turns credentials into the forms of the sign-in and registration endpoints, and their replies
 * into a stored session or an offer to link accounts. The Login calls share signIn, which begins a
 * session unless the reply holds a "new_access_token"; that reply is still a success, but the
 * stored user stays as it was until the accounts are linked. APRegisterAPI sends its own request
 * and accepts nothing but a complete session. In both, the session is stored before the caller's
 * completion runs.
 */
#include "services/account/Login.h"

#include "core/TWDefault.h"
#include "services/account/Session.h"

using namespace engine;
using namespace services;

namespace ap::api {
namespace {

using Credentials = Login::Credentials;
using LoginDataInfo = Login::LoginDataInfo;
using LoginType = Login::LoginType;
using ResultKind = Login::ResultKind;

/// The parameters that all forms share, followed by the form's own.
Params paramsOf(const Credentials& credentials, Params own) {
    own.insert(own.begin(), {{"type", std::to_string(static_cast<int>(credentials.type))},
                             {"email", credentials.email},
                             {"phone", credentials.phone},
                             {"access_token", credentials.accessToken}});
    return own;
}

// Here the name travels as "user_name", and the password is listed even when empty, unlike in
// Login::call.
Params passwordParamsOf(const Credentials& credentials) {
    return paramsOf(credentials, {{"user_name", credentials.name},
                                  {"password", credentials.password},
                                  {"country_code", credentials.countryCode}});
}

Params linkingParamsOf(const Credentials& credentials) {
    Params params = passwordParamsOf(credentials);
    params.emplace_back("user_name_crm", credentials.userNameCrm);
    params.emplace_back("new_access_token", credentials.newAccessToken);
    return params;
}

void addUpgrade(Params& params, bool isUpgrade) {
    params.emplace_back("is_upgrade", isUpgrade ? "true" : "");
}

// Read before the request goes out, because a successful signIn rewrites the guest flag. Signing
// in as DEVICE is being a guest, so it upgrades nothing.
bool upgradesGuest(const Credentials& credentials) {
    return credentials.type != LoginType::DEVICE && TWDefault::getInstance()->getBoolForKey(session::guestKey);
}

// The row's user_name comes from userNameCrm; the credentials' name fills the display name.
kq::db::User detailsOf(const Credentials& credentials) {
    return {.name = credentials.name,
            .email = credentials.email,
            .phone = credentials.phone,
            .user_name = credentials.userNameCrm};
}

// Merges one identity into the older user. The id of the last identity that has one wins, while
// name, email and phone keep the first non-empty value, each taken only from an identity of its
// own type. With two EMAIL identities the first address stays, and EMAIL is listed twice in
// oldLoginTypes.
void readOldIdentity(const Json& identity, LoginDataInfo& result) {
    const LoginType type = identity.getEnum(LoginType::DEVICE, "type");
    kq::db::User& user = result.oldUser;
    user.user_id = identity.getInt(user.user_id, "user_id");
    if (type == LoginType::FACEBOOK && user.name.empty()) user.name = identity.getRawString("", "name");
    if (type == LoginType::EMAIL && user.email.empty()) user.email = identity.getRawString("", "email");
    if (type == LoginType::PHONE && user.phone.empty()) user.phone = identity.getRawString("", "phone");
    result.oldLoginTypes.push_back(type);
}

// Called even if the reply has no "old_info"; the lists are then empty, and the result keeps its
// defaults. Identities without a numeric type and children that are not objects are left out.
void readOldAccount(const Json& old, LoginDataInfo& result) {
    for (const Json& identity : old.getArray("list_indentity")) {
        if (identity["type"].isInt()) readOldIdentity(identity, result);
    }
    for (const Json& child : old.getArray("list_profile")) {
        if (!child.isObject()) continue;
        result.oldProfiles.push_back(
            {.profile_id = child.getInt(0, "id"),
             .name = child.getRawString("", "name"),
             .avatar = getProfileAvatarPathFromConfigJson(child.getRawString("", "config_item")),
             .gender = child.getInt(kq::db::Profile::boy, "gender"),
             .age = child.getInt(0, "age")});
    }
    result.oldAccessToken = old.getRawString("", "old_access_token");
}

bool asksForLink(const Json& data) {
    return !data.getRawString("", "new_access_token").empty();
}

// Without a new token, the presence of "old_info" chooses between the two signed-in kinds. With
// one, the older account is unknown if "old_info" is missing or its identity list is an empty
// array; an "old_info" with no such list at all still counts as known.
ResultKind kindOf(const Json& data) {
    const Json old = data["old_info"];
    if (!asksForLink(data)) return old.isObject() ? ResultKind::SignedInWithOlderAccount : ResultKind::SignedIn;
    const Json identities = old["list_indentity"];
    const bool isKnown = old.isObject() && (!identities.isArray() || identities.count() > 0);
    return isKnown ? ResultKind::LinkOlderAccount : ResultKind::LinkUnknownAccount;
}

LoginDataInfo readResult(const Json& data, const Credentials& credentials) {
    LoginDataInfo result{.resultKind = kindOf(data),
                         .user = detailsOf(credentials),
                         .userNameCrm = credentials.userNameCrm,
                         .newAccessToken = data.getRawString("", "new_access_token"),
                         .isChangePasswordDefault = data.getBool(false, "is_change_pw_default")};
    result.user.user_id = data.getInt(0, "user_id");
    readOldAccount(data["old_info"], result);
    // A link is offered for a sign-in by user name, so that is the type listed for the new side.
    if (asksForLink(data)) result.loginTypes.push_back(LoginType::USER_NAME);
    return result;
}

// Takes a completion already bound to its owner, since it has no owner to bind it to.
void signIn(Base request, const Credentials& credentials, Login::ResultCompletion done) {
    request.reportAs = "authen/login";
    // A reply with neither a session nor a link offer becomes the failure NoData, so the code
    // below can rely on one of the two.
    request.isComplete = [](const Json& data) { return session::isIn(data) || asksForLink(data); };
    request.send([credentials, done](const Reply& reply) {
        if (!reply.ok) return done(reply.code, false, reply.message, "", {});
        if (!asksForLink(reply.data)) {
            session::begin(reply.data, detailsOf(credentials));
            // Only a real sign-in touches the flag: DEVICE turns it on, and the other types turn
            // it off.
            TWDefault::getInstance()->setBoolForKey(session::guestKey, credentials.type == LoginType::DEVICE);
        }
        // The server may send this token as a number or as text; 4821 and "4821" both reach the
        // caller as "4821", and a missing one as an empty string.
        const Json token = reply.data["token_to_change_pw"];
        done(reply.code, true, "", token.isInt() ? token.toText() : token.getRawString(""),
             readResult(reply.data, credentials));
    });
}

}  // namespace

void Login::call(const Owner& owner, const Credentials& credentials, CodeCompletion done) {
    Params params = paramsOf(credentials, {{"name", credentials.name}, {"fid", credentials.fid}});
    // Left out when empty, so that the server can answer with the code for what to ask next, such
    // as ChoosePassword.
    if (!credentials.password.empty()) params.emplace_back("password", credentials.password);
    addUpgrade(params, upgradesGuest(credentials));
    signIn({PlatformType::Mobile2, "authen/register", params}, credentials,
           [done = bound(owner, std::move(done))](int code, bool ok, const std::string& message, auto&&...) {
               done(code, ok, message);
           });
}

void Login::callV3(const Owner& owner, const Credentials& credentials, ResultCompletion done) {
    signIn({PlatformType::Mobile4, "authen/login", linkingParamsOf(credentials)}, credentials,
           bound(owner, std::move(done)));
}

// The caller decides on the upgrade here; the stored guest flag is not consulted. The path begins
// with '/' because the User root ends without one.
void Login::callLogInWithApple(const Owner& owner, const Credentials& credentials, bool isUpgrade,
                               ResultCompletion done) {
    Params params = linkingParamsOf(credentials);
    addUpgrade(params, isUpgrade);
    signIn({PlatformType::User, "/api/v1/account/authen/login", params}, credentials, bound(owner, std::move(done)));
}

void APRegisterAPI::call(const Owner& owner, const Login::Credentials& credentials, CodeCompletion done) {
    Base request{.family = PlatformType::Mobile3,
                 .path = "authen/register",
                 .params = passwordParamsOf(credentials),
                 .reportAs = "authen/register",
                 .isComplete = session::isIn};
    addUpgrade(request.params, upgradesGuest(credentials));
    request.send([credentials, done = bound(owner, std::move(done))](const Reply& reply) {
        if (reply.ok) {
            TWDefault& settings = *TWDefault::getInstance();
            if (const Json isNew = reply.data["is_new_register"]; isNew.isBool()) {
                settings.setBoolForKey("is_new_register", isNew.getBool(false));
            }
            // The setting is the reverse of the reply: "is_on_board" false means that onboarding
            // is done. A missing value counts as true, so onboarding is still to be shown.
            settings.setBoolForKey("is_onboard_done_tw", !reply.data.getBool(true, "is_on_board"));
            // A registration sends no user name of another app, so the row keeps none.
            kq::db::User details = detailsOf(credentials);
            details.user_name.clear();
            session::begin(reply.data, std::move(details));
        }
        // Reached on failure too, with the code on which the screen picks its next step.
        done(reply.code, reply.ok, reply.message);
    });
}

std::string getProfileAvatarPathFromConfigJson(const std::string& config) {
    return Json::fromText(config).getRawString("", "avatar_path_2");
}

}  // namespace ap::api
