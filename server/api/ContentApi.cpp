#include "server/Secrets.h"
#include "server/api/Apis.h"
#include "server/content/Texts.h"
#include "server/content/Zip.h"

namespace server {
namespace {

constexpr std::size_t kDeviceIdLength = 20;

/// The server knows nothing of where a device is, so the language stands for the country.
const char* countryOf(const Call& call) {
    return call.localized({"en-US", "vi-VN"});
}

/// The same device always gets the same id, so its guest account outlives a wipe of the app's settings.
Reply registerDevice(Backend&, const Call& call) {
    const std::string& hardwareId = call.text("key_has");
    const std::string id = hardwareId.empty() ? secrets::newToken() : secrets::digest("device " + hardwareId);
    return Json::object({{"device_id", id.substr(0, kDeviceIdLength)}, {"country_code", countryOf(call)}});
}

using Language = const char* Text::*;

Json problemsIn(Language language) {
    std::vector<Json> problems;
    for (const Text& problem : texts::problems) {
        problems.push_back(
            Json::object({{"ticket_group_id", static_cast<int>(problems.size()) + 1}, {"name", problem.*language}}));
    }
    return Json::array(problems);
}

Json labelsIn(Language language, const std::string& ebookLink) {
    const Json ebook = Json::object(
        {{"label", texts::ebookButton.*language}, {"link", ebookLink}, {"detail", texts::ebookOffer.*language}});
    return Json::object({{"remain_update_info", texts::reminderTitle.*language},
                         {"getting_user_info", texts::userInfoTitle.*language},
                         {"link_download_ebook", ebook}});
}

Json country(const char* key, const char* name, const char* code, bool selected) {
    return Json::object({{"key", key}, {"name", name}, {"code", code}, {"selected", selected}});
}

/// The lessons that an earlier course had and this one lacks. The app keeps a lesson until it is told to remove it.
Json retiredLessons(Database& database, const Catalogue::Course& course) {
    for (const auto& [id, parts] : course.partsByLesson) {
        database.run("INSERT OR IGNORE INTO served_lessons VALUES (?)", id);
    }
    std::vector<Json> retired;
    for (SQLite::Statement rows = database.query("SELECT id FROM served_lessons"); rows.executeStep();) {
        const std::int64_t id = rows.getColumn(0).getInt64();
        if (!course.partsByLesson.contains(id)) retired.emplace_back(id);
    }
    return Json::array(retired);
}

/// The version of the course: the one under which it was last served, or one above it when the course has changed
/// since. Versions only rise, as the app refuses one that goes back, so a course that returns gets a new one. They
/// begin above the checksums that were served as versions before, which an app may hold.
int servedVersion(Database& database, const Catalogue::Course& course) {
    std::int64_t latest = std::int64_t{1} << 30;
    if (SQLite::Statement last = database.query("SELECT checksum, version FROM served_courses ORDER BY version DESC");
        last.executeStep()) {
        if (last.getColumn(0).getInt64() == course.checksum) return last.getColumn(1).getInt();
        latest = last.getColumn(1).getInt64();
    }
    database.run("INSERT OR REPLACE INTO served_courses VALUES (?, ?)", course.checksum, latest + 1);
    return static_cast<int>(latest + 1);
}

Reply appInfo(Backend& backend, const Call& call) {
    const Catalogue::Course& course = backend.catalogue.course();
    const int version = servedVersion(backend.database, course);
    Json info = Json::object({
        {"country_code", countryOf(call)},
        {"is_skip", true},
        {"categories_list", course.categories},
        {"list_app_problem", Json::object({{"en", problemsIn(&Text::en)}, {"vi", problemsIn(&Text::vi)}})},
        {"list_label_for_app", Json::object({{"en", labelsIn(&Text::en, call.origin + "/ebook")},
                                             {"vi", labelsIn(&Text::vi, call.origin + "/ebook?lang=vi")}})},
        {"phone_country_list", Json::array({country("US", "United States", "+1", !call.isVietnamese()),
                                            country("VN", "Vietnam", "+84", call.isVietnamese())})},
    });
    if (course.commonResource) info.add("common_resource", *course.commonResource);

    // The app deletes its downloads of every game and lesson that it is sent.
    if (call.number("version_game_number") != version) {
        info.add("game_list", Json::object({{"version_game_number", version}, {"list", course.games}}));
    }
    if (call.number("version_lesson_number") != version) {
        info.add("lesson_list", Json::object({{"version_lesson_number", version},
                                              {"list_remove", retiredLessons(backend.database, course)},
                                              {"list", course.lessons}}));
    }
    return Reply::raw("application/zip", zipOneFile("appinfo.json", info.text()));
}

Reply listActivities(Backend& backend, const Call& call) {
    const auto& lessons = backend.catalogue.course().partsByLesson;
    const auto found = lessons.find(call.number("lesson_id"));
    if (found == lessons.end()) throw refusal::notFound;
    return found->second;
}

Reply loadUpdate(Backend&, const Call& call) {
    return Json::object({{"country_code", countryOf(call)}, {"notify", Json::array()}});
}

Reply ebook(Backend&, const Call& call) {
    return Reply::raw("text/plain; charset=utf-8", call.localized(texts::ebook));
}

Reply storeFact(Backend& backend, const Call& call, const char* name, const std::string& value) {
    backend.database.run("REPLACE INTO device_facts VALUES (?, ?, ?)", deviceOf(call), name, value);
    return {};
}

Reply registerPushToken(Backend& backend, const Call& call) {
    return storeFact(backend, call, "push_token", call.text("device_token", Call::kMaxTextLength));
}

Reply agreeToRate(Backend& backend, const Call& call) {
    return storeFact(backend, call, "agreed_to_rate", "1");
}

Reply checkPhone(Backend&, const Call& call) {
    Contact::from(call, Contact::Kind::Phone);
    return {};
}

Reply registerContact(Backend& backend, const Call& call) {
    Contact::from(call);
    storeFact(backend, call, "email", call.text("email"));
    return storeFact(backend, call, "phone", call.text("phone"));
}

Reply storeFeedback(Backend& backend, const Call& call) {
    backend.database.run("INSERT INTO feedback VALUES (?, ?, ?)", deviceOf(call),
                         call.text("message", Call::kMaxTextLength), call.now);
    return {};
}

/// Where the calling device's backup is kept: under its id with its secret, since the id alone is shown on screens.
/// Each id with each secret is a device of its own, so another secret neither reads nor writes the device's backup, nor
/// keeps the device from its own. A backup stored before devices kept a secret, under the bare id, is taken over by the
/// first secret that comes with its id, so that no child's progress is lost on the upgrade.
std::string backupOwnerOf(Backend& backend, const Call& call) {
    const std::string proven = provenDeviceOf(call);
    backend.database.run("UPDATE OR IGNORE device_facts SET device = ? WHERE device = ? AND name = 'backup'", proven,
                         deviceOf(call));
    return proven;
}

Reply storeBackup(Backend& backend, const Call& call) {
    backend.database.run("REPLACE INTO device_facts VALUES (?, 'backup', ?)", backupOwnerOf(backend, call),
                         call.text("data", std::string::npos));
    return {};
}

Reply loadBackup(Backend& backend, const Call& call) {
    SQLite::Statement row = backend.database.query(
        "SELECT value FROM device_facts WHERE device = ? AND name = 'backup'", backupOwnerOf(backend, call));
    return row.executeStep() ? Json::object({{"data", row.getColumn(0).getString()}}) : Json();
}

}  // namespace

Routes contentRoutes() {
    return {
        {Method::Get, "/service/v1/utils/location", registerDevice, Needs::Nothing},
        {Method::Get, "/api/v1/mobile/utils/appinfov2", appInfo, Needs::Nothing},
        {Method::Get, "/api/v1/mobile/activities/list", listActivities, Needs::Nothing},
        {Method::Get, "/service/v1/utils/loadupdate", loadUpdate, Needs::Nothing},
        {Method::Post, "/service/v1/utils/register", registerPushToken, Needs::Nothing},
        {Method::Post, "/service/v1/utils/feedback", storeFeedback, Needs::Nothing},
        {Method::Get, "/service/v1/utils/rateapp", agreeToRate, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/viral/verify", checkPhone, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/device/registerinfo", registerContact, Needs::Nothing},
        {Method::Post, "/api/v1/mobile/device/tracking-lesson", storeBackup, Needs::Nothing},
        {Method::Get, "/api/v1/mobile/device/get-tracking-lesson", loadBackup, Needs::Nothing},
        {Method::Get, "/ebook", ebook, Needs::Nothing},
    };
}

}  // namespace server
