#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/Records.h"
#include "engine/Object.h"

namespace kq {

namespace cloud {
class TreeClient;
}

/// Mirrors the parent's details, the travelling settings, the children and their progress into the account's
/// tree on the server, and brings them back on another device. For the UI thread only, where it also calls back.
///
/// A write returns at once: it waits on disk while the server is away, and goes out in order later. Nothing is
/// written for a user id of 0 or less. Wrap a write's `done` in Owner::guarded when it refers to its caller.
class RealtimeDatabase {
public:
    using ReadCallback = std::function<void(bool success, const std::string& message)>;

    static RealtimeDatabase* getInstance();
    RealtimeDatabase();
    ~RealtimeDatabase();

    /// Sets the address of the tree, ending in "/", and sends what is waiting. Until then writes only queue.
    void connect(const std::string& baseUrl);

    /// Uploads the parent's details, the settings and the current child, and then starts listening.
    void saveData();
    void updateUser(const db::User& user, engine::Callback done = {});
    void updateUserSettings(int userId, engine::Callback done = {});
    /// The settings of the signed-in user: call it after one of those that travel has changed.
    void updateUserSettings();
    /// Uploads the current child with all the progress, and then starts listening. Of each lesson that the tree has,
    /// the larger counts go back; when the tree cannot be read, the lessons are left for the next full upload.
    void updateProfilesData();
    void updateProfileInfo(const db::Profile& profile);
    void updateLessonLearned(int userId, int profileId, int lessonId, int learnedStep, int learnedCoin);
    void updateLastLearnedSkill(int userId, int profileId, int gradeId, int skillId);
    void updateRemindingUpdateInfoPopupSkipNumber(int count);
    /// Whether the user's node can be addressed; it asks nothing of the server.
    bool isUserExist(int userId) const;

    /// From now on, settings that change in the user's tree change on this device.
    void addListener(int userId);
    void removeListener(int userId);

    /// Reads the signed-in user's tree and applies the children's pictures and grades, the settings and the
    /// reminder count. The tree is read, and applied, even when the owner is gone by then.
    void retrieveData(const engine::Owner& owner, ReadCallback done);
    /// Reads one child's progress and keeps, of each count, the larger. Calls back whatever came of it, and at
    /// once when nobody is signed in.
    void loadProfileData(const engine::Owner& owner, int profileId, engine::Callback done);

    /// Hears how often the parent has put off the enter-your-details reminder, when the tree is read.
    std::function<void(int count)> onReminderCount;

private:
    std::unique_ptr<cloud::TreeClient> _tree;
    int _listeningTo = 0;
};

}  // namespace kq
