/*
 * Writes records through the database connector, reads them back through its getters or through
 * the classes built on it, and compares the two. The data lies in a real SQLite file in the
 * fixture's temporary folder, so a restart in the middle of a test forces the answers to come from
 * disk. Some tests go around the connector and change that file, the key beside it or the archives
 * folder, to see how the connector copes with a failing insert, an older table layout or plain
 * damage. The last test needs neither engine nor file, as it only looks at the text of a query.
 */
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>

#include <fstream>

#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "data/RunActivity.h"
#include "data/User.h"
#include "engine/Files.h"
#include "tests/data/DataFixture.h"

using namespace engine;
using namespace kq::db;
using testing::ElementsAre;
using testing::Field;

namespace {

class ConnectorTest : public DataFixture {
protected:
    // The path is joined without a separator, so the folder's path has to end in one.
    std::string mainPath() const { return folder->path() + "db.sqlite"; }

    /// Changes the file behind the connector's back.
    void tamper(const char* sql) {
        // The connection is a temporary that closes at the end of the statement, so it holds no
        // lock when the connector makes its next call. exec() takes several statements in one
        // text, which the test of the older file relies on.
        SQLite::Database(mainPath(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE).exec(sql);
    }

    // The same count gives equal lists, so a test can call this again for the expected value.
    // Weights fall as ids rise: lesson 1 has -1 and lesson 3 has -3, which makes the order by
    // weight the reverse of the order by id.
    static std::vector<Lesson> lessons(int count) {
        std::vector<Lesson> all;
        for (int id = 1; id <= count; ++id) {
            // The name holds a quote, a bracket and an SQL comment mark, which would break any
            // statement that had the value pasted into its text, and a letter outside ASCII.
            all.push_back({.lesson_id = id,
                           .skill_id = 7,
                           .lang_id = 1,
                           .weight = -id,
                           .name = fmt::format("Bài {}'); --", id),
                           .size = 2.5,
                           .random_info = {true, false, true}});
        }
        return all;
    }
};

TEST_F(ConnectorTest, EveryRecordComesBackWholeAfterARestart) {
    // Id 5 is expected ahead of id 4 although it is added last, so the order read back can follow
    // neither the ids nor the insertion.
    const Skill first{5, kindergarten, 1, 2, "Count"}, second{4, gradeOne, 4, 3, "Add"};
    const Game game{305, "Race", "race.zip", "race.png"};
    const Activity activity{1, "apples", 305, 7, 2, 3, 1, "http://host/a.zip", 9, 1};
    const kq::db::Profile child{3, "An", "a.png", preK, 2, 4};
    database().addSkills({second, first});
    database().addLessons(lessons(120));
    database().addGames({game});
    database().addActivities({activity});
    // A profile with id 0 counts as no child: only the other one is expected back.
    database().addProfiles({child, {.profile_id = 0}});
    database().addFileSize({{"a.zip", 2500}});
    restart();

    EXPECT_THAT(database().getSkills(), ElementsAre(first, second));
    EXPECT_EQ(database().getLessons(), lessons(120));
    EXPECT_THAT(database().getGames(), ElementsAre(game));
    EXPECT_THAT(database().getActivitiesOfLesson(7), ElementsAre(activity));
    EXPECT_THAT(database().getProfiles(), ElementsAre(child));
    // The size goes in as 2500 and comes out divided by a thousand. A name that was not stored
    // gives 0 instead of an error.
    EXPECT_EQ(database().getFileSize("a.zip"), 2.5f);
    EXPECT_EQ(database().getFileSize("b.zip"), 0);
}

TEST_F(ConnectorTest, AWriteThatFailsLateLeavesWhatWasThere) {
    database().addNotifications({{.notification_id = 1000}});
    // ABORT takes back only the statement that hit it. Rows written by earlier statements of the
    // same call would stay unless the whole call is one transaction, and the check below would
    // then find them beside notification 1000.
    tamper(
        "CREATE TRIGGER full BEFORE INSERT ON tbl_notification WHEN new.notification_id = 55"
        " BEGIN SELECT raise(ABORT, 'disk full'); END");
    std::vector<Notification> fresh;
    for (int id = 1; id <= 60; ++id) fresh.push_back({.notification_id = id, .date = id});
    database().addNotifications(fresh);
    EXPECT_THAT(database().getNotifications(), ElementsAre(Field(&Notification::notification_id, 1000)));

    tamper("DROP TRIGGER full");
    // Notification 59 is not stored at this point, since the batch with it failed. The mark
    // therefore has to be kept apart from the notifications and must still apply when 59 arrives.
    database().setNotificationRead(59);
    database().addNotifications(fresh);
    const auto shown = database().getNotifications();
    // Of the 60 stored, 20 come back with the latest first, so index 0 is notification 60 and
    // index 1 is 59, the one marked as read.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[0], (Notification{.notification_id = 60, .date = 60}));
    EXPECT_TRUE(shown[1].read);
}

TEST_F(ConnectorTest, RemovingLessonsDeletesTheirArchivesAndNothingElse) {
    files::createFolders(kq::paths::archives());
    for (const char* name : {"gone.zip", "kept.zip", "game_3.zip"}) files::write(kq::paths::archives() + name, "zip");
    database().addLessons(lessons(2));
    int order = 0;
    // All four rows share activity id 1 and differ in order_by. The first address names gone.zip
    // once its query is cut off. The others yield "..", or no file name at all, and a deletion
    // that joined those to the folder's path would aim at the archives folder itself or at its
    // parent.
    for (const char* url : {"http://host/gone.zip?v=2", "http://host/..", "http://host/", ""}) {
        database().addActivities({{.activity_id = 1, .lesson_id = 1, .order_by = ++order, .url = url}});
    }
    // Lesson id 0 marks an activity that belongs to no lesson.
    database().addActivities({{.activity_id = 9, .lesson_id = 0, .url = "kept.zip"}});

    // The 0 in the list must not be taken for a lesson, or activity 9 and its archive would go
    // too.
    database().removeLessons({1, 0});
    // No activity names game_3.zip. It is storing game 3 that makes this archive disappear.
    database().addGames({{.game_id = 3}});

    EXPECT_THAT(files::list(kq::paths::archives()), ElementsAre(kq::paths::archives() + "kept.zip"));
    EXPECT_THAT(database().getLessons(), ElementsAre(Field(&Lesson::lesson_id, 2)));
    EXPECT_TRUE(database().getActivitiesOfLesson(1).empty());
    EXPECT_EQ(database().getActivityById(9).activity_id, 9);

    // Activities 4 and 9 now name the same archive, which has to outlive activity 4. Unlike
    // removeLessons(), the call below empties the lesson but keeps its record.
    database().addActivities({{.activity_id = 4, .lesson_id = 2, .url = "kept.zip"}});
    database().removeActivitiesOfLesson(2);
    EXPECT_TRUE(database().getActivitiesOfLesson(2).empty());
    EXPECT_THAT(database().getLessons(), ElementsAre(Field(&Lesson::lesson_id, 2)));
    EXPECT_EQ(database().getActivityById(9).activity_id, 9);
    EXPECT_THAT(files::list(kq::paths::archives()), ElementsAre(kq::paths::archives() + "kept.zip"));
}

TEST_F(ConnectorTest, TheTokenIsUnreadableWithoutTheInstallationsKey) {
    database().saveIndentity("42", "very-secret-token");
    settings().setBoolForKey(kq::User::loggedInKey, true);
    restart();
    EXPECT_EQ(database().getAccessToken(), "very-secret-token");
    EXPECT_TRUE(kq::User::getInstance()->isLogin());
    for (const std::string& path : files::list(folder->path())) {
        // The search is for a part of the token, so that a file holding only a piece of it would
        // be noticed as well.
        EXPECT_EQ(files::readIfPresent(path).value_or("").find("very-secret"), std::string::npos) << path;
    }

    using std::filesystem::perms;
    const std::string key = folder->path() + "token.key";
    EXPECT_EQ(std::filesystem::status(key).permissions(), perms::owner_read | perms::owner_write);
    // The setting that says somebody is logged in is still true, so the answer below can turn
    // false only because the token no longer opens with this key. No restart comes between, so a
    // key already read must not be relied on.
    files::write(key, std::string(32, 'x'));
    EXPECT_FALSE(kq::User::getInstance()->isLogin());
}

TEST_F(ConnectorTest, AnOlderFileIsBroughtUpToDate) {
    // These statements have to run before the test first calls database(), because CREATE TABLE
    // fails on a table that exists. The profile table lacks the last two values of a Profile,
    // which are expected as 0, and keeps the grade as text, which is expected as the number 92.
    tamper(
        "CREATE TABLE tbl_user(user_id INTEGER PRIMARY KEY,access_token TEXT,name TEXT,email TEXT,phone TEXT,"
        "address TEXT,config_item TEXT); INSERT INTO tbl_user(user_id,access_token,name) VALUES (42,'plain','Mai');"
        "CREATE TABLE tbl_profile(profile_id INTEGER PRIMARY KEY,name TEXT,avatar TEXT,grade_id TEXT);"
        "INSERT INTO tbl_profile VALUES (1,'An','a.png','92')");
    EXPECT_EQ(database().getProfileById(1), (kq::db::Profile{1, "An", "a.png", 92, 0, 0}));
    EXPECT_EQ(database().getUser().name, "Mai");

    const User edited{42, "Mai Le", "m@x.example", "01", "Hue", "{}", "mai"};
    database().updateUser(edited);
    // User 42 is the one stored, so details for 43 are dropped instead of replacing them or adding
    // a second row.
    database().updateUser({.user_id = 43, .name = "somebody else"});
    EXPECT_EQ(database().getUser(), edited);
    // The token was written unencrypted by the older layout. It has to be readable still, and
    // updating the details must leave it alone.
    EXPECT_EQ(database().getAccessToken(), "plain");
}

TEST_F(ConnectorTest, TheUsersDetailsMayComeAsTextsAndOnlyTheStoredUsersAreWritten) {
    database().saveIndentity("42", "token");
    kq::User& user = *kq::User::getInstance();
    // A lenient conversion to a number would read 42 out of "42x" and " 42", so the whole text has
    // to match the stored id.
    for (const char* other : {"43", "42x", " 42", ""}) {
        database().updateUser(other, "Nobody", "", "", "", "", "");
        user.updateUser(other, "Nobody", "", "", "", "");
    }
    EXPECT_EQ(database().getUser(), (User{.user_id = 42}));

    database().updateUser("42", "Mai", "m@x.example", "01", "Hue", "{}", "mai");
    EXPECT_EQ(database().getUser(), (User{42, "Mai", "m@x.example", "01", "Hue", "{}", "mai"}));
    // This variant takes no settings text. It stores the app's own backup text in that place, as
    // the next check shows.
    user.updateUser("42", "Mai Le", "m@x.example", "01", "Hue", "mai");
    EXPECT_EQ(database().getUser(),
              (User{42, "Mai Le", "m@x.example", "01", "Hue", kq::User::getBackupString(false), "mai"}));
    EXPECT_EQ(database().getAccessToken(), "token");

    database().addProfiles({{.profile_id = 1}});
    user.removeUser();
    EXPECT_EQ(database().getUser(), User{});
    EXPECT_TRUE(database().getProfiles().empty());
}

TEST_F(ConnectorTest, SigningOutForgetsTheFamilyEvenWhenNobodyHadSignedIn) {
    database().addProfiles({{.profile_id = 1}});
    database().addNotifications({{.notification_id = 1}});
    database().setNotificationRead(1);
    database().addLessons(lessons(1));
    // saveIndentity() was not called, so there is no user row to delete, and the clearing must not
    // depend on finding one. Lessons belong to the app and not to the family, so they stay.
    database().removeUser();
    EXPECT_TRUE(database().getProfiles().empty());
    EXPECT_TRUE(database().getNotifications().empty());
    EXPECT_TRUE(database().getNotificationsRead().empty());
    EXPECT_EQ(database().getLessons().size(), 1u);
}

TEST_F(ConnectorTest, ADamagedFileIsSetAsideAndTheAppGoesOn) {
    // From 0 on, even SQLite's file header is gone. From 8192 on, the header and the first pages
    // are intact, so the file looks valid until a later page is read.
    for (const size_t damageFrom : {0, 8192}) {
        database().addLessons(lessons(500));
        // The engine has to let go of the file first, or it could still write to it after the
        // damage.
        driver.reset();
        // The text starts out as nothing but 'x', and the read then puts the intact beginning back
        // over it.
        std::string bytes(std::filesystem::file_size(mainPath()), 'x');
        std::ifstream(mainPath()).read(bytes.data(), damageFrom);
        std::ofstream(mainPath()) << bytes;
        start();

        database().addLessons(lessons(1));
        EXPECT_EQ(database().getLessons().size(), 1u);
        const auto isKept = [&](const std::string& path) {
            return path.ends_with(".damaged") && files::read(path) == bytes;
        };
        // Copies are told apart by content, so the one set aside in the first round does not count
        // in the second.
        EXPECT_EQ(std::ranges::count_if(files::list(folder->path()), isKept), 1) << damageFrom;
    }
}

TEST_F(ConnectorTest, TheCurriculumIsInPlayOrderAndFollowsTheChildsGrade) {
    // Two of the five, 482 and 100, are expected to be left out. The rest come as 295, 92, 220,
    // which is neither the order of the ids nor that of the insertion.
    database().addGrades({{482, 1, "Storage"},
                          {gradeOne, 1, "GRADE 1"},
                          {kindergarten, 1, "K"},
                          {preK, 1, "Pre-K"},
                          {100, 1, "Grade 3"}});
    database().addSkills({{7, kindergarten}, {8, gradeOne}});
    database().addLessons(lessons(3));
    database().addLessons({{.lesson_id = 4, .skill_id = 8}});
    addChild("An");
    kq::Curriculum& curriculum = *kq::Curriculum::getInstance();
    curriculum.initProfile();

    const auto gradeId = [](int id) { return Field(&Grade::grade_id, id); };
    EXPECT_THAT(curriculum.grades, ElementsAre(gradeId(preK), gradeId(kindergarten), gradeId(gradeOne)));
    EXPECT_THAT(curriculum.getSkillsOfCurrentGrade(), ElementsAre(Field(&Skill::skill_id, 7)));
    // Lessons 1 to 3 share skill 7 and are played by rising weight: 3 (-3), 2 (-2), 1 (-1). Lesson
    // 1 ends its skill, 4 is alone in skill 8 and 99 is not stored, so these have no next lesson
    // and give -1.
    for (const auto& [lessonId, nextId] : {std::pair(3, 2), {2, 1}, {1, -1}, {4, -1}, {99, -1}}) {
        EXPECT_EQ(curriculum.getNextLesson(curriculum.getLessonById(lessonId)).lesson_id, nextId) << lessonId;
    }

    curriculum.setCurrentGradeId(gradeOne);
    // Two values are stored and three come back, the missing one as false.
    database().updateLessonRandomInfo(4, {false, true});
    EXPECT_EQ(curriculum.getCurrentGradeName(), "GRADE 1");
    EXPECT_EQ(profiles().getProfileGradeId(), gradeOne);
    EXPECT_THAT(kq::Curriculum::getRandomInfoOfLesson(4), ElementsAre(false, true, false));
    EXPECT_THAT(curriculum.getLessonById(4).random_info, ElementsAre(false, true, false));

    const TemporaryFolder tutors;
    // Declared after the folder, the search path is destroyed before the folder it points to.
    const files::ScopedSearchPath search(tutors.path());
    ASSERT_TRUE(files::createFolders(tutors.path() + "sounds/tutors"));
    // Commas, blanks and line breaks may all stand between the numbers: 12 follows a comma, a line
    // break and a blank. The file has to be there before init() runs.
    files::write(tutors.path() + "sounds/tutors/verbal.txt", "5, 7,\n 12\n");
    curriculum.init();
    for (const auto& [lessonId, verbal, beta] :
         {std::tuple{5, true, false}, {12, true, false}, {6, false, false}, {262, false, true}, {263, false, false}}) {
        EXPECT_EQ(curriculum.isVerbalLesson(lessonId), verbal) << lessonId;
        EXPECT_EQ(kq::Curriculum::isBetaLesson(lessonId), beta) << lessonId;
    }
}

TEST_F(ConnectorTest, ARunActivityFindsItsGameAndItsIntro) {
    database().addGames({{5, "CountAndAnswer", "count"}});
    // Both rows have activity id 9. As a tutorial, the one that names no lesson has to be found.
    database().addActivities(
        {{.activity_id = 9, .name = "in a lesson", .lesson_id = 1}, {.activity_id = 9, .name = "intro"}});
    const RunActivity known({.activity_id = 1534, .game_id = 5, .tutorial_id = 9});
    EXPECT_EQ(known.getClassName(), "CountAndAnswer");
    EXPECT_EQ(known.getGameResource(), "count");
    EXPECT_EQ(known.getTutorial().name, "intro");
    EXPECT_EQ(known.getGamePath(), files::writableFolder() + "extract/1534/");
    // A copy is a value of its own: what is set on it does not reach the record it came from.
    RunActivity changed = known;
    changed.setTutorial({});
    changed.setGameResource("other");
    EXPECT_EQ(changed.getTutorial(), Activity());
    EXPECT_EQ(changed.getGameResource(), "other");
    EXPECT_EQ(known.getTutorial().name, "intro");
    EXPECT_EQ(known.getGameResource(), "count");

    // Neither game 6 nor activity 8 is stored. The lookups then leave empty values instead of
    // throwing, so callers have to expect an empty class name.
    const RunActivity unknown({.activity_id = 1, .game_id = 6, .tutorial_id = 8});
    EXPECT_EQ(unknown.getClassName(), "");
    EXPECT_EQ(unknown.getGameResource(), "");
    EXPECT_EQ(unknown.getTutorial(), Activity());
}

}  // namespace

// Two rows of three columns give two groups of three question marks. The values are bound to these
// and do not appear in the text.
TEST(ConnectorQueries, ABatchIsOneReplaceWithAGroupOfParametersForEachRow) {
    EXPECT_EQ(kq::db::Connector::buildReplaceQuery("tbl_grade", kq::db::Grade::columns(), 2),
              "REPLACE INTO tbl_grade(grade_id,lang_id,name) VALUES (?,?,?),(?,?,?)");
}
