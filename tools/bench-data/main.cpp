// Measures the data layer on real files, in a temporary folder on the disk.

#include <benchmark/benchmark.h>

#include "data/Connector.h"
#include "data/Curriculum.h"
#include "data/Profile.h"
#include "engine/Driver.h"

namespace {

constexpr int lessonCount = 5000;
constexpr int skillCount = 200;
constexpr int gameCount = 164;

/// A new installation.
struct App {
    App() { restart(); }
    void restart() { driver.emplace(engine::RuntimeOptions{.dataFolder = folder.path()}); }

    engine::TemporaryFolder folder{engine::TemporaryFolder::Place::Disk};
    std::optional<engine::Driver> driver;
};

/// A course as the content server would send it.
struct Course {
    Course() {
        for (const int id : kq::offeredGradeIds) grades.push_back({id, 1, fmt::format("Grade {}", grades.size())});
        for (int id = 1; id <= skillCount; ++id) {
            skills.push_back({id, grades[id % grades.size()].grade_id, 1, id, fmt::format("Skill {}", id)});
        }
        for (int id = 1; id <= lessonCount; ++id) {
            lessons.push_back({id, 1 + id % skillCount, 1, -id, fmt::format("Count on from {} in tens and ones", id)});
        }
        for (int id = 1; id <= gameCount; ++id) games.push_back({id, fmt::format("Game{}", id)});
    }

    void store() const {
        kq::db::Connector* database = kq::db::Connector::getInstance();
        database->addGrades(grades);
        database->addSkills(skills);
        database->addLessons(lessons);
        database->addGames(games);
    }

    std::vector<kq::db::Grade> grades;
    std::vector<kq::db::Skill> skills;
    std::vector<kq::db::Lesson> lessons;
    std::vector<kq::db::Game> games;
};

/// A first launch: the database is made, filled with the course, and read into memory.
void storeAndLoad5000Lessons(benchmark::State& state) {
    const Course course;
    std::optional<App> app;
    for (auto _ : state) {
        state.PauseTiming();
        app.emplace();
        state.ResumeTiming();
        course.store();
        if (kq::Curriculum::getInstance()->getLessonById(lessonCount).lesson_id != lessonCount) {
            state.SkipWithError("The course did not come back");
            break;
        }
    }
}

/// A later launch: the database is opened, checked and read into memory.
void openAndLoad5000Lessons(benchmark::State& state) {
    App app;
    Course().store();
    for (auto _ : state) {
        state.PauseTiming();
        app.restart();
        state.ResumeTiming();
        benchmark::DoNotOptimize(kq::Curriculum::getInstance());
    }
}

/// What the frame in which an activity ends pays: the child's file and the queue for the cloud.
void saveProgress(benchmark::State& state) {
    App app;
    const Course course;
    course.store();
    kq::db::Connector::getInstance()->saveIndentity("1", "token");
    kq::Profile* profiles = kq::Profile::getInstance();
    profiles->switchProfile(profiles->createProfile("An", kq::db::Profile::girl, 5, "", kq::offeredGradeIds[0]));

    std::chrono::duration<double, std::milli> slowest{};
    int step = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        profiles->updateLearnedLesson(course.lessons[step / 10 % lessonCount], step % 10, 0);
        slowest = std::max<decltype(slowest)>(slowest, std::chrono::steady_clock::now() - start);
        ++step;
        state.PauseTiming();
        app.driver->step();
        state.ResumeTiming();
    }
    state.counters["slowest_ms"] = slowest.count();
}

BENCHMARK(storeAndLoad5000Lessons)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(openAndLoad5000Lessons)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(saveProgress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
