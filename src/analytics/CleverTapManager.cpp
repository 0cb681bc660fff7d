/*
 * Turns events and the profiles of the parent and the children into JSON, and hands each to
 * record, which appends it to the event file as one line. A profile is gathered afresh at each
 * push, from the user, the stored children, the settings and the device. A push posts its callback
 * instead of calling it, and the methods that push several profiles build on that: the callback of
 * one push starts the next. Events that are stored first wait in memory until pushPendingEvents.
 */
#include "analytics/CleverTapManager.h"

#include "analytics/EventFile.h"
#include "core/PlatformConfig.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/Profile.h"
#include "data/User.h"
#include "engine/Shared.h"
#include "engine/Tasks.h"

using namespace engine;
using kq::analytics::record;
using kq::analytics::toJsonObject;

namespace {

constexpr const char* service = "clevertap";

/// Fractions have a fixed number of decimals, and whatever is no number and no boolean is a text.
template <int decimals>
std::string writeValue(const Value& value) {
    if (value.isInt() || value.isBool()) return value.toJson();
    if (!value.isDouble()) return Value(value.asString()).toJson();
    // JSON has no infinity and no NaN, so those become null. With two decimals, 1.5 is written as
    // 1.50.
    return std::isfinite(value.asFloat()) ? fmt::format("{:.{}f}", value.asFloat(), decimals) : "null";
}

std::string internationalPhone(const std::string& phone) {
    // While the display language is Vietnamese, "0901" becomes "+84901". A number without a
    // leading zero is left as it is.
    return phone.starts_with('0') && kqhelper::language::isDisplayVNLang() ? "+84" + phone.substr(1) : phone;
}

}  // namespace

CleverTapManager* CleverTapManager::getInstance() {
    return &shared<CleverTapManager>();
}

void CleverTapManager::pushEvent(const std::string& name, const kq::EventParams& properties) {
    record(service, "event", name, toJsonObject(properties, writeValue<2>));
}

void CleverTapManager::storePendingEvent(const std::string& name, const kq::EventParams& properties) {
    _pendingEvents.emplace_back(name, properties);
}

void CleverTapManager::pushPendingEvents() {
    // The list is emptied before the first push, so a second call does not write the same events
    // again.
    for (const auto& [name, properties] : std::exchange(_pendingEvents, {})) pushEvent(name, properties);
}

void CleverTapManager::pushProfile(PUSH_TYPE type, Callback done) {
    pushProfileByID(parentId, type, std::move(done));
}

void CleverTapManager::pushProfileByID(int profileId, PUSH_TYPE type, Callback done) {
    if (const std::string profile = getProfileJson(profileId); !profile.empty()) {
        record(service, "profile", type == PUSH_TYPE::SignIn ? "sign_in" : "update", profile);
    }
    // Posted even when no profile was written, so a chain of pushes goes on past a child who is no
    // longer stored.
    if (done) post(_owner, std::move(done));
}

std::string CleverTapManager::getProfileJson(int profileId) const {
    const auto child = kq::Profile::getInstance()->findProfile(profileId);
    // Only the parent's id may come without a stored child. From here on, a null child means that
    // the parent's values are used.
    if (!child && profileId != parentId) return {};

    const kq::db::User user = kq::User::getInstance()->getUser();
    const std::string userId = std::to_string(user.user_id);
    const TWDefault* settings = TWDefault::getInstance();
    const kq::PlatformConfig* device = kq::PlatformConfig::getInstance();
    const kq::EventParams profile{
        {"Identity", child ? userId + std::to_string(profileId) : userId},
        {"Email", user.email},
        {"Phone", internationalPhone(user.phone)},
        {"Name", child ? child->name : user.name},
        {"parent_id", child ? userId : ""},
        {"parent_name", child ? user.name : ""},
        {"type", child ? "child" : "parent"},
        {"recent_date", kqhelper::device::getTime()},
        {"region", settings->getStringForKey("key_region_name", "NONE")},
        {"city", settings->getStringForKey("key_city_name", "NONE")},
        {"country", settings->getStringForKey("key_country_name", "NONE")},
        {"latitude", settings->getFloatForKey("key_latitude_name", -1)},
        {"longitude", settings->getFloatForKey("key_longitude_name", -1)},
        {"deivice_id", device->getDeviceId()},
        {"device_name", device->getDeviceInfoShort()},
        // The system that the app runs on, which is not a phone's.
        {"platform", device->getOS()},
        {"number_of_children", child ? 0 : kq::Profile::getInstance()->getTotalProfile()},
        {"Gender", !child ? "NONE" : (child->gender == kq::db::Profile::boy ? "M" : "F")},
        {"profile_age", child ? child->age : -1},
        {"kq_display_language", kqhelper::language::isDisplayVNLang() ? "vietnamese" : "english"},
    };
    // Six decimals, where events have two, so that latitude and longitude lose little to rounding.
    return toJsonObject(profile, writeValue<6>);
}

void CleverTapManager::updateUserInfoForAllAccounts() {
    pushProfile(PUSH_TYPE::Update, [this] {
        auto profiles = kq::Profile::getInstance()->getProfiles();
        const int currentId = kq::Profile::getInstance()->getCurrentProfileId();
        // Moves the current child to the end and keeps the order of the others: with 7 as the
        // current id, 4, 7, 9 becomes 4, 9, 7.
        std::stable_partition(profiles.begin(), profiles.end(),
                              [&](const auto& profile) { return profile.profile_id != currentId; });
        updateSequenceProfileData(profiles, 0);
    });
}

void CleverTapManager::updateSequenceProfileData(const std::vector<kq::db::Profile>& profiles, size_t index) {
    if (index >= profiles.size()) return;
    // The callback holds its own copy of the list, since the caller's may be gone by the time it
    // runs. The chain ends when the index reaches the size, so an empty list pushes nothing.
    pushProfileByID(profiles[index].profile_id, PUSH_TYPE::Update,
                    [this, profiles, index] { updateSequenceProfileData(profiles, index + 1); });
}

void CleverTapManager::updateParentInfoAndSignInWithCurrentProfileID() {
    const int childId = kq::Profile::getInstance()->getCurrentProfileId();
    // Each push starts in the callback of the one before it, which fixes the order of the lines in
    // the file. All three are written as "update".
    pushProfileByID(childId, PUSH_TYPE::Update, [this, childId] {
        pushProfile(PUSH_TYPE::Update, [this, childId] { pushProfileByID(childId, PUSH_TYPE::Update); });
    });
}

bool CleverTapManager::isJsonVaild(const std::string& text) {
    return Value::fromJson(text).has_value();
}
