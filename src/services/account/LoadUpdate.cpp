/*
 * Applies the account state that the server sends at a load. LoadUpdate::call stores the general
 * settings, then the user's details, and then, if a backup is named and wanted, leaves the
 * caller's completion to BackupFetcher, which calls it once the archive is restored or has failed.
 * The refresh event does not wait for that download. A failed request changes no setting here and
 * raises no event.
 */
#include "services/account/LoadUpdate.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/InputChecks.h"
#include "core/kqhelper/String.h"
#include "core/kqhelper/Zip.h"
#include "data/Connector.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Events.h"
#include "engine/Files.h"
#include "engine/Shared.h"
#include "services/Hooks.h"
#include "services/Notices.h"
#include "services/account/Session.h"
#include "services/account/Setup.h"
#include "services/account/UserRequests.h"
#include "services/content/Downloader.h"

using namespace engine;
using namespace services;

namespace ap::api {
namespace {

constexpr int defaultMaxProfiles = 3;
constexpr const char* lastBackupKey = "key_last_update_file";

/// Downloads the account's backup archives, and restores them.
class BackupFetcher final : public kq::utils::DownloadObserver {
public:
    // The file name alone tells whether a backup is new: "a1.zip" is skipped when "a1.json" is the
    // name stored by the last restore. A changed backup therefore has to come under a new name.
    // Completions for the same archive wait together under that name.
    void fetch(const std::string& url, MessageCompletion done) {
        const std::string name = kqhelper::string::filenameFromUrl(url);
        if (backupIn(name) == TWDefault::getInstance()->getStringForKey(lastBackupKey)) return done(true, "");

        _waiting[name].push_back(std::move(done));
        // The downloader is given a plain pointer to this object, which must outlive the download.
        kq::utils::Downloader::getInstance()->enqueue({name, folder() + name, url, this});
    }

private:
    static std::string folder() { return files::writableFolder() + "user_config/"; }
    static std::string backupIn(const std::string& archive) {
        return kqhelper::string::replaceString(archive, ".zip", ".json");
    }

    // The check for waiting callers keeps a repeated success notice from restoring the same
    // archive twice.
    void onDownloadSuccess(const kq::utils::DownloadUnit& unit) override {
        if (!_waiting.contains(unit.id)) return;
        // A backup is text, which packs far tighter than the course's archives: the cap alone bounds it.
        const bool unpacked = kqhelper::utils::unzip(unit.storagePath, folder(), {.timesPacked = 0});
        // Removed before the result is looked at, so a damaged archive does not stay on disk
        // either.
        files::remove(unit.storagePath);
        if (!unpacked) return finish(unit.id, false, "unzip failed");

        const std::string backup = files::readIfPresent(folder() + backupIn(unit.id)).value_or("");
        kq::User::restoreFromBackup(backup, kqhelper::string::isBase64Encoded(backup));
        // Stored only after the restore, so an archive that failed to download or unpack is
        // fetched again at the next load.
        TWDefault::getInstance()->setStringForKey(lastBackupKey, backupIn(unit.id));
        finish(unit.id, true, "");
    }

    // An archive missing on the server counts as success, since there is nothing to restore. Its
    // name is not stored, so a later load asks for it again.
    void onDownloadFailed(const kq::utils::DownloadUnit& unit, const std::string& error) override {
        const bool hasNoBackup = error.find("(404)") != std::string::npos;
        finish(unit.id, hasNoBackup, hasNoBackup ? "" : "download failed");
    }

    void finish(const std::string& name, bool ok, const std::string& message) {
        // The list is taken out of the map before the completions run: one that calls fetch again
        // starts a new list instead of changing the one being walked, and a second notice for this
        // name finds nothing.
        const auto waiting = _waiting.extract(name);
        if (!waiting) return;
        for (const MessageCompletion& done : waiting.mapped()) done(ok, message);
    }

