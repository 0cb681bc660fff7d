/*
 * Runs a saving again and again, with the disk failing at another numbered step each time, and
 * demands that the app started afterwards finds either all of the old state or all of the new. An
 * undisturbed run first tells how many steps there are and what the new state looks like, and the
 * loops then fail each of those steps in both modes. States are compared as texts, so a mixture of
 * old and new matches neither. The last test does the same to the making of a database file, which
 * it examines through SQLite directly.
 */
#include <fmt/ranges.h>

#include <sqlite3.h>

#include "data/store/Database.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "services/content/AppInfo.h"
#include "tests/services/DiskFaults.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;

namespace {

/// What the app-information reply holds: the curriculum before and after an update that changes every table.
const std::string oldCourse = R"({
    "categories_list":[{"id":92,"parent_id":0,"name":"G0-Kindergarten"},
                       {"id":40,"parent_id":92,"name":"S1-Counting","order_by":1}],
    "game_list":{"version_game_number":1,"list":[{"id":12,"name":"Balloons"}]},
    "lesson_list":{"version_lesson_number":1,"list":[{"id":7,"game_category_id":40,"order_by":1,"title":"Count"},
                                                     {"id":8,"game_category_id":40,"order_by":2,"title":"More"}]}})";
// Lesson 7 moves from skill 40 to 41, lesson 8 goes and lesson 9 comes, while the grade, skill 40
// and game 12 change their names. An update applied to some of the tables only thus gives a text
// equal to neither state.
const std::string newCourse = R"({
    "categories_list":[{"id":92,"parent_id":0,"name":"G0-Kinder"},
                       {"id":40,"parent_id":92,"name":"S1-Counting on","order_by":2},
                       {"id":41,"parent_id":92,"name":"S2-Shapes","order_by":1}],
    "game_list":{"version_game_number":2,"list":[{"id":12,"name":"Bubbles"},{"id":13,"name":"Eggs"}]},
    "lesson_list":{"version_lesson_number":2,"list_remove":[8],
                   "list":[{"id":7,"game_category_id":41,"order_by":3,"title":"Count again"},
                           {"id":9,"game_category_id":40,"order_by":1,"title":"Fewer"}]}})";

constexpr int skillId = 40, otherSkillId = 41;

class Durability : public ServicesFixture {
protected:
    /// One thing that the app saves: what is there before, the saving, which says whether it succeeded, and what is
    /// there afterwards, as a text.
    struct Saving {
        const char* name;
        std::function<void(Durability&)> before;
        std::function<bool(Durability&)> save;
        std::function<std::string()> state;
    };
    // The state is read after the restart, so it shows what was stored and not what the app still
    // held in memory.
    struct Outcome {
        std::string state;
        bool isReported = false;
        /// Whether the saving, tried once more after a failure that has passed, succeeded.
        bool isRetried = false;
        int steps = 0;
    };

    /// Saves on a new device, with the disk failing at the given step (none at 0) until the app has ended, and
    /// starts it again on a sound disk.
    Outcome saveWith(const Saving& saving, int failing, DiskFaults::Mode mode = DiskFaults::Mode::Once) {
        // The preparation runs before the faults are armed, so its steps are not counted: step 1
        // is the first one after it.
        moveToAnotherDevice();
        saving.before(*this);
        Outcome outcome;
        {
            const DiskFaults disk(failing, mode);
            outcome.isReported = saving.save(*this);
            // With `Once` the count has passed the failing number, so the second try meets a sound
            // disk. With `FromThenOn` it could only fail again, and `isRetried` stays false.
            if (!outcome.isReported && mode == DiskFaults::Mode::Once) outcome.isRetried = saving.save(*this);
            // The app ends while the faults still live, so that what it writes on its way out can
            // fail too. The count is read after that, to include those steps.
            driver.reset();
            outcome.steps = disk.steps();
        }
        start();
        outcome.state = saving.state();
        return outcome;
    }

