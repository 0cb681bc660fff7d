#include "data/RealtimeDatabase.h"

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "data/cloud/TreeClient.h"
#include "data/cloud/TreeImport.h"
#include "data/store/ProfileFile.h"
#include "engine/Shared.h"

using namespace engine;

namespace kq {
namespace {

constexpr const char* settingsNode = "user_settings";
constexpr const char* variablesNode = "realtime_variable";
constexpr const char* reminderCountLeaf = "accountv3_skip_counter_enter_info";

int signedInUserId() {
    return db::Connector::getInstance()->getUser().user_id;
}

std::string profileNode(int profileId) {
    return fmt::format("profiles/{}", profileId);
}

/// The in-lesson tips are still to be shown until their settings are made.
bool defaultOfSetting(std::string_view key) {
    return key.starts_with("key.ingame.onboard.");
}

ValueMap profileInfo(const db::Profile& profile, bool convertedByDefault) {
    const bool converted =
        TWDefault::getInstance()->getBoolForKey(Profile::convertedKey(profile.profile_id), convertedByDefault);
    return {{"id", profile.profile_id},
            {"avatar", profile.avatar},
            {"grade_id", profile.grade_id},
            {"converted", converted}};
}

ValueMap lessonLeaves(LessonStatus status) {
    return {{"learned_step", status.learned_step}, {"learned_coin", status.learned_coin}};
}

/// Of each count, the larger.
LessonStatus raised(LessonStatus status, const Json& inTree) {
    return {std::max(status.learned_step, inTree.getInt(0, "learned_step")),
            std::max(status.learned_coin, inTree.getInt(0, "learned_coin"))};
}

/// All that is mirrored of a child, by paths from the child's node. Each lesson keeps the larger counts of the
/// device's and the tree's; without the tree's, no lesson is written.
ValueMap profileLeaves(const db::Profile& profile, const SavedProgress& progress, const std::optional<Json>& lessons) {
    ValueMap leaves;
    for (const auto& [name, value] : profileInfo(profile, false)) leaves["profile_info/" + name] = value;
    for (const auto& [lessonId, status] : progress.lessons) {
        if (!lessons) break;
        const Json inTree = (*lessons)[std::to_string(lessonId)];
        leaves[fmt::format("lesson/{}", lessonId)] = lessonLeaves(raised(status, inTree));
    }
    const std::map values(progress.values.begin(), progress.values.end());
    // A grade that this device never played is left out, so that another device's skill in it stays.
    for (const int gradeId : offeredGradeIds) {
        const auto skill = values.find(ProfileFile::lastSkillKey(gradeId));
        const int skillId = skill == values.end() ? 0 : leadingInt(skill->second).value_or(0);
        if (skillId != 0) leaves[fmt::format("last_learned_skill/{}", gradeId)] = skillId;
    }
    return leaves;
}

/// Why the answer is no node with children; empty when it is one.
std::string_view faultOf(const http::Response& response, const Json& node) {
    if (!response.isSuccess()) return "<error> HttpRequest failed!";
    if (response.body.empty()) return "<error> HttpRequest empty data!";
    if (node.isObject()) return {};
    return Value::fromJson(response.body) ? "<error> doc.IsObject false!" : "<error> HttpRequest HasParseError!";
}

}  // namespace

RealtimeDatabase* RealtimeDatabase::getInstance() {
    return &shared<RealtimeDatabase>();
}

RealtimeDatabase::RealtimeDatabase() : _tree(std::make_unique<cloud::TreeClient>()) {}

RealtimeDatabase::~RealtimeDatabase() = default;

void RealtimeDatabase::connect(const std::string& baseUrl) {
    _tree->connect(baseUrl);
}

void RealtimeDatabase::saveData() {
    updateUser(db::Connector::getInstance()->getUser());
    updateUserSettings();
    updateProfilesData();
}

void RealtimeDatabase::updateUser(const db::User& user, Callback done) {
    const ValueMap leaves{{"name", user.name}, {"email", user.email}, {"phone", user.phone}, {"address", user.address}};
    _tree->patch(user.user_id, "user_info", leaves, std::move(done));
}

void RealtimeDatabase::updateUserSettings(int userId, Callback done) {
    const TWDefault* settings = TWDefault::getInstance();
    ValueMap leaves;
    for (const char* key : key_bool_settings) {
        leaves[cloud::leafOfSetting(key)] = settings->getBoolForKey(key, defaultOfSetting(key)) ? "true" : "false";
    }
    for (const char* key : key_int_settings) {
        leaves[cloud::leafOfSetting(key)] = std::to_string(settings->getIntegerForKey(key, 1));
    }
    _tree->patch(userId, settingsNode, leaves, std::move(done));
}

void RealtimeDatabase::updateUserSettings() {
    updateUserSettings(signedInUserId());
}

void RealtimeDatabase::updateProfilesData() {
    const Profile* profiles = Profile::getInstance();
    const int userId = signedInUserId();
    const auto profile = profiles->findProfile(profiles->getCurrentProfileId());
    if (!profile || userId <= 0) return addListener(userId);
    // A lesson's node is replaced whole, and another device of the account may have got further in it, so the
    // lessons in the tree are read first and the larger counts go back. When they cannot be read, the lessons wait
    // for the next full upload; each one played has gone out by itself all the same. The child is looked up again
    // once the answer is here, so that nothing saved meanwhile is undone.
    const int profileId = profile->profile_id;
    _tree->get(profileNode(profileId) + "/lesson", [this, userId, profileId](const http::Response& response) {
        if (userId != signedInUserId()) return;
        const Profile* profiles = Profile::getInstance();
        const auto profile = profiles->findProfile(profileId);
        const auto progress = profile ? profiles->progressOf(profileId) : std::nullopt;
        if (!progress) return;
        const auto lessons = response.isSuccess() ? std::optional(Json::fromText(response.body)) : std::nullopt;
        _tree->patch(userId, profileNode(profileId), profileLeaves(*profile, *progress, lessons),
                     [this] { addListener(signedInUserId()); });
    });
}

void RealtimeDatabase::updateProfileInfo(const db::Profile& profile) {
    _tree->patch(signedInUserId(), profileNode(profile.profile_id) + "/profile_info", profileInfo(profile, true));
}

void RealtimeDatabase::updateLessonLearned(int userId, int profileId, int lessonId, int learnedStep, int learnedCoin) {
    _tree->patch(userId, fmt::format("{}/lesson/{}", profileNode(profileId), lessonId),
                 lessonLeaves({learnedStep, learnedCoin}));
}

void RealtimeDatabase::updateLastLearnedSkill(int userId, int profileId, int gradeId, int skillId) {
    _tree->put(userId, fmt::format("{}/last_learned_skill/{}", profileNode(profileId), gradeId), skillId);
}

void RealtimeDatabase::updateRemindingUpdateInfoPopupSkipNumber(int count) {
    _tree->patch(signedInUserId(), variablesNode, {{reminderCountLeaf, count}});
}

bool RealtimeDatabase::isUserExist(int /*userId*/) const {
    return true;
}

void RealtimeDatabase::addListener(int userId) {
    if (userId <= 0) return;
    _listeningTo = userId;
    _tree->listen(userId, settingsNode, [](const std::string& json) { cloud::importSettings(Json::fromText(json)); });
}

void RealtimeDatabase::removeListener(int userId) {
    if (userId == _listeningTo) _tree->stopListening();
}

void RealtimeDatabase::retrieveData(const Owner& owner, ReadCallback done) {
    _tree->get("", [this, alive = owner.lifetime(), done = std::move(done)](const http::Response& response) {
        const Json user = Json::fromText(response.body);
        std::string message(faultOf(response, user));
        if (message.empty()) {
            cloud::importProfileInfos(user["profiles"]);
            cloud::importSettings(user[settingsNode]);
            const Json count = user[variablesNode][reminderCountLeaf];
            if (count.isInt() && onReminderCount) onReminderCount(count.getInt(0));
        } else {
            message += "<firebase_error> request time out";
        }
        if (done && !alive.expired()) done(message.empty(), message);
    });
}

void RealtimeDatabase::loadProfileData(const Owner& owner, int profileId, Callback done) {
    const auto finish = owner.guarded([done = std::move(done)] {
        if (done) done();
    });
    if (profileId <= 0 || signedInUserId() <= 0) return finish();
    _tree->get(profileNode(profileId), [profileId, finish](const http::Response& response) {
        if (response.isSuccess()) cloud::importProgress(Json::fromText(response.body), profileId);
        finish();
    });
}

}  // namespace kq
