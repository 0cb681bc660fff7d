// The account requests as a server sees them, and what each makes of its reply.
#include <gmock/gmock.h>
#include <httplib.h>

#include <mutex>
#include <regex>

#include "analytics/EventFile.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "data/User.h"
#include "engine/Files.h"
#include "platform/Platform.h"
#include "services/Hooks.h"
#include "services/account/APIConfig.h"
#include "services/account/PasswordRequests.h"
#include "services/account/Session.h"
#include "services/account/UserRequests.h"
#include "tests/services/ServicesFixture.h"

using namespace ap::api;
using namespace engine;
using testing::ElementsAre;

namespace {

using Done = std::function<void(bool)>;
using LoginType = Login::LoginType;

// The data goes in as it stands, so it must already be JSON, and the message is not escaped. The
// doubled braces are how fmt writes single ones: a refusal with code 400, message "no" and data
// "{}" gives {"status":"fail","code":400,"message":"no","data":{}}.
std::string answer(bool ok, int code, const std::string& message, const std::string& data) {
    return fmt::format(R"({{"status":"{}","code":{},"message":"{}","data":{}}})", ok ? "success" : "fail", code,
                       message, data);
}

/// A server that answers every request with one body, and keeps the last request.
class AccountRequests : public ServicesFixture {
protected:
    // The tables of expected requests fill these members by position, so their order matters. The
    // last has a default and can be left out of a row.
    struct Sent {
        std::string path;
        std::string method;
        /// The parameters after the common ones, without the device's secret.
        std::string own;
        std::string token;
        // The parameters before the empty-named one, where the tests look for the device's id and
        // secret.
        std::string common = {};
    };

    // The sign-in gives the database the access token that the tests expect to see in the
    // requests' headers.
    AccountRequests() { signInAsGuest(); }

    /// Runs the request against a server that answers `body`, and gives its outcome.
    bool sendTo(const std::string& body, const std::function<void(Done)>& request) {
        // The handler can run on a thread of the server's, so it and sent() share a lock. It holds
        // the body by reference, which is fine because the server does not outlive this call.
        const ScriptedServer scripted([&](const httplib::Request& got, httplib::Response& response) {
            const std::scoped_lock lock(_mutex);
            // A GET carries its parameters in the address and the others in the body. An address
            // without a '?' is kept whole, since npos + 1 wraps round to 0.
            const std::string form = got.method == "GET" ? got.target.substr(got.target.find('?') + 1) : got.body;
            // A parameter with no name divides the common ones from the request's own.
            // "device_id=d&device_secret=s&=&phone=09" splits into "device_id=d&device_secret=s"
            // and "&phone=09", and the leading '&' is dropped below. An empty value cannot be
            // mistaken for the divider, as it gives "=&" and not "&=". Without a divider the whole
            // form counts as both halves.
            const size_t common = form.find("&=");
            std::string own = common == std::string::npos ? form : form.substr(common + 2);
            // Takes the secret out of the request's own parameters, so that the expected text need
            // not hold it. If it came first, as in "device_secret=s&phone=09", an '&' is left at
            // the front, which the next statement drops.
            own = std::regex_replace(own, std::regex("&?device_secret=[^&]*"), "");
            _sent = {got.path, got.method, own.starts_with('&') ? own.substr(1) : own, got.get_header_value("token"),
                     form.substr(0, common)};
            response.body = body;
        });
        // The address must be set before the request starts. The server stops when this function
        // returns, so the outcome has to be in by then.
        useServerAt(scripted.url());
        return succeeds(request);
    }
    Sent sent() {
        const std::scoped_lock lock(_mutex);
        return _sent;
    }