    // Restarts before reading, as `saveWith` does, so that both texts come from a newly started
    // app and can be compared.
    std::string stateBefore(const Saving& saving) {
        moveToAnotherDevice();
        saving.before(*this);
        restart();
        return saving.state();
    }

public:
    // Public because the savings call it through a `Durability&`, which the classes that `TEST_F`
    // derives could not do with a protected member.
    bool storeCourse(const std::string& document) {
        const ScriptedServer scripted(server::zipOneFile("a", document));
        useServerAt(scripted.url());
        return succeeds([&](auto done) { kq::api::AppInfo::call(owner, outcomeTo(done)); });
    }
};

std::string progressOfMia() {
    const auto progress = kq::Profile::getInstance()->progressOf(1);
    // Lost progress gets a text of its own, which fails the comparison with a readable old or new
    // state.
    if (!progress) return "unreadable";
    std::string text = fmt::format("{}", progress->values);
    for (const auto& [lesson, status] : progress->lessons)
        text += fmt::format(" lesson {} {} {}", lesson, status.learned_step, status.learned_coin);
    return text;
}

/// The rows; the versions may lag behind them, but never run ahead.
std::string curriculum() {
    const bool isNewVersion = TWDefault::getInstance()->getIntegerForKey(kq::api::AppInfo::lessonVersionKey) == 2;
    const kq::db::Connector& tables = *kq::db::Connector::getInstance();
    std::vector<std::string> rows;
    for (const auto& grade : tables.getGrades()) rows.push_back(fmt::format("grade {} {}", grade.grade_id, grade.name));
    for (const auto& skill : tables.getSkills())
        rows.push_back(fmt::format("skill {} {} {}", skill.skill_id, skill.weight, skill.name));
    for (const auto& lesson : tables.getLessons())
        rows.push_back(
            fmt::format("lesson {} {} {} {}", lesson.lesson_id, lesson.skill_id, lesson.weight, lesson.name));
    for (const auto& game : tables.getGames()) rows.push_back(fmt::format("game {} {}", game.game_id, game.name));
    // Lesson 9 is only in the new course, so its row marks the new rows. Version 2 without it
    // gives a text that matches neither state, whereas the new rows still at version 1 give the
    // same text as a finished update, because the version is not part of it.
    const bool hasNewRows = std::ranges::count(rows, "lesson 9 40 1 Fewer") > 0;
    return isNewVersion && !hasNewRows ? "the old rows at the new version" : fmt::format("{}", rows);
}

