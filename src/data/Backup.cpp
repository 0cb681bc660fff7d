// The three backup texts: of every child, of one child, and of the user. docs/data.md shows their form.

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/Json.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Device.h"
#include "core/kqhelper/Language.h"
#include "data/LeadingInt.h"
#include "data/Profile.h"
#include "data/User.h"
#include "data/store/ProfileFile.h"

namespace kq {
namespace {

constexpr const char* languageKey = "key.display.language.id";

/// The settings that a user backup carries, and the only ones that restoring it may write.
constexpr std::array<std::string_view, 7> backedUpSettings{
    languageKey,
    "key_default_create_profile",
    "key_default_convert_profile_data",
    Profile::currentIdKey,
    "key.ingame.onboard.speaker",
    "key.ingame.onboard.menu",
    "key_default_ask_notification_permission",
};

/// Writes compact JSON with the members in the order given.
class BackupWriter : private rapidjson::StringBuffer, public rapidjson::Writer<rapidjson::StringBuffer> {
public:
    // The buffer is the first base and is therefore constructed before the writer that is given a
    // reference to it.
    BackupWriter() : Writer(static_cast<rapidjson::StringBuffer&>(*this)) {}

    void member(std::string_view name, const auto& value) {
        Key(name.data(), name.size());
        write(value);
    }

    void child(const db::Profile& profile, std::optional<bool> converted, const SavedProgress& progress) {
        StartObject();
        member("id", profile.profile_id);
        member("grade_id", profile.grade_id);
        member("name", profile.name);
        member("avatar", profile.avatar);
        member("gender", profile.gender);
        member("age", profile.age);
        // The single backup passes no value here, so its text lacks the member altogether.
        if (converted) member("converted", *converted);
        member("profile", progress.values);
        member("lesson", progress.lessons);
        EndObject();
    }