    /// The action names and the messages of the failure reports, in their order.
    static std::vector<std::pair<std::string, std::string>> takeReports() {
        // Reads the event file line by line and keeps only the failure reports among the events. A
        // file that does not exist counts as an empty one.
        const std::string path = kq::analytics::eventFilePath();
        std::vector<std::pair<std::string, std::string>> reports;
        for (const std::string& line : kqhelper::string::split(files::read(path).value_or(""), '\n')) {
            const Json event = Json::fromText(line);
            if (event.getRawString("", "service") != "firebase" ||
                event.getRawString("", "name") != "store_error_api") {
                continue;
            }
            const Json params = event["data"];
            reports.emplace_back(params.getRawString("", "action_name"), params.getRawString("", "message"));
        }
        // Removing the file is what makes this a take: the next call sees only the reports written
        // since.
        files::remove(path);
        return reports;
    }

private:
    std::mutex _mutex;
    Sent _sent;
};

TEST_F(AccountRequests, EachGoesToItsPathWithItsOwnParametersAndToken) {
    // Read once for the whole table, so no row may change the stored token.
    const std::string stored = database().getAccessToken();
    ASSERT_FALSE(stored.empty());
    // The two rows that use this differ in one flag. Their parameters come out the same, and only
    // the token in the header changes: the stored one without the flag, "old" with it.
    const auto linking = [](bool useOldToken) {
        return APUpdatePhoneNumberAPI::Arguments{.newAccessToken = "",
                                                 .phone = "0912",
                                                 .countryCode = "+84",
                                                 .isWeb = true,
                                                 .oldAccessToken = "old",
                                                 .useOldToken = useOldToken};
    };
    struct Case {
        std::function<void(Done)> request;
        Sent expected;
    };
    // The parameters are compared as one string, so their order counts as well as their values.
    // They are form-encoded: '@' is sent as %40 and '+' as %2B. Nearly every request carries the
    // stored token; a row with another literal token is one whose call was handed that token.
    const Case cases[]{
        {[&](Done d) { APPasswordAPI::changePasswordCall(owner, "a@b.c", "", "pw", outcomeTo(d)); },
         {"/api/v1/mobile/account/change-pw", "POST", "email=a%40b.c&phone=&password=pw", stored}},
        {[&](Done d) { APPasswordAPI::changePasswordV2Call(owner, "", "0912", "pw", "tk", "+84", outcomeTo(d)); },
         {"/api/v2/mobile/account/change-pw", "POST",
          "email=&phone=0912&password=pw&token_to_change_pw=tk&country_code=%2B84", stored}},
        {[&](Done d) { APPasswordAPI::changePasswordV3Call(owner, "pw", outcomeTo(d)); },
         {"/api/v3/mobile/authen/change-pw", "POST", "password=pw", stored}},
        {[&](Done d) { APPasswordAPI::forgotPasswordCall(owner, "a@b.c", "", outcomeTo(d)); },
         {"/api/v1/mobile/authen/list-info-forgot-pw", "GET", "email=a%40b.c&phone=", stored}},
        {[&](Done d) { UpdatePassword::call(owner, "old", "new", outcomeTo(d)); },
         {"/api/v1/mobile/account/confirm-pw", "POST", "old_password=old&new_password=new", stored}},
        {[&](Done d) { UpdatePassword::callDefaulPasswordChange(owner, "n", "pw", "given", outcomeTo(d)); },
         {"/api/v1/mobile/change-pw-user-crm", "POST", "new_access_token=n&password=pw", "given"}},
        {[&](Done d) { UpdatePassword::callDefaulPasswordChange(owner, "n", "pw", "", outcomeTo(d)); },
         {"/api/v1/mobile/change-pw-user-crm", "POST", "new_access_token=n&password=pw", stored}},
        {[&](Done d) { UpdateEmail::call(owner, "a@b.c", outcomeTo(d)); },
         {"/api/v1/mobile/account/send-ebook-via-email", "POST", "email=a%40b.c", stored}},
        {[&](Done d) { DeleteAccount::call(owner, outcomeTo(d)); },
         {"/user/api/v1/account/deactivation", "POST", "", stored}},
        {[&](Done d) { APLinkUserCrmToAccount::call(owner, "n", "old", outcomeTo(d)); },
         {"/api/v1/mobile/link-user-crm-to-account", "POST", "new_access_token=n&old_access_token=old", "old"}},
        {[&](Done d) { Logout::call(owner, outcomeTo(d)); }, {"/api/v1/mobile/authen/logout", "POST", "", stored}},
        {[&](Done d) { APSendOTPAPI::call(owner, APSendOTPAPI::bySms, "0912", "", outcomeTo(d)); },
         {"/api/v1/mobile/account/send-opt-verify-pw", "POST", "type=1&phone=0912&email=", stored}},
        {[&](Done d) { APSendOTPAPI::call(owner, APSendOTPAPI::byEmail, "", "a@b.c", "+84", outcomeTo(d)); },
         {"/api/v1/mobile/account/send-opt-verify-pw", "POST", "type=2&phone=&email=a%40b.c&country_code=%2B84",
          stored}},
        {[&](Done d) { SendOpt::call(owner, "0912", outcomeTo(d)); },
         {"/api/v1/mobile/account/send-opt-verify", "POST", "phone=0912", stored}},
        {[&](Done d) { SendOpt::call(owner, true, "0912", "a@b.c", outcomeTo(d)); },
         {"/api/v1/mobile/account/send-opt-verify-email", "POST", "type=2&email=a%40b.c", stored}},
        {[&](Done d) { SendOpt::call(owner, false, "0912", "a@b.c", outcomeTo(d)); },
         {"/api/v1/mobile/account/send-opt-verify-email", "POST", "phone=0912", stored}},
        {[&](Done d) { VerifyOpt::call(owner, "1234", outcomeTo(d)); },
         {"/api/v1/mobile/account/verify-opt", "POST", "code=1234", stored}},
        {[&](Done d) { CommomVerifyOTP::call(owner, "1234", "a@b.c", outcomeTo(d)); },
         {"/api/v2/mobile/account/verify-opt-for-email", "POST", "code=1234&email=a%40b.c", stored}},
        {[&](Done d) {
             // The kind picks both the path and the name under which the address is sent: a phone
             // goes as "phone", together with its country code.
             CommomVerifyOTP::call(owner, "1234", CommomVerifyOTP::VERIFY_PHONE, "0912", "+84", outcomeTo(d));
         },
         {"/api/v1/mobile/account/verify-opt-for-phone", "POST", "code=1234&country_code=%2B84&phone=0912", stored}},
        {[&](Done d) {
             // An email goes as "email", and the country code is not sent though the call is given
             // one.
             CommomVerifyOTP::call(owner, "1234", CommomVerifyOTP::VERIFY_EMAIL, "a@b.c", "+84", outcomeTo(d));
         },
         {"/api/v1/mobile/account/verify-opt-for-email", "POST", "code=1234&email=a%40b.c", stored}},
        {[&](Done d) { APCheckPhoneUsedAPI::call(owner, "0912", "+84", outcomeTo(d)); },
         {"/user/api/v1/account/check-phone-used", "POST", "phone=0912&country_code=%2B84", stored}},
        {[&](Done d) { APUpdatePhoneNumberAPI::call(owner, linking(false), outcomeTo(d)); },
         {"/api/v1/mobile/update-phone-user-crm", "POST",
          "new_access_token=&phone=0912&country_code=%2B84&is_web=1&type=3&is_app_used=0&old_access_token=old",
          stored}},
        {[&](Done d) { APUpdatePhoneNumberAPI::call(owner, linking(true), outcomeTo(d)); },
         {"/api/v1/mobile/update-phone-user-crm", "POST",
          "new_access_token=&phone=0912&country_code=%2B84&is_web=1&type=3&is_app_used=0&old_access_token=old", "old"}},
    };
    // A session and a code are good only on the device that they are for, so every request says which it is.
    const std::string secret = platform::device().secret();
    // With an empty secret the check below would be met by a request that names the parameter and
    // gives it no value.
    ASSERT_FALSE(secret.empty());
    // The '&' at the end makes the match cover the whole secret and not just its beginning. The id
    // is encoded here because the form holds it encoded.
    const std::string device = "device_id=" + kqhelper::string::urlencode(ap::api::APIConfig::current().deviceId) +
                               "&device_secret=" + secret + '&';
    for (const auto& [request, expected] : cases) {
        // The refusal keeps a row from taking effect: a logout or a deletion that succeeded could
        // change the token that later rows expect. The outcome is not looked at, since only the
        // request matters here.
        sendTo(answer(false, 400, "no", "{}"), request);
        const Sent got = sent();
        EXPECT_THAT(got.common, testing::HasSubstr(device)) << expected.path;
        EXPECT_EQ(got.path, expected.path);
        EXPECT_EQ(got.method, expected.method) << expected.path;
        EXPECT_EQ(got.own, expected.own) << expected.path;
        EXPECT_EQ(got.token, expected.token) << expected.path;
    }
}

TEST_F(AccountRequests, AFailureIsReportedUnderItsPathAndAgainUnderTheActionOfItsRequest) {
    // The text that a caller gets when the server refuses without a message of its own.
    const std::string instead = kqhelper::language::getDisplayTextForKey("connection.instruction");
    ASSERT_FALSE(instead.empty());
    struct Case {
        std::function<void(std::function<void(bool, std::string)>)> request;
        // The action taken from the request's path, then the one that the request reports itself
        // under, if it does so at all.
        std::vector<std::string> actions;
    };
    // The callbacks differ in what follows the outcome and the text. The open parameter pack
    // swallows the rest, so one adapter fits them all.
    const auto message = [](auto done) {
        return [done](bool ok, const std::string& text, auto&&...) { done(ok, text); };
    };
    // For the sign-in and registration callbacks, which give the reply's code ahead of the
    // outcome.
    const auto coded = [](auto done) {
        return [done](int, bool ok, const std::string& text, auto&&...) { done(ok, text); };
    };
    // The first name is a shortened path: "/api/v1/mobile/account/change-pw" is reported as
    // "account/change-pw". The second belongs to the request and can differ, as in the third
    // version of the password change, which goes to "authen/change-pw" and reports
    // "account/change-pw". Rows with one name must give exactly one report.
    const Case cases[]{
        {[&](auto d) { APPasswordAPI::changePasswordCall(owner, "a@b.c", "", "pw", message(d)); },
         {"account/change-pw", "account/change-pw"}},
        {[&](auto d) { APPasswordAPI::changePasswordV3Call(owner, "pw", message(d)); },
         {"authen/change-pw", "account/change-pw"}},
        {[&](auto d) { APPasswordAPI::forgotPasswordCall(owner, "a@b.c", "", message(d)); },
         {"authen/list-info-forgot-pw", "authen/list-info-forgot-pw"}},
        {[&](auto d) { UpdatePassword::call(owner, "old", "new", message(d)); }, {"account/confirm-pw"}},
        {[&](auto d) { DeleteAccount::call(owner, message(d)); }, {"/api/v1/account/deactivation"}},
        {[&](auto d) { APLinkUserCrmToAccount::call(owner, "n", "old", message(d)); },
         {"link-user-crm-to-account", "link-user-crm-to-account"}},
        {[&](auto d) { Logout::call(owner, message(d)); }, {"authen/logout"}},
        {[&](auto d) { APSendOTPAPI::call(owner, APSendOTPAPI::byEmail, "", "a@b.c", message(d)); },
         {"account/send-opt-verify-pw", "account/send-opt-verify-pw"}},
        {[&](auto d) { SendOpt::call(owner, true, "", "a@b.c", message(d)); }, {"account/send-opt-verify-email"}},
        {[&](auto d) { VerifyOpt::call(owner, "1234", message(d)); }, {"account/verify-opt"}},
        {[&](auto d) { CommomVerifyOTP::call(owner, "1234", "a@b.c", message(d)); },
         {"account/verify-opt-for-email", "account/verify-opt-for-email"}},
        {[&](auto d) { CommomVerifyOTP::call(owner, "1234", CommomVerifyOTP::VERIFY_PHONE, "09", "+84", message(d)); },
         {"account/verify-opt-for-phone", "account/verify-opt-for-phone"}},
        {[&](auto d) { APCheckPhoneUsedAPI::call(owner, "0912", "+84", message(d)); }, {"/account/check-phone-used"}},
        {[&](auto d) {
             // Here the code stands between the outcome and the text, so neither adapter fits.
             APUpdatePhoneNumberAPI::call(owner, {},
                                          [d](bool ok, int, const std::string& text, auto&&...) { d(ok, text); });
         },
         {"update-phone-user-crm", "update-phone-user-crm"}},
        {[&](auto d) { Login::call(owner, {}, coded(d)); }, {"authen/register", "authen/login"}},
        {[&](auto d) { Login::callV3(owner, {}, coded(d)); }, {"authen/login", "authen/login"}},
        {[&](auto d) { Login::callLogInWithApple(owner, {}, false, coded(d)); },
         {"/api/v1/account/authen/login", "authen/login"}},
        {[&](auto d) { APRegisterAPI::call(owner, {}, coded(d)); }, {"authen/register", "authen/register"}},
    };
    // Drops whatever was reported before the loop, which would otherwise count against the first
    // row.
    takeReports();
    for (const auto& [request, actions] : cases) {
        std::string given;
        // The text is kept by reference, as it outlives the request, while the outcome's callback
        // is copied into a callback that may run after this lambda has returned.
        EXPECT_FALSE(sendTo(answer(false, 400, "", "{}"), [&](Done d) {
            request([&, d](bool ok, const std::string& text) {
                given = text;
                d(ok);
            });
        })) << actions[0];
        // The server's empty message is reported as it came, and then as the text that the caller shows.
        std::vector<std::pair<std::string, std::string>> expected{{actions[0], ""}};
        if (actions.size() > 1) expected.emplace_back(actions[1], instead);
        // Comparing whole lists also catches a report too many or two in the wrong order.
        EXPECT_EQ(takeReports(), expected) << actions[0];
        EXPECT_EQ(given, instead) << actions[0];
    }
}

TEST_F(AccountRequests, CodesAndPhoneNumbersHandOnOnlyWhatTheirRepliesHoldOfTheRightTypes) {
    // Starts as a text that no reply here holds, so an empty message can only have come from the
    // callback.
    std::string message = "unset";
    const auto keepMessage = [&](Done d) {
        return [&, d](bool ok, const std::string& text, auto&&...) {
            message = text;
            d(ok);
        };
    };
    // A success of these gives no message, whatever the server said.
    EXPECT_TRUE(sendTo(answer(true, 200, "Bye", "{}"), [&](Done d) { Logout::call(owner, keepMessage(d)); }));
    EXPECT_EQ(message, "");
    EXPECT_TRUE(sendTo(answer(true, 200, "Sent", "{}"), [&](Done d) { SendOpt::call(owner, "09", keepMessage(d)); }));
    EXPECT_EQ(message, "");

    struct Verified {
        std::string text;
        int code;
    } verified;
    // The callback's text has two meanings: the ticket for changing the password after a success,
    // and the server's message after a failure.
    const auto verify = [&](Done d) {
        CommomVerifyOTP::call(owner, "1234", "a@b.c", [&, d](bool ok, const std::string& text, int code) {
            verified = {text, code};
            d(ok);
        });
    };
    EXPECT_TRUE(sendTo(answer(true, 200, "", R"({"token_to_change_pw":"ticket"})"), verify));
    EXPECT_EQ(verified.text, "ticket");
    // The ticket must be a string. The number 77 is not turned into text, yet the call still
    // succeeds.
    EXPECT_TRUE(sendTo(answer(true, 200, "", R"({"token_to_change_pw":77})"), verify));
    EXPECT_EQ(verified.text, "");
    EXPECT_FALSE(sendTo(answer(false, 429, "Wait", "{}"), verify));
    EXPECT_EQ(verified.text, "Wait");
    EXPECT_EQ(verified.code, 429);

    // A phone's code signs its account in over the wiped data of the one before, and one without an account wipes
    // nothing.
    int resets = 0;
    // Does what matters here of a wipe: it signs out and removes the user. If the sign-in came
    // before it, the checks for a signed-in user 7 below would fail.
    services::hooks().resetAccountData = [&] {
        ++resets;
        settings().setBoolForKey(kq::User::loggedInKey, false);
        database().removeUser();
    };
    const auto byPhone = [&](Done d) { VerifyOpt::call(owner, "1234", outcomeTo(d)); };
    // Starts signed out, so that a sign-in wrongly made from either of the next two replies would
    // show.
    settings().setBoolForKey(kq::User::loggedInKey, false);
    // The server reports success both times, but an id of 0 or an empty token makes no account, so
    // the call fails.
    EXPECT_FALSE(sendTo(answer(true, 200, "", R"({"user_id":0,"access_token":"t"})"), byPhone));
    EXPECT_FALSE(sendTo(answer(true, 200, "", R"({"user_id":7,"access_token":""})"), byPhone));
    EXPECT_EQ(resets, 0);
    EXPECT_FALSE(settings().getBoolForKey(kq::User::loggedInKey));
    EXPECT_TRUE(sendTo(answer(true, 200, "", R"({"user_id":7,"access_token":"by-code"})"), byPhone));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(settings().getBoolForKey(kq::User::loggedInKey));
    EXPECT_EQ(database().getUser().user_id, 7);
    EXPECT_EQ(database().getAccessToken(), "by-code");
    // The hook holds this test's counter by reference, so it must be gone before the counter is.
    services::hooks().resetAccountData = nullptr;

    struct Updated {
        int code;
        std::string message, token;
        int userId;
    } updated;
    const auto update = [&](Done d) {
        APUpdatePhoneNumberAPI::call(
            owner, {.phone = "0912"},
            [&, d](bool ok, int code, const std::string& text, const std::string& token, int userId) {
                updated = {code, text, token, userId};
                d(ok);
            });
    };
    EXPECT_TRUE(sendTo(answer(true, 200, "", R"({"token":"t","user_id":42})"), update));
    EXPECT_EQ(updated.token, "t");
    EXPECT_EQ(updated.userId, 42);
    // The id must be a number: the string "42" gives 0, and the call succeeds all the same.
    EXPECT_TRUE(sendTo(answer(true, 200, "", R"({"token":"t","user_id":"42"})"), update));
    EXPECT_EQ(updated.userId, 0);
    // A failure hands on its code and message but drops the token and the id, even though this
    // reply holds both.
    EXPECT_FALSE(sendTo(answer(false, 302, "Code sent", R"({"token":"t","user_id":42})"), update));
    EXPECT_EQ(updated.code, 302);
    EXPECT_EQ(updated.message, "Code sent");
    EXPECT_EQ(updated.token, "");
    EXPECT_EQ(updated.userId, 0);
}

TEST_F(AccountRequests, ARegistrationStoresTheSentDetailsAndTheOnboardingAsItsReplySays) {
    // The CRM name is there to show that it is not stored: the user compared below is called
    // "Ann".
    const Login::Credentials ann{
        .type = LoginType::PHONE, .name = "Ann", .phone = "0912", .email = "a@b.c", .userNameCrm = "elsewhere"};
    const std::string signedIn = R"("user_id":5,"access_token":"t")";
    struct Case {
        // Put straight after the sign-in members inside the same object, so each text starts with
        // a comma.
        std::string members;
        // Only the boolean false marks the onboarding as done. Both true and the string "no" set
        // it to not done.
        bool onboardDone;
        bool newRegister;
    };
    // "is_new_register" starts on each time: only a false one clears it.
    const Case cases[]{
        {R"(,"is_on_board":true,"is_new_register":false)", false, false},
        {R"(,"is_on_board":false)", true, true},
        {R"(,"is_on_board":"no","is_new_register":1)", false, true},
    };
    for (const auto& [members, onboardDone, newRegister] : cases) {
        settings().setBoolForKey("is_new_register", true);
        // Starts as the opposite of what is expected, so a registration that leaves the setting
        // alone fails the row.
        settings().setBoolForKey("is_onboard_done_tw", !onboardDone);
        settings().setBoolForKey(kq::User::upgradingAccountKey, true);
        EXPECT_TRUE(sendTo(answer(true, 200, "", "{" + signedIn + members + "}"),
                           [&](Done d) { APRegisterAPI::call(owner, ann, outcomeTo(d)); }));
        EXPECT_EQ(settings().getBoolForKey("is_onboard_done_tw"), onboardDone) << members;
        EXPECT_EQ(settings().getBoolForKey("is_new_register"), newRegister) << members;
        EXPECT_FALSE(settings().getBoolForKey(kq::User::upgradingAccountKey));
    }
    // The id comes from the reply and the other details from what was sent.
    EXPECT_EQ(database().getUser(),
              (kq::db::User{.user_id = 5, .name = "Ann", .email = "a@b.c", .phone = "0912", .config_item = "{}"}));
    EXPECT_EQ(database().getAccessToken(), "t");

    // Only a guest's registration is an upgrade, and a device's own never is.
    settings().setBoolForKey(session::guestKey, true);
    for (const auto& [type, upgrade] : {std::pair{LoginType::PHONE, "true"}, std::pair{LoginType::DEVICE, ""}}) {
        // A refusal will do, since only the form that was sent is looked at.
        sendTo(answer(false, 400, "", "{}"),
               [&](Done d) { APRegisterAPI::call(owner, {.type = type, .phone = "0912"}, outcomeTo(d)); });
        // The flag is the last parameter, so matching the end also shows that nothing follows its
        // value.
        EXPECT_THAT(sent().own, testing::EndsWith(fmt::format("&is_upgrade={}", upgrade)));
    }
}

TEST_F(AccountRequests, ASignInStoresWhatWasSentWithTheRepliedIdAndTellsWhetherTheDeviceIsAGuest) {
    const std::string reply = answer(true, 200, "Welcome", R"({"user_id":42,"access_token":"t42"})");
    int code = 0;
    std::string message = "unset";
    // Sends the same successful reply each time, so any difference between the rows comes from the
    // credentials and not from the server.
    const auto signIn = [&](const Login::Credentials& credentials) {
        return sendTo(reply, [&](Done d) {
            Login::call(owner, credentials, [&, d](int got, bool ok, const std::string& text) {
                code = got;
                message = text;
                d(ok);
            });
        });
    };
    struct Case {
        LoginType type;
        const char* upgrade;
        bool isGuestAfter;
    };
    for (const auto& [type, upgrade, isGuestAfter] :
         {Case{LoginType::DEVICE, "", true}, Case{LoginType::PHONE, "true", false}}) {
        // Set again for each row, since a sign-in may change it: the phone's clears it, and the
        // device's own keeps it. It also has to be on before the request, because only a guest's
        // sign-in with an account is sent as an upgrade.
        settings().setBoolForKey(session::guestKey, true);
        settings().setBoolForKey(kq::User::upgradingAccountKey, true);
        const Login::Credentials credentials{.type = type, .name = "Ann", .phone = "0912", .email = "a@b.c"};
        // The device's row uses default credentials, with no details of a person. The phone's row
        // comes last, so the user compared after the loop is the one with Ann's details.
        EXPECT_TRUE(signIn(type == LoginType::DEVICE ? Login::Credentials{} : credentials));
        EXPECT_THAT(sent().own, testing::EndsWith(fmt::format("&is_upgrade={}", upgrade)));
        EXPECT_EQ(settings().getBoolForKey(session::guestKey), isGuestAfter);
        EXPECT_FALSE(settings().getBoolForKey(kq::User::upgradingAccountKey));
        EXPECT_EQ(code, 200);
        EXPECT_EQ(message, "");
    }
    EXPECT_EQ(database().getUser(),
              (kq::db::User{.user_id = 42, .name = "Ann", .email = "a@b.c", .phone = "0912", .config_item = "{}"}));
    EXPECT_EQ(database().getAccessToken(), "t42");

    std::string ticket = "unset";
    Login::LoginDataInfo result{.resultKind = Login::ResultKind::LinkOlderAccount};
    const auto withResult = [&](Done d) {
        // The result is copied because the callback has it only by reference, and the checks come
        // after the callback is over.
        Login::callV3(owner, {}, [&, d](int, bool ok, const std::string&, const std::string& token, const auto& got) {
            ticket = token;
            result = got;
            d(ok);
        });
    };
    EXPECT_TRUE(
        sendTo(answer(true, 200, "", R"({"user_id":42,"access_token":"t","token_to_change_pw":123})"), withResult));
    // Here a number does become text, 123 giving "123", unlike the code check above, where the
    // number 77 gave no ticket.
    EXPECT_EQ(ticket, "123");
    // A failure gives a result with nothing in it.
    result.oldLoginTypes = {LoginType::EMAIL};
    // The reply holds a ticket and old account details, and neither may get through. The list was
    // filled just before, so finding it empty shows that the failure replaced the whole result.
    EXPECT_FALSE(sendTo(answer(false, 403, "No", R"({"token_to_change_pw":"x","old_info":{}})"), withResult));
    EXPECT_EQ(ticket, "");
    EXPECT_EQ(result.resultKind, Login::ResultKind::SignedIn);
    EXPECT_TRUE(result.oldLoginTypes.empty());
}

}  // namespace
