// The course kept by one reading for the next: the rows that it stores are the rows that reading every lesson from
// the app's server stores.
#include <gmock/gmock.h>

#include <SQLiteCpp/Database.h>

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "core/TWDefault.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "engine/Driver.h"
#include "tools/play/Course.h"

using namespace engine;

namespace {

/// Every row of the tables that reading a lesson writes, each as its columns' texts, and the lessons' settings.
std::vector<std::string> storedCourse() {
    SQLite::Database database(kq::paths::mainDatabase(), SQLite::OPEN_READONLY);
    std::vector<std::string> rows;
    // The rows are later compared as a list, order included, so each query sorts by a column of
    // its table. The query's text opens each row and keeps the tables apart.
    for (const char* query :
         {"SELECT * FROM tbl_activity ORDER BY activity_id", "SELECT * FROM tbl_file_size ORDER BY url",
          "SELECT * FROM tbl_lesson ORDER BY lesson_id"}) {
        SQLite::Statement statement(database, query);
        while (statement.executeStep()) {
            std::string row = query;
            for (int column = 0; column < statement.getColumnCount(); ++column)
                row += "|" + statement.getColumn(column).getString();
            rows.push_back(std::move(row));
        }
    }
    // The flags of a lesson become one text of digits: true, false, true gives 101.
    for (const kq::db::Lesson& lesson : play::courseLessons()) {
        std::string shuffled;
        for (const bool part : kq::Curriculum::getRandomInfoOfLesson(lesson.lesson_id)) shuffled += part ? '1' : '0';
        rows.push_back(fmt::format("order of {}: {}", lesson.lesson_id, shuffled));
    }
    return rows;
}

/// Forgets what reading the lessons stored, as before the first reading.
void forgetLessons() {
    {
        // The inner block closes this connection before the calls below it run.
        SQLite::Database database(kq::paths::mainDatabase(), SQLite::OPEN_READWRITE);
        database.exec("DELETE FROM tbl_activity; DELETE FROM tbl_file_size; UPDATE tbl_lesson SET random_info = 0");
    }
    // The flags are stored twice, in tbl_lesson and under a key of TWDefault, so both are set to 0
    // before the curriculum is initialised again.
    for (const kq::db::Lesson& lesson : play::courseLessons())
        TWDefault::getInstance()->setIntegerForKey(kq::Curriculum::randomInfoKey(lesson.lesson_id), 0);
    kq::Curriculum::getInstance()->init();
}

/// The kept file's identity, which a second keeping would change.
ino_t keptFile(const std::string& folder) {
    // Looks at the first entry of the folder alone. An empty folder or a failed stat gives 0,
    // which the test takes for nothing kept.
    const std::filesystem::directory_iterator files(folder);
    struct stat status {};
    return files == std::filesystem::directory_iterator() || ::stat(files->path().c_str(), &status) != 0
               ? 0
               : status.st_ino;
}

// Two courses count as equal here when names, activity ids, grades and skills agree in the same
// order; no other field is compared.
std::vector<std::string> namesOf(const std::vector<play::CourseEntry>& course) {
    std::vector<std::string> names;
    for (const play::CourseEntry& entry : course)
        names.push_back(fmt::format("{} {} {} {}", entry.name(), entry.activity.getActivity().activity_id, entry.grade,
                                    entry.skill));
    return names;
}

TEST(KeptCourse, StoresWhatReadingEveryLessonFromTheServerStores) {
    const TemporaryFolder kept;
    const char* before = std::getenv("ZUMBO_KEPT_COURSE");
    // The text is copied before setenv, which may invalidate what getenv returned. After that,
    // before serves only to tell a set variable from an unset one.
    const std::string runsFolder = before ? before : "";
    ::setenv("ZUMBO_KEPT_COURSE", kept.path().c_str(), 1);

    play::Session app;
    app.skipFirstRun();
    const std::vector<play::CourseEntry> fetched = play::readCourse(app);
    const std::vector<std::string> fetchedRows = storedCourse();
    const ino_t keptRows = keptFile(kept.path());
    ASSERT_NE(keptRows, 0u);

    forgetLessons();
    // Shows that the forgetting changed the stored rows; otherwise the equality below could hold
    // without anything being restored.
    ASSERT_NE(storedCourse(), fetchedRows);
    const std::vector<play::CourseEntry> restored = play::readCourse(app);
    EXPECT_EQ(keptFile(kept.path()), keptRows) << "the lessons were fetched again";
    EXPECT_EQ(storedCourse(), fetchedRows);
    EXPECT_EQ(namesOf(restored), namesOf(fetched));
    // Two empty courses would also be equal, so the size is checked too.
    EXPECT_GT(fetched.size(), 1000u);

    if (before)
        ::setenv("ZUMBO_KEPT_COURSE", runsFolder.c_str(), 1);
    else
        ::unsetenv("ZUMBO_KEPT_COURSE");
}

}  // namespace
