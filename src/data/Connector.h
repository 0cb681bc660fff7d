#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Records.h"

namespace kq::db {

class Database;

/// The main database, "db.sqlite": the curriculum, the user, the list of children, the notifications and the
/// download sizes. For the UI thread only.
///
/// No operation throws. A write is all or nothing, and one that fails is logged; a read that fails, or finds
/// nothing, gives an empty list or a default record. The `add` operations replace the rows that have the same key.
class Connector {
public:
    /// Opens the file on first use, and throws std::runtime_error when it cannot. A damaged file is set aside.
    static Connector* getInstance();
    Connector();
    ~Connector();

    /// Deletes the file with all that it holds, and goes on with an empty one.
    void deleteDatabase();

    /// One REPLACE statement with a group of parameters for each row.
    static std::string buildReplaceQuery(const std::string& table, Columns columns, size_t rows);

    // The curriculum. Screens read it through kq::Curriculum.

    void addGrades(const std::vector<Grade>& grades);
    void addSkills(const std::vector<Skill>& skills);
    void addLessons(const std::vector<Lesson>& lessons);
    /// Also deletes the games' archives, so that they are downloaded afresh.
    void addGames(const std::vector<Game>& games);
    void addActivities(const std::vector<Activity>& activities);
    /// Deletes the activity rows of one lesson; their archives stay.
    void removeActivitiesOfLesson(int lessonId);
    /// Stores the flags in the settings and with the lesson, and reloads the curriculum.
    void updateLessonRandomInfo(int lessonId, const std::vector<bool>& flags);
    /// Deletes the lessons, their activities and the activities' archives.
    void removeLessons(const std::vector<int>& lessonIds);
    /// What a server's list of the curriculum changes.
    struct Catalogue {
        std::vector<Grade> grades;
        std::vector<Skill> skills;
        std::vector<Game> games;
        /// The games are listed at the version that the app holds, so their downloads stay.
        bool keepGameArchives = false;
        std::vector<int> removedLessons;
        std::vector<Lesson> lessons;
    };
    /// addGrades, addSkills, addGames, removeLessons and addLessons as one write, so that a failure leaves the
    /// curriculum as it was. Tells whether it was stored; only then do archives go.
    bool updateCatalogue(const Catalogue& catalogue);

    /// Only those that the app offers.
    std::vector<Grade> getGrades() const;
    /// By ascending weight.
    std::vector<Skill> getSkills() const;
    std::vector<Lesson> getLessons() const;
    std::vector<Game> getGames() const;
    /// In no particular order.
    std::vector<Activity> getActivitiesOfLesson(int lessonId) const;
    /// Finds only activities of lesson 0: intros and worksheets.
    Activity getActivityById(int activityId) const;
    Activity getIntroOfActivity(const Activity& activity) const;

    // The user.

    /// Replaces the stored user by one with only this id and token. The token is stored sealed.
    void saveIndentity(const std::string& userId, const std::string& accessToken);
    std::string getAccessToken() const;
    /// Does nothing unless its id is the stored user's.
    void updateUser(const User& user);
    /// The same with the id written as a whole number.
    void updateUser(const std::string& userId, const std::string& name, const std::string& email,
                    const std::string& phone, const std::string& address, const std::string& configItem,
                    const std::string& userName);
    User getUser() const;
    /// Signs out: forgets the user, the list of children and the notifications.
    void removeUser();

    // The list of children. Screens go through kq::Profile, which keeps each child's own file in step.

    /// Tells whether they were stored.
    bool addProfiles(const std::vector<Profile>& profiles);
    /// Those with an id above 0, by ascending id.
    std::vector<Profile> getProfiles() const;
    Profile getProfileById(int profileId) const;
    void removeProfile(int profileId);

    // Notifications.

    /// Replaces all of them. The read marks stay.
    void addNotifications(const std::vector<Notification>& notifications);
    /// The twenty newest, newest first.
    std::vector<Notification> getNotifications() const;
    std::vector<int> getNotificationsRead() const;
    void setNotificationRead(int notificationId);

    // Download sizes.

    /// Pairs of an archive's address and its size.
    void addFileSize(const std::vector<std::pair<std::string, int>>& sizes);
    /// The stored size divided by 1000, or 0.
    float getFileSize(const std::string& url) const;
    /// The stored size, in kilobytes of 1000 bytes as the lists give it, or 0.
    int getFileKilobytes(const std::string& url) const;

private:
    void open();
    /// Rebuilds a user table that lacks a column, keeping the token.
    void resetDatabaseIfColumnsChanged(const std::string& userId);

    std::unique_ptr<Database> _database;
};

}  // namespace kq::db
