/*
 * Builds the requests about the parent's account and passes their replies to the caller's
 * callback. The two forms of UpdateUserInfo::call wrap that callback with withoutCode and go
 * through send, and both forms of send end in updateInfo, the one place here that writes to the
 * device. The requests for linking an account carry an old and a new token, and choose explicitly
 * which of them signs.
 */
#include "services/account/UserRequests.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "data/Connector.h"

using namespace engine;
using namespace services;
using std::string;

namespace ap::api {
namespace {

using enum PlatformType;

/// A new contact's code works only on the device that asked for it, so the request says which device it is.
void updateInfo(const Owner& owner, const Base& request, const kq::db::User& user, CodeCompletion done) {
    // Only the report is bound to the owner. The storing is not, so the device can still follow
    // the server when the view that asked has gone. The user is captured by value: what gets
    // stored is the record as it was when the request was made.
    request.send([user, done = bound(owner, std::move(done))](const Reply& reply) {
        // After a failure both the stored user and the time of the last update stay as they were.
        if (reply.ok) {
            kq::db::Connector::getInstance()->updateUser(user);
            TWDefault::getInstance()->setIntegerForKey(UpdateUserInfo::updateTimeKey,
                                                       kqhelper::device::getCurrentTime());
        }
        done(reply.code, reply.ok, reply.ok ? "" : reply.message);
    });
}

// The wrapper itself is never an empty function, so a check made on it further down would not
// notice that the caller gave none. The inner callback is therefore tested here, since calling an
// empty std::function throws.
CodeCompletion withoutCode(MessageCompletion done) {
    return [done = std::move(done)](int, bool ok, const string& message) {
        if (done) done(ok, message);
    };
}

}  // namespace

void UpdateUserInfo::call(const Owner& owner, const string& userName, const string& phone, MessageCompletion done) {
    send(owner, userName, phone, withoutCode(std::move(done)));
}

void UpdateUserInfo::call(const Owner& owner, const kq::db::User& user, MessageCompletion done) {
    send(owner, user, withoutCode(std::move(done)));
}

void UpdateUserInfo::send(const Owner& owner, const string& userName, const string& phone, CodeCompletion done) {
    // Starts from the stored user, because the whole record is written back on success. With a new
    // name and an empty phone, the record keeps its old number, while the request sends the phone
    // as empty text.
    kq::db::User user = kq::db::Connector::getInstance()->getUser();
    if (!userName.empty()) user.name = userName;
    if (!phone.empty()) user.phone = phone;
    updateInfo(owner, {Mobile2, "account/update-info", {{"user_name", userName}, {"phone", phone}}}, user,
               std::move(done));
}

// The request carries just the phone, e-mail, name and address, yet the whole user is handed on
// for storing. A caller should therefore change a copy of the stored user and not fill a fresh
// one, whose other fields would be blank.
void UpdateUserInfo::send(const Owner& owner, const kq::db::User& user, CodeCompletion done) {
    const Params params{{"phone", user.phone},
                        {"email", user.email},
                        {"user_name", user.name},
                        {"address", user.address},
                        {"sync_clevertap", "1"}};
    updateInfo(owner, {Mobile1, "account/update-info", params}, user, std::move(done));
}

void UpdateEmail::call(const Owner& owner, const string& email, MessageCompletion done) {
    Base{Mobile1, "account/send-ebook-via-email", {{"email", email}}}.send(reportMessage(owner, std::move(done)));
}

void APCheckPhoneUsedAPI::call(const Owner& owner, const string& phone, const string& countryCode,
                               MessageCompletion done) {
    const Base request{UserApi, "/account/check-phone-used", {{"phone", phone}, {"country_code", countryCode}}};
    request.send(reportMessage(owner, std::move(done)));
}

void APUpdatePhoneNumberAPI::call(const Owner& owner, const Arguments& arguments, Completion done) {
    const string path = "update-phone-user-crm";
    // Both tokens travel as parameters whatever useOldToken says; the flag only chooses the one
    // that signs.
    const Base request{.path = path,
                       .params = {{"new_access_token", arguments.newAccessToken},
                                  {"phone", arguments.phone},
                                  {"country_code", arguments.countryCode},
                                  {"is_web", arguments.isWeb ? "1" : "0"},
                                  {"type", std::to_string(static_cast<int>(arguments.type))},
                                  {"is_app_used", arguments.isAppUsed ? "1" : "0"},
                                  {"old_access_token", arguments.oldAccessToken}},
                       .token = arguments.useOldToken ? arguments.oldAccessToken : arguments.newAccessToken,
                       .reportAs = path};
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        // A refusal may carry data too. Replacing it with an empty Json makes a failure report an
        // empty token and user id 0, while the code and the message still come from the reply.
        const Json data = reply.ok ? reply.data : Json();
        done(reply.ok, reply.code, reply.message, data.getRawString("", "token"), data.getInt(0, "user_id"));
    });
}

void APLinkUserCrmToAccount::call(const Owner& owner, const string& newAccessToken, const string& oldAccessToken,
                                  MessageCompletion done) {
    const string path = "link-user-crm-to-account";
    // Signs with the old account's token in every case, unlike APUpdatePhoneNumberAPI, where the
    // caller chooses.
    const Base request{.path = path,
                       .params = {{"new_access_token", newAccessToken}, {"old_access_token", oldAccessToken}},
                       .token = oldAccessToken,
                       .reportAs = path};
    request.send(reportMessage(owner, std::move(done)));
}

void Logout::call(const Owner& owner, MessageCompletion done) {
    Base{Mobile1, "authen/logout"}.send(reportErrorMessage(owner, std::move(done)));
}

// Nothing on the device changes here, even on success: the stored user and token remain until the
// caller clears them.
void DeleteAccount::call(const Owner& owner, MessageCompletion done) {
    Base{User, "/api/v1/account/deactivation"}.send(reportMessage(owner, std::move(done)));
}

void PostingReviewAPI::call(const Owner& owner, int problemId, const string& comment, int rating, DataCompletion done) {
    const string path = "account/send-rate-app";
    // A problemId of -1 is sent as empty text, whereas 0 goes out as "0" and so counts as a real
    // id. The rating is passed on without a range check.
    const Base request{.path = path,
                       .params = {{"ticket_group_id", problemId == noProblem ? "" : std::to_string(problemId)},
                                  {"comment_customer", comment},
                                  {"status_rate", std::to_string(rating)}},
                       .reportAs = path};
    request.send(reportData(owner, std::move(done)));
}

}  // namespace ap::api
