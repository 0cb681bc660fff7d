#include "data/Profile.h"

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "data/DataPaths.h"
#include "data/LeadingInt.h"
#include "data/RealtimeDatabase.h"
#include "data/store/ProfileFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"

using namespace engine;

namespace kq {
namespace {

constexpr const char* maxProfilesKey = "key.default.profile.max.allowed";
constexpr int defaultMaxProfiles = 3;

db::Connector& mainDatabase() {
    return *db::Connector::getInstance();
}

}  // namespace

Profile* Profile::getInstance() {
    return &shared<Profile>();
}

Profile::Profile() = default;

Profile::~Profile() = default;

void Profile::init() {
    _currentId = TWDefault::getInstance()->getIntegerForKey(currentIdKey, 1);
    files::createFolders(paths::profiles());
}

std::shared_ptr<ProfileFile> Profile::fileOf(int profileId) const {
    if (_file && _file->profileId() == profileId) return _file;
    try {
        return std::make_shared<ProfileFile>(profileId);
    } catch (const std::runtime_error& error) {
        logError("{}", error.what());
        return nullptr;
    }
}

std::optional<SavedProgress> Profile::progressOf(int profileId) const {
    const auto file = files::exists(paths::profileDatabase(profileId)) ? fileOf(profileId) : nullptr;
    return file ? file->progress() : std::nullopt;
}

bool Profile::store(const db::Profile& profile) const {
    const auto file = fileOf(profile.profile_id);
    return file && file->save({.values = ProfileFile::fieldsOf(profile)}) && mainDatabase().addProfiles({profile});
}

std::vector<db::Profile> Profile::getProfiles() const {
    return mainDatabase().getProfiles();
}

int Profile::getTotalProfile() const {
    return static_cast<int>(getProfiles().size());
}

bool Profile::isReachedMaxProfile() const {
    return getTotalProfile() >= TWDefault::getInstance()->getIntegerForKey(maxProfilesKey, defaultMaxProfiles);
}

void Profile::setMaxProfile(int maximum) {
    TWDefault::getInstance()->setIntegerForKey(maxProfilesKey, maximum);
}

std::optional<db::Profile> Profile::findProfile(int profileId) const {
    db::Profile profile = mainDatabase().getProfileById(profileId);
    return profile.profile_id > 0 ? std::optional(std::move(profile)) : std::nullopt;
}

db::Profile Profile::getProfileById(int profileId) const {
    if (const auto profile = findProfile(profileId)) return *profile;
    throw std::out_of_range("Profile not found");
}

bool Profile::checkDuplicatedName(const std::string& name) {
    return std::ranges::count(mainDatabase().getProfiles(), name, &db::Profile::name) > 0;
}

int Profile::createProfile(const std::string& name, int gender, int age, const std::string& avatar, int gradeId,
                           int profileId) const {
    if (profileId == anyId) {
        const auto profiles = getProfiles();
        const int largest = profiles.empty() ? 0 : profiles.back().profile_id;
        if (largest == std::numeric_limits<int>::max()) return -1;
        profileId = largest + 1;
    }
    return store({profileId, name, avatar, gradeId, gender, age}) ? profileId : -1;
}

void Profile::updateProfile(const db::Profile& profile) const {
    store(profile);
}

void Profile::updateProfile(int profileId, const std::string& name, int gender, int age, const std::string& avatar,
                            int gradeId) {
    getInstance()->store({profileId, name, avatar, gradeId, gender, age});
}

bool Profile::removeProfile(int profileId) {
    if (profileId == _currentId) return false;
    if (_file && _file->profileId() == profileId) closeDatabase();
    mainDatabase().removeProfile(profileId);
    db::Database::remove(paths::profileDatabase(profileId));
    return true;
}

std::string Profile::convertedKey(int profileId) {
    return fmt::format("key.profile.converted_{}", profileId);
}

void Profile::switchProfile(int profileId) {
    // An open file that has been deleted would still take writes, and lose them.
    if (_file && !files::exists(paths::profileDatabase(_file->profileId()))) closeDatabase();
    auto file = fileOf(profileId);
    if (!file) return;
    _file = std::move(file);
    setCurrentProfileId(profileId);
}

void Profile::setCurrentProfileId(int profileId) {
    _currentId = profileId;
    TWDefault::getInstance()->setIntegerForKey(currentIdKey, profileId);
}

void Profile::closeDatabase() {
    _file.reset();
}

std::string Profile::getProfileName() const {
    return mainDatabase().getProfileById(_currentId).name;
}

std::string Profile::getAvatarPath() const {
    return mainDatabase().getProfileById(_currentId).avatar;
}

int Profile::getProfileGradeId() const {
    return mainDatabase().getProfileById(_currentId).grade_id;
}

void Profile::setProfileGradeId(int gradeId) const {
    auto profile = findProfile(_currentId);
    if (!profile) return;
    profile->grade_id = gradeId;
    store(*profile);
    RealtimeDatabase::getInstance()->updateProfileInfo(*profile);
}

void Profile::setValueForKey(const std::string& key, int value) const {
    setValueForKey(key, std::to_string(value));
}

void Profile::setValueForKey(const std::string& key, const std::string& value) const {
    if (_file) _file->save({.values = {{key, value}}});
}

int Profile::getIntegerForKey(const std::string& key, int fallback) const {
    return leadingInt(getStringForKey(key, "")).value_or(fallback);
}

std::string Profile::getStringForKey(const std::string& key, const std::string& fallback) const {
    return _file ? _file->value(key).value_or(fallback) : fallback;
}

bool Profile::updateLearnedLesson(const db::Lesson& lesson, int learnedStep, int learnedCoin) const {
    if (!_file) {
        logInfo("Progress in lesson {} is not saved: no child is playing", lesson.lesson_id);
        return false;
    }

    const auto skills = mainDatabase().getSkills();
    const auto skill = std::ranges::find(skills, lesson.skill_id, &db::Skill::skill_id);
    SavedProgress change{.lessons = {{lesson.lesson_id, {learnedStep, learnedCoin}}}};
    if (skill != skills.end()) {
        change.values.emplace_back(ProfileFile::lastSkillKey(skill->grade_id), std::to_string(skill->skill_id));
    }
    const bool saved = _file->save(change);

    const db::User user = mainDatabase().getUser();
    const int profileId = _file->profileId();
    RealtimeDatabase* mirror = RealtimeDatabase::getInstance();
    if (skill != skills.end())
        mirror->updateLastLearnedSkill(user.user_id, profileId, skill->grade_id, skill->skill_id);
    mirror->updateLessonLearned(user.user_id, profileId, lesson.lesson_id, learnedStep, learnedCoin);
    if (onProgressSaved) onProgressSaved(user);
    return saved;
}

void Profile::updateLearnedLesson(int profileId, const std::vector<LessonProgress>& lessons) const {
    if (lessons.empty()) return;
    if (const auto file = fileOf(profileId)) file->save({.lessons = lessons});
}

void Profile::mergeLearnedLessons(int profileId, const std::vector<LessonProgress>& lessons) const {
    if (lessons.empty()) return;
    if (const auto file = fileOf(profileId)) file->save({.lessons = lessons}, ProfileFile::Merge::KeepLarger);
}

LessonStatus Profile::getStatusOfLesson(int lessonId) const {
    return _file ? _file->status(lessonId) : LessonStatus();
}

void Profile::updateLastLearnedSkill(int profileId, int gradeId, int skillId) const {
    if (const auto file = fileOf(profileId)) {
        file->save({.values = {{ProfileFile::lastSkillKey(gradeId), std::to_string(skillId)}}});
    }
}

int Profile::getLastLearnedSkillId(int gradeId) const {
    return getIntegerForKey(ProfileFile::lastSkillKey(gradeId), 0);
}

}  // namespace kq