    std::map<std::string, std::vector<MessageCompletion>> _waiting;
};

/// Titles and messages come in every language, and are stored so.
kq::db::Notification readNotification(const Json& element) {
    const auto texts = [&](const char* name) { return element[name].isObject() ? element[name].toText() : ""; };
    return {.notification_id = element.getInt(0, "id"),
            .title = texts("title"),
            .message = texts("message"),
            .url = element.getRawString("", "url"),
            .date = element.getInt(0, "created")};
}

// A flag, time or limit that is absent or of the wrong type leaves the stored value as it was.
// "show_deletion_user" differs: without it in the reply, the setting goes back to false.
void storeState(const Json& data) {
    TWDefault& settings = *TWDefault::getInstance();
    notices::storeUpdate(data["update"]);
    if (const Json isVn = data["is_vn"]; isVn.isBool()) settings.setBoolForKey("is_servervn", isVn.getBool(false));
    if (const Json time = data["current_time"]; time.isInt()) {
        kqhelper::device::setServerTime(time.getInt(0));
        // The server's time, not the device's, is kept as the moment of the last update.
        settings.setIntegerForKey(UpdateUserInfo::updateTimeKey, time.getInt(0));
    }
    if (const Json limit = data["limit_seconds_offline"]; limit.isInt()) {
        settings.setIntegerForKey("key.time.limit.seconds.offline", limit.getInt(0));
    }
    notices::storeNotifications(data["notify"], readNotification);
    settings.setBoolForKey("show_deletion_user", data.getBool(false, "show_deletion_user"));
}

// Needs an object: the fields below fall back to defaults, so an empty reply would blank the
// stored details.
void storeUser(const Json& info) {
    TWDefault& settings = *TWDefault::getInstance();
    // The reply says whether the account has a password; a missing answer counts as none, and
    // turns the setting on.
    settings.setBoolForKey("need_to_fill_password", !info.getBool(false, "password"));
    if (const Json rating = info["show_rating"]; rating.isBool() && hooks().onRatingAllowed) {
        hooks().onRatingAllowed(rating.getBool(false));
    }
    kq::Profile::getInstance()->setMaxProfile(info.getInt(defaultMaxProfiles, "max_profile"));

    // The row is read, changed and written back, so that fields the reply does not cover, such as
    // user_id, survive. The five below are overwritten even when the reply lacks them, and then
    // become empty.
    kq::db::User user = kq::db::Connector::getInstance()->getUser();
    user.email = info.getRawString("", "email");
    user.phone = info.getRawString("", "phone");
    user.name = info.getRawString("", "name");
    user.address = info.getRawString("", "address");
    user.user_name = info.getRawString("", "username_signin");
    kq::db::Connector::getInstance()->updateUser(user);

    const bool isVerified = info.getBool(false, "is_verify");
    settings.setBoolForKey("account_unverified", !isVerified);
    // A verified account can no longer be a guest or one that skipped signing in. An unverified
    // one leaves both flags untouched.
    if (isVerified) {
        settings.setBoolForKey(session::guestKey, false);
        settings.setBoolForKey("is_skip", false);
    }
}

/// After the first start the cloud tree is newer than any backup.
bool wantsBackup() {
    const int userId = kq::db::Connector::getInstance()->getUser().user_id;
    return !kq::RealtimeDatabase::getInstance()->isUserExist(userId) ||
           TWDefault::getInstance()->getBoolForKey(Setup::requiredKey, true);
}

}  // namespace

void LoadUpdate::call(const Owner& owner, MessageCompletion done) {
    const Base request{.family = PlatformType::User,
                       .path = "/api/v2/account/load-update",
                       .method = Method::Get,
                       .isComplete = [](const Json& data) { return data.isObject(); }};
    request.send([done = bound(owner, std::move(done))](const Reply& reply) {
        if (!reply.ok) return done(false, reply.message);

        storeState(reply.data);
        const Json info = reply.data["userInfo"];
        if (info.isObject()) storeUser(info);
        // Without user info the URL is empty, and the load ends as a success with no backup.
        if (const std::string url = info.getRawString("", "config_item"); !url.empty() && wantsBackup()) {
            shared<BackupFetcher>().fetch(url, done);
        } else {
            done(true, "");
        }
        events::emit(notices::refreshedEvent);
    });
}

}  // namespace ap::api