    std::string finish(bool compressed) const {
        const std::string text(GetString(), GetSize());
        try {
            return compressed ? kqhelper::string::compressString(text) : text;
        } catch (const std::runtime_error&) {
            // Empty text stands for failure. It cannot be mistaken for a result, since a finished
            // text holds at least its brackets.
            return {};
        }
    }

private:
    void write(bool flag) { Bool(flag); }
    void write(int number) { Int(number); }
    void write(const std::string& text) { String(text); }
    // A pair becomes an array of two texts, which readProgress takes apart by position.
    void write(const SavedProgress::Values::value_type& value) { write(std::vector{value.first, value.second}); }
    void write(const LessonProgress& lesson) {
        // The order is the format: lesson 12 with step 3 and 40 coins becomes [12,3,40], and
        // readProgress reads the places in the same order.
        write(std::vector{lesson.lesson_id, lesson.status.learned_step, lesson.status.learned_coin});
    }
    template <class Element>
    void write(const std::vector<Element>& elements) {
        StartArray();
        for (const Element& element : elements) write(element);
        EndArray();
    }
};

/// Null when the text is no backup.
Json parseBackup(const std::string& text, bool compressed) {
    try {
        return Json::fromText(compressed ? kqhelper::string::decompressString(text) : text);
    } catch (const std::runtime_error&) {
        return {};
    }
}

db::Profile readChild(const Json& child) {
    return {.profile_id = child.getInt(0, "id"),
            .name = child.getRawString("", "name"),
            .avatar = child.getRawString("", "avatar"),
            .grade_id = child.getInt(0, "grade_id"),
            .gender = child.getInt(0, "gender"),
            .age = child.getInt(0, "age"),
            .description = child.getRawString("", "description")};
}

/// Entries of another shape are passed over.
SavedProgress readProgress(const Json& child) {
    SavedProgress progress;
    for (const Json& entry : child.getArray("profile")) {
        if (!entry[0].isString() || !entry[1].isString()) continue;
        progress.values.emplace_back(entry[0].getRawString(""), entry[1].getRawString(""));
    }
    for (const Json& entry : child.getArray("lesson")) {
        if (!entry[0].isInt() || !entry[1].isInt() || !entry[2].isInt()) continue;
        progress.lessons.push_back({entry[0].getInt(0), {entry[1].getInt(0), entry[2].getInt(0)}});
    }
    return progress;
}

void restoreSetting(const std::string& key, const Json& value) {
    using namespace kqhelper;
    const std::string text = value.getRawString("");
    // An empty text stands for a setting that was never made. Storing it would take the place of the default.
    if (std::ranges::count(backedUpSettings, key) == 0 || (value.isString() && text.empty())) return;

    // Only the language and the current profile use the number; a text without one counts as 0.
    const int number = leadingInt(text).value_or(0);
    // These two go through their own setters, while the other settings are stored as the text they
    // came in.
    if (key == languageKey) {
        // A language that is not given as text falls back to English or Vietnamese, depending on
        // the device.
        const int local = device::isGlobal() ? language::English : language::Vietnamese;
        language::setDisplayLangId(value.isString() ? number : local);
    } else if (key == Profile::currentIdKey) {
        Profile::getInstance()->setCurrentProfileId(number);
    } else if (value.isString()) {
        TWDefault::getInstance()->setStringForKey(key, text);
    }
}

}  // namespace

std::string Profile::getBackupString(bool compressed) {
    BackupWriter backup;
    backup.StartArray();
    for (const db::Profile& profile : getInstance()->getProfiles()) {
        const auto progress = getInstance()->progressOf(profile.profile_id);
        // One child whose progress cannot be had empties the whole backup, so that an incomplete
        // one is not taken for complete. User::getBackupString passes the failure on.
        if (!progress) return {};
        // The flag is not part of the profile but a setting under a key of its own for each child.
        backup.child(profile, TWDefault::getInstance()->getBoolForKey(convertedKey(profile.profile_id), false),
                     *progress);
    }
    backup.EndArray();
    return backup.finish(compressed);
}

std::string Profile::getSingleBackupString(const db::Profile& profile) {
    const auto progress = getInstance()->progressOf(profile.profile_id);
    if (!progress) return "{}";
    BackupWriter backup;
    backup.child(profile, std::nullopt, *progress);
    return backup.finish(false);
}

void Profile::restoreFromBackup(const std::string& text, bool compressed) const {
    for (const Json& child : parseBackup(text, compressed).getArray()) {
        if (!child.isObject()) continue;
        const db::Profile profile = readChild(child);
        // A child without the member, as in a single backup, is marked as not converted.
        TWDefault::getInstance()->setBoolForKey(convertedKey(profile.profile_id), child.getBool(false, "converted"));
        const auto file = fileOf(profile.profile_id);
        // The progress is saved first and the profile stored only if that worked, so a failed save
        // adds no child without its progress. The loop goes on with the next child either way.
        if (file && file->save(readProgress(child), ProfileFile::Merge::KeepLarger)) store(profile);
    }
}

db::Profile Profile::restoreFromSingleBackup(const std::string& text, int profileId) const {
    const Json child = parseBackup(text, false);
    // An empty object is what the writer gives when it has failed.
    if (!child.isObject() || child.count() == 0) return {};
    db::Profile profile = readChild(child);
    // This must come before the file is chosen, since the id decides which child's file receives
    // the progress. With anyId the child keeps the id from the text.
    if (profileId != anyId) profile.profile_id = profileId;
    const auto file = fileOf(profile.profile_id);
    // A default profile tells the caller that one of the steps failed; each step runs only if the
    // one before it succeeded.
    return file && file->save(readProgress(child)) && store(profile) ? profile : db::Profile();
}

std::string User::getBackupString(bool compressed) {
    // The profiles go in as one text value, JSON inside JSON, so they stay uncompressed here and
    // the whole is compressed once at the end. restoreFromBackup matches this by passing false for
    // them.
    const std::string profiles = Profile::getBackupString(false);
    if (profiles.empty()) return {};
    BackupWriter backup;
    backup.StartObject();
    backup.Key("settings");
    backup.StartObject();
    // A setting that was never made is written as an empty text, which restoreSetting passes over.
    for (const auto key : backedUpSettings) backup.member(key, TWDefault::getInstance()->getStringForKey(key, ""));
    backup.EndObject();
    backup.member("profiles", profiles);
    backup.EndObject();
    return backup.finish(compressed);
}

void User::restoreFromBackup(const std::string& text, bool compressed) {
    const Json backup = parseBackup(text, compressed);
    for (const auto& [key, value] : backup.getMembers("settings")) restoreSetting(key, value);
    Profile::getInstance()->restoreFromBackup(backup.getRawString("", "profiles"), false);
}

}  // namespace kq
