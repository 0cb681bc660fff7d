/*
 * Stores the progress of several children, takes the app down in different ways and checks what is
 * left, then does the same with the backup texts that carry progress to another device. Each child
 * has a database file of their own, and most calls act on the child who is current, so
 * switchProfile() has to come before progress is read after a restart. Both suites are the same
 * fixture under two names. The simulated full disk is a flag for the whole process, so a test that
 * sets it has to clear it again.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "core/kqhelper/Language.h"
#include "data/DataPaths.h"
#include "data/User.h"
#include "engine/Files.h"
#include "tests/data/DataFixture.h"
#include "tests/data/FullDisk.h"

using namespace engine;

namespace {

using ProfileTest = DataFixture;
using BackupTest = DataFixture;

TEST_F(ProfileTest, EachChildKeepsTheirOwnProgress) {
    database().addSkills({{7, kindergarten}});
    const int an = addChild("An");
    learn(1, 5, 1, 7);
    // The later result replaces the earlier one even though it is lower, so lesson 1 ends at step
    // 2 with 0 coins.
    learn(1, 2, 0, 7);
    const int binh = addChild("Binh");
    learn(2, 3, 1);
    restart();

    profiles().init();
    EXPECT_EQ(profiles().getCurrentProfileId(), binh);
    profiles().switchProfile(binh);
    EXPECT_EQ(statusOf(1), std::pair(0, 0));
    EXPECT_EQ(profiles().getLastLearnedSkillId(kindergarten), 0);

    // An id that exists already edits that child instead of adding one. It also makes the child
    // current, so the checks below read An's progress.
    addChild("An renamed", an);
    EXPECT_EQ(statusOf(1), std::pair(2, 0)) << "playing a lesson again starts it over";
    EXPECT_EQ(profiles().getLastLearnedSkillId(kindergarten), 7);
}

TEST_F(ProfileTest, TheListHandsOutIdsAndKeepsTheCurrentChild) {
    EXPECT_EQ(addChild("An"), 1);
    addChild("Binh", 5);
    // A new id is one above the highest in use, here 5, and the gap from 2 to 4 is not filled.
    EXPECT_EQ(addChild("Chi"), 6);
    EXPECT_TRUE(profiles().isReachedMaxProfile());
    EXPECT_TRUE(kq::Profile::checkDuplicatedName("Binh"));
    EXPECT_FALSE(kq::Profile::checkDuplicatedName("binh"));

    // Chi, with id 6, is current here, so this progress lands in the file that the removal has to
    // delete.
    learn(1, 1, 1);
    // The current child cannot be removed; another one has to be made current first.
    EXPECT_FALSE(profiles().removeProfile(6));
    profiles().setCurrentProfileId(1);
    EXPECT_TRUE(profiles().removeProfile(6));
    EXPECT_THROW(profiles().getProfileById(6), std::out_of_range);
    // Id 6 is free again and handed out a second time, which is why a leftover file would show up
    // as the new child's progress.
    EXPECT_EQ(addChild("Dung"), 6);
    EXPECT_EQ(statusOf(1), std::pair(0, 0)) << "a new child must not inherit the removed one's progress";
}

TEST_F(ProfileTest, AChildWithAMissingOrDamagedFileCanStillSave) {
    files::createFolders(kq::paths::profiles());
    // Child 2 gets a file that is no database, while child 1 has none at all.
    files::write(kq::paths::profileDatabase(2), std::string(5000, 'x'));
    for (const int id : {1, 2}) {
        profiles().switchProfile(id);
        learn(1, 4, 1);
        restart();
        profiles().switchProfile(id);
        EXPECT_EQ(statusOf(1), std::pair(4, 1)) << id;
    }
}

TEST_F(ProfileTest, ProgressThatAFullDiskRefusedIsKeptAndStoredAtTheNextStartWithRoom) {
    ASSERT_TRUE(fulldisk::isWatching);
    // The flag changes after the restart, so the old engine shuts down under the previous state,
    // and before init() and switchProfile(), so the new one meets the disk as given.
    const auto startAgain = [&](bool isFull) {
        restart();
        fulldisk::isFull = isFull;
        profiles().init();
        profiles().switchProfile(1);
    };
    addChild("An");
    learn(7, 1, 1);
    fulldisk::isFull = true;
    // The key and its value belong to the same save as the lesson, so they have to be kept and
    // stored together with it.
    EXPECT_FALSE(profiles().updateLearnedLesson({.lesson_id = 7}, 4, 3, {{"lesson_run_7", "0"}}));
    EXPECT_FALSE(profiles().updateLearnedLesson({.lesson_id = 8}, 2, 1));
    EXPECT_EQ(statusOf(7), std::pair(1, 1)) << "what is shown is what is stored";
    EXPECT_TRUE(profiles().isUnsaved(7));
    EXPECT_GT(profiles().roomNeeded(), 0);
    EXPECT_FALSE(profiles().saveUnsaved());

    // A start that finds the disk still full must not lose what is waiting.
    startAgain(true);
    EXPECT_EQ(statusOf(7), std::pair(1, 1));
    EXPECT_TRUE(profiles().isUnsaved(8));
    startAgain(false);
    EXPECT_EQ(statusOf(7), std::pair(4, 3));
    EXPECT_EQ(statusOf(8), std::pair(2, 1));
    EXPECT_EQ(profiles().getStringForKey("lesson_run_7", ""), "0");
    EXPECT_FALSE(profiles().hasUnsavedProgress());
    EXPECT_EQ(profiles().roomNeeded(), 0);

    // The step is lower than the 4 that had been waiting. If that entry were stored again at the
    // next start, the lesson would jump back to step 4.
    learn(7, 2, 1);
    startAgain(false);
    EXPECT_EQ(statusOf(7), std::pair(2, 1)) << "what was stored once is not stored again over what came after";

    // A file that cannot be read counts as nothing waiting and must not touch the stored progress.
    files::write(kq::paths::unsavedProgress(), "ZSF1 torn");
    startAgain(false);
    EXPECT_EQ(statusOf(7), std::pair(2, 1));
    EXPECT_FALSE(profiles().hasUnsavedProgress());
}

TEST_F(ProfileTest, ProgressSurvivesAKillAtAnyMoment) {
    database().addSkills({{1, kindergarten}, {2, kindergarten}});
    addChild("An");
    for (const int savesBeforeKill : {1, 7, 40, 600}) {
        // The engine is closed before the fork, because an SQLite connection must not be carried
        // into the child process, and because threads do not come along.
        driver.reset();
        int confirmations[2];
        ASSERT_EQ(pipe(confirmations), 0);
        const pid_t app = fork();
        if (app == 0) {
            start();
            profiles().switchProfile(1);
            for (int step = 1;; ++step) {
                // Coin and skill follow from the step: step 7 gives coin 3 and skill 2. A save of
                // which only a part reached the disk would break this relation.
                learn(1, step, step % 4, 1 + step % 2);
                // The step is reported only after its save has returned, so whatever the parent
                // reads must be on disk.
                if (write(confirmations[1], &step, sizeof step) < 0) _exit(1);
            }
        }
        // Without this the parent would hold the pipe open itself, and its read would not end when
        // the app dies.
        close(confirmations[1]);
        int confirmed = 0;
        while (read(confirmations[0], &confirmed, sizeof confirmed) > 0) {
            // The loop goes on after the kill to drain the pipe, so that the last confirmation
            // counts and not just the one that triggered the kill.
            if (confirmed == savesBeforeKill) kill(app, SIGKILL);
        }
        close(confirmations[0]);
        waitpid(app, nullptr, 0);

        start();
        profiles().switchProfile(1);
        const auto [step, coin] = statusOf(1);
        EXPECT_GE(confirmed, savesBeforeKill);
        // The kill may fall between a save and its confirmation, so the stored step can be ahead
        // of the confirmed one but not behind it.
        EXPECT_GE(step, confirmed);
        EXPECT_EQ(coin, step % 4);
        EXPECT_EQ(profiles().getLastLearnedSkillId(kindergarten), 1 + step % 2);
    }
}

TEST_F(BackupTest, ItsTextHasAFixedForm) {
    EXPECT_EQ(kq::Profile::getBackupString(false), "[]");
    addChild("An \"B\"");
    profiles().setValueForKey("stars", 3);
    // Lesson 9 is learned first but comes second in the text, which lists lessons by id.
    learn(9, 1, 0);
    learn(2, 5, 1);
    EXPECT_EQ(kq::Profile::getBackupString(false),
              R"([{"id":1,"grade_id":92,"name":"An \"B\"","avatar":"avatar/avatar_2.png","gender":2,"age":5,)"
              R"("converted":false,"profile":[["stars","3"]],"lesson":[[2,5,1],[9,1,0]]}])");
}

TEST_F(BackupTest, RestoringOnAnotherDeviceKeepsTheLargerProgress) {
    addChild("An");
    learn(1, 3, 2);
    learn(2, 1, 0);
    addChild("Binh");
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    settings().setBoolForKey("key.ingame.onboard.menu", false);
    settings().setBoolForKey("key_default_create_profile", true);
    const auto children = profiles().getProfiles();
    const std::string backup = kq::User::getBackupString(true);

    moveToAnotherDevice();
    addChild("Old name");
    // The backup has step 3 and 2 coins for this lesson. Each number is compared by itself, so 5
    // steps and 2 coins remain.
    learn(1, 5, 1);
    kq::User::restoreFromBackup(backup, true);

    EXPECT_EQ(profiles().getProfiles(), children);
    EXPECT_EQ(profiles().getCurrentProfileId(), 2);
    profiles().switchProfile(1);
    EXPECT_EQ(statusOf(1), std::pair(5, 2));
    EXPECT_EQ(statusOf(2), std::pair(1, 0));
    EXPECT_TRUE(kqhelper::language::isDisplayVNLang());
    EXPECT_TRUE(settings().getBoolForKey("key_default_create_profile", false));
    EXPECT_FALSE(settings().getBoolForKey("key.ingame.onboard.menu", true));
    EXPECT_TRUE(settings().getBoolForKey("key.ingame.onboard.speaker", true)) << "an unset setting stays unset";
}

TEST_F(BackupTest, OneChildMovesToTheIdThatTheServerGave) {
    addChild("An");
    learn(1, 3, 2);
    const std::string backup = kq::Profile::getSingleBackupString(profiles().getProfileById(1));
    addChild("Placeholder", 70);
    // Here the backup replaces what is there instead of being merged: step 5 gives way to 3.
    learn(1, 5, 1);
    EXPECT_EQ(profiles().restoreFromSingleBackup(backup, 70).name, "An");
    EXPECT_EQ(statusOf(1), std::pair(3, 2));

    // No child has id 99, so the text made for it must be refused, which shows as profile id 0,
    // and child 70 stays as it is.
    const std::string failed = kq::Profile::getSingleBackupString({.profile_id = 99});
    EXPECT_EQ(profiles().restoreFromSingleBackup(failed, 70).profile_id, 0);
    EXPECT_EQ(profiles().getProfileName(), "An");
}

TEST_F(BackupTest, AHostileOrBrokenTextChangesNothing) {
    addChild("An");
    const std::string before = kq::User::getBackupString(false);
    // The fourth text is valid JSON, but it asks for a login setting and a child with nothing but
    // an id. The fifth has the wrong type in both places.
    for (const char* text : {"", "{", "[1]", R"({"settings":{"key_logged_in":"true"},"profiles":[{"id":4}]})",
                             R"({"settings":{"key_default_create_profile":[]},"profiles":"[3,null]"})"}) {
        // Each text is also passed off as compressed, so that unpacking has to fail without harm
        // too.
        for (const bool compressed : {false, true}) kq::User::restoreFromBackup(text, compressed);
        EXPECT_EQ(kq::User::getBackupString(false), before) << text;
    }
    EXPECT_FALSE(settings().getBoolForKey("key_logged_in", false));
}

}  // namespace
