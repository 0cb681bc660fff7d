#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/Records.h"
#include "engine/Object.h"

namespace kq {

class ProfileFile;

/// How far a child has come in a lesson.
struct LessonStatus {
    /// The activities done, which is also where the lesson resumes.
    int learned_step = 0;
    /// The parts done, 0 to 3.
    int learned_coin = 0;

    bool operator==(const LessonStatus&) const = default;
};

struct LessonProgress {
    int lesson_id = 0;
    LessonStatus status;

    bool operator==(const LessonProgress&) const = default;
};

/// What a child's file holds: texts by key, and lessons by ascending id.
struct SavedProgress {
    using Values = std::vector<std::pair<std::string, std::string>>;

    Values values;
    std::vector<LessonProgress> lessons;
};

/// The children: their list, which of them is playing, and each one's saved progress. For the UI thread only.
/// What is saved is on disk when the call returns. Only getProfileById throws; a write that fails is logged.
/// Progress that cannot be stored is kept, in memory and in a spare file that was made while there was room, and is
/// tried again with the next save, at saveUnsaved, and when its child is next switched to, as at the next start.
class Profile {
public:
    /// As a profile id: take the next free one, or the one in the backup.
    static constexpr int anyId = -1;
    /// The named event that is raised when the current child's name, picture or grade has changed.
    static constexpr const char* changedEvent = "event.change.profile";
    /// The setting that remembers who played last.
    static constexpr const char* currentIdKey = "key.current.profile.id";

    static Profile* getInstance();
    Profile();
    ~Profile();

    /// Recalls who played last. Opens no file: switchProfile does.
    void init();

    // The list.

    /// By ascending id.
    std::vector<db::Profile> getProfiles() const;
    int getTotalProfile() const;
    bool isReachedMaxProfile() const;
    void setMaxProfile(int maximum);
    std::optional<db::Profile> findProfile(int profileId) const;
    /// Throws std::out_of_range when there is none.
    db::Profile getProfileById(int profileId) const;
    static bool checkDuplicatedName(const std::string& name);

    /// Gives the child's id, or -1 on failure. A child who has that id already keeps the progress.
    int createProfile(const std::string& name, int gender, int age, const std::string& avatar, int gradeId,
                      int profileId = anyId) const;
    void updateProfile(const db::Profile& profile) const;
    static void updateProfile(int profileId, const std::string& name, int gender, int age, const std::string& avatar,
                              int gradeId);
    /// Deletes the child and the progress. Refuses the current child.
    bool removeProfile(int profileId);

    /// The setting that tells whether the account server knows this child.
    static std::string convertedKey(int profileId);

    // The current child.

    /// Makes the child current and opens the child's file. When it cannot be opened nothing changes.
    void switchProfile(int profileId);
    /// Changes the id alone: the open file stays the one of the last switchProfile.
    void setCurrentProfileId(int profileId);
    /// 0 before init.
    int getCurrentProfileId() const { return _currentId; }
    /// Call it before the children's files are deleted. Until the next switch, reads give their defaults.
    void closeDatabase();

    std::string getProfileName() const;
    std::string getAvatarPath() const;
    int getProfileGradeId() const;
    /// Screens change the grade through Curriculum::setCurrentGradeId, which calls this.
    void setProfileGradeId(int gradeId) const;

    void setValueForKey(const std::string& key, int value) const;
    void setValueForKey(const std::string& key, const std::string& value) const;
    int getIntegerForKey(const std::string& key, int fallback) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback) const;

    // Progress.

    /// Saves the current child's place in the lesson, also when it is further back than before, with the values,
    /// and sends it on. False when it could not be stored here: it is kept to be tried again, and sent on all the same.
    bool updateLearnedLesson(const db::Lesson& lesson, int learnedStep, int learnedCoin,
                             const SavedProgress::Values& values = {}) const;
    /// Whether the current child's progress in the lesson waits to be stored.
    bool isUnsaved(int lessonId) const;
    bool hasUnsavedProgress() const { return !_unsaved.empty(); }
    /// The room that the last save that failed did not find, in bytes; 0 when it failed for another reason.
    std::int64_t roomNeeded() const { return _roomNeeded; }
    /// Tries to store the progress that waits. True when none waits any longer.
    bool saveUnsaved() const;
    /// Overwrites those lessons of any child, and sends nothing on.
    void updateLearnedLesson(int profileId, const std::vector<LessonProgress>& lessons) const;
    /// As that, but each count keeps the larger of its stored and its given value.
    void mergeLearnedLessons(int profileId, const std::vector<LessonProgress>& lessons) const;
    LessonStatus getStatusOfLesson(int lessonId) const;
    void updateLastLearnedSkill(int profileId, int gradeId, int skillId) const;
    /// 0 when the current child has played nothing in that grade.
    int getLastLearnedSkillId(int gradeId) const;
    /// All that any child's file holds besides the child's own fields. Nothing when there is no file.
    std::optional<SavedProgress> progressOf(int profileId) const;

    /// Called after the current child's progress was saved, so that the account server can be told.
    std::function<void(const db::User&)> onProgressSaved;

    // Backups, as JSON.

    /// Every child with the progress; empty on failure.
    static std::string getBackupString(bool compressed);
    /// One child; "{}" on failure.
    static std::string getSingleBackupString(const db::Profile& profile);
    /// Adds the backup's children to those here. Of two counts of progress the larger is kept.
    void restoreFromBackup(const std::string& text, bool compressed) const;
    /// Stores the child under that id, overwriting progress. The record's id is 0 when nothing was stored.
    db::Profile restoreFromSingleBackup(const std::string& text, int profileId) const;

private:
    /// The child's file, made when missing; null when it cannot be opened.
    std::shared_ptr<ProfileFile> fileOf(int profileId) const;
    bool store(const db::Profile& profile) const;
    /// Stores the child's change together with what waited, or keeps them both waiting.
    bool storeProgress(int profileId, SavedProgress change) const;
    /// Writes what waits into the spare file, which is made when there is none.
    void keepUnsaved() const;
    void readUnsaved();

    std::shared_ptr<ProfileFile> _file;
    int _currentId = 0;
    /// By child.
    mutable std::map<int, SavedProgress> _unsaved;
    mutable std::int64_t _roomNeeded = 0;
    engine::Owner _owner;
};

}  // namespace kq