TEST_F(Durability, AFailingDiskLeavesTheOldStateOrTheNewAndSaysSo) {
    const Saving savings[] = {
        {"progress",
         [](Durability& device) {
             database().addSkills({{.skill_id = skillId, .grade_id = kindergarten},
                                   {.skill_id = otherSkillId, .grade_id = kindergarten}});
             device.addChild("Mia", 1);
             device.learn(7, 1, 0, skillId);
             profiles().setValueForKey("lesson_run_7", 11);
         },
         [](Durability&) { return profiles().updateLearnedLesson({.lesson_id = 7, .skill_id = otherSkillId}, 4, 2); },
         progressOfMia},
        {"settings",
         [](Durability&) {
             // Flushed while the disk is still sound, so that the old values are stored before the
             // counting starts.
             settings::set("volume", 3);
             settings::set("language", "en");
             settings::set("welcome", true);
             settings::flush();
         },
         [](Durability&) {
             // Three keys change in one flush: volume 7 beside language "en", say, would be
             // neither state. Setting them again on a retry does no harm.
             settings::set("volume", 7);
             settings::set("language", "vi");
             settings::erase("welcome");
             return settings::flush();
         },
         [] {
             return Value(ValueMap{{"volume", settings::get("volume")},
                                   {"language", settings::get("language")},
                                   {"welcome", settings::has("welcome")}})
                 .toJson();
         }},
        {"curriculum", [](Durability& device) { ASSERT_TRUE(device.storeCourse(oldCourse)); },
         [](Durability& device) { return device.storeCourse(newCourse); }, curriculum},
    };
    for (const Saving& saving : savings) {
        const std::string old = stateBefore(saving);
        const Outcome whole = saveWith(saving, 0);
        // These keep the loops below from passing for nothing: with equal states no comparison
        // could tell old from new, and with no steps the inner loop would not run.
        ASSERT_TRUE(whole.isReported) << saving.name;
        ASSERT_NE(whole.state, old) << saving.name;
        ASSERT_GT(whole.steps, 0) << saving.name;
        for (const auto mode : {DiskFaults::Mode::Once, DiskFaults::Mode::FromThenOn}) {
            for (int failing = 1; failing <= whole.steps; ++failing) {
                const Outcome outcome = saveWith(saving, failing, mode);
                const auto where = fmt::format("{}, step {} of {} failing {}", saving.name, failing, whole.steps,
                                               mode == DiskFaults::Mode::Once ? "once" : "from then on");
                // A saving reported as failed may still have stored everything, so the new state
                // is accepted here whatever was reported. Only a reported success is held to it,
                // below.
                EXPECT_TRUE(outcome.state == old || outcome.state == whole.state) << where << ": " << outcome.state;
                if (outcome.isReported) {
                    EXPECT_EQ(outcome.state, whole.state) << where << ", which was reported as saved";
                } else if (mode == DiskFaults::Mode::Once) {
                    EXPECT_TRUE(outcome.isRetried) << where << ": it cannot be saved once the disk is sound again";
                    EXPECT_EQ(outcome.state, whole.state) << where << ", saved again";
                }
            }
        }
    }
}

TEST(NewDatabase, ADiskThatStopsAtAnyStepOfItsMakingLeavesItWholeOrEmpty) {
    const Driver driver;
    const TemporaryFolder folder(TemporaryFolder::Place::Disk);
    const std::string path = folder.path() + "made.sqlite";
    constexpr const char* schema = "CREATE TABLE IF NOT EXISTS a(x); CREATE TABLE IF NOT EXISTS b(y, z)";
    // The database closes at the end of the `try`, so the steps of closing it count as well. A
    // failing disk may make the constructor throw, which is expected here; what matters is the
    // file left behind.
    const auto make = [&] {
        try {
            const kq::db::Database made(path, schema);
        } catch (const std::runtime_error&) {
        }
    };
    int steps = 0;
    {
        const DiskFaults counting;
        make();
        steps = counting.steps();
    }
    ASSERT_GT(steps, 0);
    for (int failing = 1; failing <= steps; ++failing) {
        // Each round starts without the file, the first one too, since the counting run has left a
        // finished database there.
        kq::db::Database::remove(path);
        {
            // As a kill does: nothing more reaches the file.
            const DiskFaults disk(failing, DiskFaults::Mode::FromThenOn);
            make();
        }
        // Opened after the faults have ended and before `make` runs again, to see the file as the
        // failure left it. SQLite rolls back a leftover journal when it first reads, and creates a
        // missing file, which then counts as empty.
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
        // Gives the first column of the first row. A statement that cannot be prepared stays null,
        // which ends in "no answer". The text is copied before the statement that owns it is
        // finalized.
        const auto answer = [&](const char* sql) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
            std::string text = sqlite3_step(statement) == SQLITE_ROW
                                   ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                   : "no answer";
            sqlite3_finalize(statement);
            return text;
        };
        EXPECT_EQ(answer("PRAGMA integrity_check"), "ok") << "step " << failing;
        const std::string tables = answer("SELECT count(*) FROM sqlite_master");
        // The schema makes two tables and no index, so 1 would mean that it was applied by half.
        EXPECT_TRUE(tables == "0" || tables == "2") << "step " << failing << ": " << tables << " tables";
        sqlite3_close(connection);
        // And the app opens it as it is, without setting it aside.
        make();
        EXPECT_FALSE(files::exists(path + ".damaged")) << "step " << failing;
    }
}

}  // namespace
