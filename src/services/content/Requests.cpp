/*
 * Holds the small requests to the content server, each a Base with its path and parameters. Some
 * just pass the outcome or a message on to the caller, while Register, Refresh and Restore first
 * store what the reply brings and then report. In those three the completion is bound to the
 * owner, but the storing is not.
 */
#include "services/content/Requests.h"

#include "core/PlatformConfig.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "engine/Events.h"
#include "services/Notices.h"
#include "services/content/Base.h"
#include "services/content/Country.h"

using namespace engine;
using namespace services;

namespace kq::api {
namespace {

using enum Base::PlatformType;
using enum Method;

// The id and the date are read as text and cut to their leading number; text without one gives 0.
db::Notification readNotification(const Json& element) {
    return {.notification_id = leadingInt(element.getRawString("", "id")).value_or(0),
            .title = element.getRawString("", "title"),
            .message = element.getRawString("", "message"),
            .url = element.getRawString("", "url"),
            .date = leadingInt(element.getRawString("", "created")).value_or(0)};
}

void storeRefresh(const Json& data) {
    // A reply without a country code leaves the abroad flag and the language alone, while the
    // update and the notifications are handled all the same.
    if (data["country_code"].isString()) country::chooseLanguage(data.getRawString("", "country_code"));
    notices::storeUpdate(data["update"]);
    notices::storeNotifications(data["notify"], readNotification);
}

}  // namespace

void Register::call(const Owner& owner, Completion done) {
    Base{Service, Get, "utils/location"}.send([done = bound(owner, std::move(done))](const Reply& reply) {
        const std::string id = reply.data.getRawString("", "device_id");
        // A good reply without a device id is a failure too, and then neither the id nor the
        // country is stored.
        if (!reply.ok || id.empty()) return done(false);
        PlatformConfig::getInstance()->setDeviceID(id);
        if (reply.data["country_code"].isString()) country::store(reply.data.getRawString("", "country_code"));
        done(true);
    });
}

void Refresh::call(const Owner& owner, Completion done) {
    Base{Service, Get, "utils/loadupdate"}.send([done = bound(owner, std::move(done))](const Reply& reply) {
        // A good reply whose data is no object stores nothing, yet it is reported as a success and
        // the event is still sent.
        if (reply.ok && reply.data.isObject()) storeRefresh(reply.data);
        done(reply.ok);
        // Comes after the storing, so listeners find the new notices, and after the caller's own
        // completion.
        if (reply.ok) events::emit(notices::refreshedEvent);
    });
}

void RegisterToken::call(const Owner& owner, const std::string& token, Completion done) {
    Base{Service, Post, "utils/register", {{"device_token", token}}}.send(reportOutcome(owner, std::move(done)));
}

void KQAPIVerifyViral::call(const Owner& owner, const std::string& phone, MessageCompletion done) {
    Base{Mobile, Post, "viral/verify", {{"phone", phone}}}.send(reportErrorMessage(owner, std::move(done)));
}

void MailRegister::call(const Owner& owner, const std::string& email, const std::string& phone,
                        MessageCompletion done) {
    const Base request{Mobile, Post, "device/registerinfo", {{"email", email}, {"phone", phone}}};
    request.send(reportMessage(owner, std::move(done)));
}

void Feedback::call(const Owner& owner, const std::string& message, Completion done) {
    Base{Service, Post, "utils/feedback", {{"message", message}}}.send(reportOutcome(owner, std::move(done)));
}

void RateApp::call(const Owner& owner, Completion done) {
    Base{Service, Get, "utils/rateapp"}.send(reportOutcome(owner, std::move(done)));
}

void Backup::call(const Owner& owner, Completion done) {
    // The profile is turned into text here, at the time of the call, so later progress is not part
    // of this backup. The device proof goes along with it, as it does in Restore.
    const Base request{
        Mobile, Post, "device/tracking-lesson", {{"data", Profile::getBackupString(true)}, deviceProof()}};
    request.send(reportOutcome(owner, std::move(done)));
}

void Restore::call(const Owner& owner, Completion done) {
    Base{Mobile, Get, "device/get-tracking-lesson", {deviceProof()}}.send(
        [done = bound(owner, std::move(done))](const Reply& reply) {
            // Without a text under "data" the profile stays as it is, and the call still reports
            // success. A caller therefore cannot tell from the result whether anything was
            // restored.
            if (reply.ok && reply.data["data"].isString()) {
                Profile::getInstance()->restoreFromBackup(reply.data.getRawString("", "data"), true);
            }
            // Runs after the restore, so the caller may read the profile from here.
            done(reply.ok);
        });
}

}  // namespace kq::api
