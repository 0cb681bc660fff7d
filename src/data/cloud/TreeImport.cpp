/*
 * Turns the JSON of a user's tree into local settings, profile fields and lesson progress. The
 * three import functions can be called separately, each with its own part of the tree. Values are
 * first converted to an optional or read with a fallback, so a missing or misshapen leaf leaves
 * the local value alone. Member names serve as ids, and those that give no number are skipped.
 */
#include "data/cloud/TreeImport.h"

#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "engine/Events.h"

namespace kq::cloud {
namespace {

constexpr const char* defaultAvatar = "avatar/avatar_1.png";

/// The app writes settings as texts; other writers may use JSON's own types.
std::optional<bool> flagOf(const Json& value) {
    // Any text but "true" counts as false, even "1", while the number 1 counts as true.
    if (value.isString()) return value.getRawString("") == "true";
    if (value.isNumber()) return value.getNumber(0) != 0;
    return value.isBool() ? std::optional(value.getBool(false)) : std::nullopt;
}

std::optional<int> numberOf(const Json& value) {
    return value.isInt() ? value.getInt(0) : leadingInt(value.getRawString(""));
}

// The fields are laid over the stored profile, so that whatever the node lacks keeps its local
// value.
void importProfileInfo(const Json& info, int profileId) {
    Profile* profiles = Profile::getInstance();
    auto profile = profiles->findProfile(profileId);
    if (!profile || !info.isObject()) return;

    profile->avatar = info.getRawString(profile->avatar, "avatar");
    // Covers both an empty picture in the cloud and one that was already empty here.
    if (profile->avatar.empty()) profile->avatar = defaultAvatar;
    profile->grade_id = info.getInt(profile->grade_id, "grade_id");
    // The cloud marks a profile whose data it holds; the flag's value itself carries nothing.
    if (info["converted"].isBool()) TWDefault::getInstance()->setBoolForKey(Profile::convertedKey(profileId), true);
    profiles->updateProfile(*profile);
    // The event follows the update, so that listeners who read the profile find the new values.
    // Changes to other children are not announced.
    if (profileId == profiles->getCurrentProfileId()) engine::events::emit(Profile::changedEvent);
}

}  // namespace

// For example, "key.display.language.id" becomes "key-display-language-id".
std::string leafOfSetting(std::string_view key) {
    return kqhelper::string::replaceAllString(key, ".", "-");
}

void importSettings(const Json& settings) {
    for (const char* key : key_bool_settings) {
        // No flag means no usable leaf; storing false instead would switch off settings that the
        // cloud does not know.
        if (const auto flag = flagOf(settings[leafOfSetting(key)])) TWDefault::getInstance()->setBoolForKey(key, *flag);
    }
    for (const std::string_view key : key_int_settings) {
        const auto number = numberOf(settings[leafOfSetting(key)]);
        if (!number) continue;
        // The key is a string_view, so this compares the text and not the pointers. The language
        // has its own setter and is not written as a plain integer here.
        if (key == "key.display.language.id") {
            kqhelper::language::setDisplayLangId(*number);
        } else {
            TWDefault::getInstance()->setIntegerForKey(key, *number);
        }
    }
}

void importProfileInfos(const Json& profiles) {
    for (const auto& [name, profile] : profiles.getMembers()) {
        if (const auto profileId = leadingInt(name)) importProfileInfo(profile["profile_info"], *profileId);
    }
}

void importProgress(const Json& profile, int profileId) {
    const Profile* profiles = Profile::getInstance();
    for (const auto& [name, skill] : profile.getMembers("last_learned_skill")) {
        // A device on which the grade was never played uploads 0, which must not wipe what this one knows.
        const auto gradeId = leadingInt(name);
        // The fallback 0 also covers a value that is no integer, so it is passed over just like an
        // uploaded 0.
        if (gradeId && skill.getInt(0) != 0) profiles->updateLastLearnedSkill(profileId, *gradeId, skill.getInt(0));
    }
    std::vector<LessonProgress> lessons;
    for (const auto& [name, lesson] : profile.getMembers("lesson")) {
        const auto lessonId = leadingInt(name);
        if (!lessonId || !lesson.isObject()) continue;
        // A missing count becomes 0, which cannot lower a local one, as the merge keeps the
        // larger.
        lessons.push_back({*lessonId, {lesson.getInt(0, "learned_step"), lesson.getInt(0, "learned_coin")}});
    }
    // The lessons are gathered first and merged in a single call, not one by one.
    profiles->mergeLearnedLessons(profileId, lessons);
}

}  // namespace kq::cloud
