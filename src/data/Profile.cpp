/*
 * Keeps the list of children in the main database and each child's values and lessons in a file of
 * that child's own. init recalls the last player's id and the progress still waiting, and
 * switchProfile then opens that child's file as _file. Key lookups and lesson status read _file,
 * while name, picture and grade are looked up by _currentId. Lesson progress goes through
 * storeProgress, which merges it with whatever waits in _unsaved and, on failure, keeps the result
 * there and in the spare file. Played lessons are then passed on to RealtimeDatabase and
 * onProgressSaved.
 */
#include "data/Profile.h"

#include "core/TWDefault.h"
#include "data/Connector.h"
#include "data/DataPaths.h"
#include "data/LeadingInt.h"
#include "data/RealtimeDatabase.h"
#include "data/store/ProfileFile.h"
#include "data/store/SpareFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Shortage.h"
#include "engine/Tasks.h"
#include "engine/Value.h"

using namespace engine;

namespace kq {
namespace {

constexpr const char* maxProfilesKey = "key.default.profile.max.allowed";
// Holds until setMaxProfile has stored another limit.
constexpr int defaultMaxProfiles = 3;

db::Connector& mainDatabase() {
    return *db::Connector::getInstance();
}

/// The newer change over the older: a value by its key, a lesson by its id.
SavedProgress combined(SavedProgress older, const SavedProgress& newer) {
    // Erasing before adding leaves one entry per key. If the newer change names a key twice, the
    // last one wins: a=1 with a=2, a=3 ends as a=3.
    for (const auto& value : newer.values) {
        std::erase_if(older.values, [&](const auto& old) { return old.first == value.first; });
        older.values.push_back(value);
    }
    for (const LessonProgress& lesson : newer.lessons) {
        std::erase_if(older.lessons, [&](const auto& old) { return old.lesson_id == lesson.lesson_id; });
        older.lessons.push_back(lesson);
    }
    // Replaced lessons were moved to the end: 2, 5 with a new 2 stands as 5, 2 here. Sorting
    // restores the ascending order that SavedProgress promises.
    std::ranges::sort(older.lessons, {}, &LessonProgress::lesson_id);
    return older;
}

// Entries are lists read by position: {"values": [["key", "text"]], "lessons": [[12, 3, 1]]} means
// lesson 12, step 3, coin 1. progressFrom reads the same layout, so change the two together.
Value asValue(const SavedProgress& progress) {
    ValueVector values, lessons;
    for (const auto& [key, value] : progress.values) values.emplace_back(ValueVector{key, value});
    for (const auto& [id, status] : progress.lessons) {
        lessons.emplace_back(ValueVector{id, status.learned_step, status.learned_coin});
    }
    return ValueMap{{"values", std::move(values)}, {"lessons", std::move(lessons)}};
}

/// What of the value is a child's change; the rest is left out.
SavedProgress progressFrom(const Value& value) {
    SavedProgress progress;
    // The type is tested first, then the size, then each item, so asVector is called on vectors
    // only and the callers may index up to the size they asked for.
    const auto isList = [](const Value& each, std::size_t size, Value::Type type) {
        return each.getType() == Value::Type::Vector && each.asVector().size() == size &&
               std::ranges::all_of(each.asVector(), [&](const Value& item) { return item.getType() == type; });
    };
    // An empty result tells readUnsaved to skip this child.
    if (value.getType() != Value::Type::Map) return progress;
    if (value.has("values") && value["values"].getType() == Value::Type::Vector) {
        for (const Value& each : value["values"].asVector()) {
            if (isList(each, 2, Value::Type::String))
                progress.values.emplace_back(each.asVector()[0].asString(), each.asVector()[1].asString());
        }
    }
    if (value.has("lessons") && value["lessons"].getType() == Value::Type::Vector) {
        for (const Value& each : value["lessons"].asVector()) {
            // One malformed lesson is dropped whole, and the others in the list are still taken.
            if (!isList(each, 3, Value::Type::Int)) continue;
            const ValueVector& numbers = each.asVector();
            progress.lessons.push_back({numbers[0].asInt(), {numbers[1].asInt(), numbers[2].asInt()}});
        }
    }
    return progress;
}

}  // namespace

Profile* Profile::getInstance() {
    return &shared<Profile>();
}

Profile::Profile() = default;

Profile::~Profile() = default;

void Profile::init() {
    // 1 is also the id that createProfile gives the first child of an empty list.
    _currentId = TWDefault::getInstance()->getIntegerForKey(currentIdKey, 1);
    files::createFolders(paths::profiles());
    // This has to come before the worker below is started, for both use the same spare file.
    readUnsaved();
    // Made while there is room, so that a full disk finds it ready; off the UI thread, for it is synced.
    runOnWorker(
        _owner, [path = paths::unsavedProgress()] { SpareFile(path).reserve(); }, [] {});
}

void Profile::readUnsaved() {
    const auto text = SpareFile(paths::unsavedProgress()).read();
    const auto document = text ? Value::fromJson(*text) : std::nullopt;
    // Only a text that is there but is no JSON map earns a warning; having no text at all is the
    // ordinary case.
    if (text && (!document || document->getType() != Value::Type::Map)) {
        logWarning("The progress that waited to be stored cannot be read, and is left out");
    }
    if (!document || document->getType() != Value::Type::Map) return;
    for (const auto& [id, progress] : document->asMap()) {
        const auto profileId = leadingInt(id);
        // leadingInt also takes "+7", " 7" and "7abc" as 7. Turning the number back into text and
        // comparing lets only "7" pass, so two keys can't end up as the same child.
        if (!profileId || std::to_string(*profileId) != id) {
            logWarning("Progress that waited for a child \"{}\" is left out: that is no child's id", id);
            continue;
        }
        SavedProgress change = progressFrom(progress);
        if (change.values.empty() && change.lessons.empty()) continue;
        _unsaved[*profileId] = std::move(change);
    }
    if (!_unsaved.empty()) logInfo("Progress of {} children waits to be stored", _unsaved.size());
}

void Profile::keepUnsaved() const {
    const std::string path = paths::unsavedProgress();
    // With nothing waiting, no spare file is made just to be empty. One that exists is still
    // overwritten, or the next start would read back progress that has been stored since.
    if (_unsaved.empty() && !files::exists(path)) return;
    ValueMap children;
    for (const auto& [id, progress] : _unsaved) children.emplace(std::to_string(id), asValue(progress));
    const SpareFile spare(path);
    if (!spare.put(_unsaved.empty() ? std::string() : Value(std::move(children)).toJson())) {
        logWarning("The progress that waits to be stored is kept only until the app is closed");
    }
}

bool Profile::storeProgress(int profileId, SavedProgress change) const {
    const auto waiting = _unsaved.find(profileId);
    // What waited goes underneath, so a later retry can't put an older count over a newer one.
    // With an empty change, as saveUnsaved and switchProfile pass, this is purely a retry.
    if (waiting != _unsaved.end()) change = combined(waiting->second, change);
    const auto file = fileOf(profileId);
    if (file && file->save(change)) {
        // The entry leaves memory and the spare file only after the save has succeeded. If the app
        // ends in between, the next start finds the change again and stores the same values once
        // more.
        if (waiting != _unsaved.end()) {
            _unsaved.erase(profileId);
            logInfo("The progress of child {} that waited is stored", profileId);
            keepUnsaved();
        }
        if (_unsaved.empty()) _roomNeeded = 0;
        return true;
    }
    // The shortage may concern some other file. One outside the profiles folder is reported back
    // for others to handle, and _roomNeeded then stays 0.
    const auto shortage = files::takeShortage();
    const bool isOurs = shortage && shortage->path.starts_with(paths::profiles());
    if (shortage && !isOurs) files::reportShortage(*shortage);
    _roomNeeded = isOurs ? shortage->neededBytes : 0;
    logError("The progress of child {} is not stored{}; it is kept to be tried again", profileId,
             isOurs ? ": the disk is full" : "");
    // Replacing the entry loses nothing, because the change already contains what waited.
    _unsaved[profileId] = std::move(change);
    keepUnsaved();
    return false;
}

bool Profile::saveUnsaved() const {
    // The ids are copied because storeProgress erases from _unsaved, which would invalidate an
    // iterator over it. One child's failure does not stop the tries for the others.
    std::vector<int> children;
    for (const auto& [id, progress] : _unsaved) children.push_back(id);
    for (const int id : children) storeProgress(id, {});
    return _unsaved.empty();
}

bool Profile::isUnsaved(int lessonId) const {
    const auto waiting = _unsaved.find(_currentId);
    // Goes by _currentId rather than by the open file, and looks at lessons only: a child with
    // nothing but values waiting gives false.
    return waiting != _unsaved.end() &&
           std::ranges::count(waiting->second.lessons, lessonId, &LessonProgress::lesson_id) > 0;
}

std::shared_ptr<ProfileFile> Profile::fileOf(int profileId) const {
    // The current child's open file is shared. For another child a file is opened for this use,
    // and it goes when the last caller lets go of the pointer.
    if (_file && _file->profileId() == profileId) return _file;
    try {
        return std::make_shared<ProfileFile>(profileId);
    } catch (const std::runtime_error& error) {
        logError("{}", error.what());
        return nullptr;
    }
}

std::optional<SavedProgress> Profile::progressOf(int profileId) const {
    // fileOf makes a missing file, so the check comes first: merely asking must not create one.
    const auto file = files::exists(paths::profileDatabase(profileId)) ? fileOf(profileId) : nullptr;
    return file ? file->progress() : std::nullopt;
}

bool Profile::store(const db::Profile& profile) const {
    const auto file = fileOf(profile.profile_id);
    // The child's file is written first, and a failure there stops the chain, so a child is not
    // listed without its fields having been saved.
    return file && file->save({.values = ProfileFile::fieldsOf(profile)}) && mainDatabase().addProfiles({profile});
}

std::vector<db::Profile> Profile::getProfiles() const {
    return mainDatabase().getProfiles();
}

int Profile::getTotalProfile() const {
    return static_cast<int>(getProfiles().size());
}

bool Profile::isReachedMaxProfile() const {
    // At least, not equal: after the limit is lowered to 3, four children still count as reached.
    return getTotalProfile() >= TWDefault::getInstance()->getIntegerForKey(maxProfilesKey, defaultMaxProfiles);
}

void Profile::setMaxProfile(int maximum) {
    TWDefault::getInstance()->setIntegerForKey(maxProfilesKey, maximum);
}

std::optional<db::Profile> Profile::findProfile(int profileId) const {
    db::Profile profile = mainDatabase().getProfileById(profileId);
    // A record whose id is not above 0 stands for no match.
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
        // The list ascends by id, so its last child has the largest. Ids 1, 2, 5 give 6, and gaps
        // are not filled.
        const int largest = profiles.empty() ? 0 : profiles.back().profile_id;
        // Adding 1 to the largest int would overflow, so creation fails instead.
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
    // The open file can belong to a child who is no longer current, since setCurrentProfileId
    // changes the id alone. It is let go before its database is deleted.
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
    // Opened before anything is changed, so that a failure leaves the current id and its setting
    // as they were.
    auto file = fileOf(profileId);
    if (!file) return;
    _file = std::move(file);
    setCurrentProfileId(profileId);
    // The child's file is open now, so what waited is tried at once; if that fails it goes on
    // waiting.
    if (_unsaved.contains(profileId)) storeProgress(profileId, {});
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
    // The whole record is fetched because store writes all of its fields, not the grade alone.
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
    // Does nothing while no file is open. This bypasses storeProgress, so a value that fails to be
    // written is not put among those that wait.
    if (_file) _file->save({.values = {{key, value}}});
}

int Profile::getIntegerForKey(const std::string& key, int fallback) const {
    // Stored text "12 steps" reads as 12, while "abc" or a number too big for an int gives the
    // fallback.
    return leadingInt(getStringForKey(key, "")).value_or(fallback);
}

std::string Profile::getStringForKey(const std::string& key, const std::string& fallback) const {
    return _file ? _file->value(key).value_or(fallback) : fallback;
}

bool Profile::updateLearnedLesson(const db::Lesson& lesson, int learnedStep, int learnedCoin,
                                  const SavedProgress::Values& values) const {
    if (!_file) {
        logInfo("Progress in lesson {} is not saved: no child is playing", lesson.lesson_id);
        return false;
    }

    // The lesson names only its skill, and the grade comes from the skill's record. For an unknown
    // skill the lesson is still saved and sent, without a last skill.
    const auto skills = mainDatabase().getSkills();
    const auto skill = std::ranges::find(skills, lesson.skill_id, &db::Skill::skill_id);
    SavedProgress change{.values = values, .lessons = {{lesson.lesson_id, {learnedStep, learnedCoin}}}};
    if (skill != skills.end()) {
        change.values.emplace_back(ProfileFile::lastSkillKey(skill->grade_id), std::to_string(skill->skill_id));
    }
    // The id is the open file's, not _currentId, so the progress goes to the child whose file was
    // opened by switchProfile.
    const bool saved = storeProgress(_file->profileId(), std::move(change));

    const db::User user = mainDatabase().getUser();
    const int profileId = _file->profileId();
    RealtimeDatabase* mirror = RealtimeDatabase::getInstance();
    if (skill != skills.end())
        mirror->updateLastLearnedSkill(user.user_id, profileId, skill->grade_id, skill->skill_id);
    mirror->updateLessonLearned(user.user_id, profileId, lesson.lesson_id, learnedStep, learnedCoin);
    // Called even when saved is false, as the mirror has been given the progress by then.
    if (onProgressSaved) onProgressSaved(user);
    return saved;
}

void Profile::updateLearnedLesson(int profileId, const std::vector<LessonProgress>& lessons) const {
    // Returning early keeps fileOf from making a file when there is nothing to write.
    if (lessons.empty()) return;
    if (const auto file = fileOf(profileId)) file->save({.lessons = lessons});
}

void Profile::mergeLearnedLessons(int profileId, const std::vector<LessonProgress>& lessons) const {
    if (lessons.empty()) return;
    // Each count is compared by itself: stored step 5, coin 1 with given step 3, coin 2 becomes
    // step 5, coin 2.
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
