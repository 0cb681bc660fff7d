// The lesson preparer against a files host that fails it, and against archives too large together.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <mutex>

#include "data/Connector.h"
#include "data/DataPaths.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "lesson/LessonPreparer.h"
#include "platform/Config.h"
#include "platform/desktop/Desktop.h"
#include "tests/core/StoredZip.h"
#include "tests/scripted/ScriptedServer.h"
#include "tests/scripted/ShortSeconds.h"

using namespace engine;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Reports final : kq::utils::LessonPrepareObserver {
    void onGotActivitiesOfLessons(const kq::db::Lesson&) override {}
    void onLessonDownloadProgress(const kq::db::Lesson&, float) override {}
    void onLessonPrepared(const kq::db::Lesson&) override { heard.emplace_back("prepared"); }
    void onLessonPrepareFailed(const kq::db::Lesson&, const std::string& message) override { heard.push_back(message); }
    void onLessonExtracted(const kq::db::Lesson&) override { heard.emplace_back("unpacked"); }
    void onLessonExtractFailed(const kq::db::Lesson&) override { heard.emplace_back("not unpacked"); }

    std::vector<std::string> heard;
};

/// A lesson of three activities, whose archives are "/a1.zip" to "/a3.zip".
std::vector<kq::db::Activity> threeActivities() {
    std::vector<kq::db::Activity> rows;
    for (int id = 1; id <= 3; ++id) rows.push_back({.activity_id = id, .url = fmt::format("/a{}.zip", id)});
    return rows;
}

class Preparer : public testing::Test {
protected:
    Preparer() {
        platform::desktop::installDevice();
        platform::config() = {};
        platform::config().useLocalServer(files.url());
    }

    std::vector<std::string> asked() {
        const std::scoped_lock lock(_mutex);
        return _asked;
    }

    // The first archive's handler may still wait when the next request comes.
    const ShortSeconds seconds{secondWhileAHandlerWaits};
    Driver driver;
    Reports reports;
    kq::utils::LessonPreparer preparer{threeActivities(), false, reports};
    /// What the first archive is: "silent", "empty", "listed" (as long as the list says), "long" or "long, stated"
    /// (64 MiB, without its length or with it), or an archive.
    std::atomic<const char*> first = "";
    std::atomic<bool> released = false;
    /// What the server sent of the first archive.
    std::atomic<std::size_t> sent = 0;
    /// What the lesson's list says that the first archive weighs.
    static constexpr std::size_t listedBytes = 57'000;

private:
    void sendFirst(httplib::Response& response, std::string_view shape) {
        const bool isStated = shape == "long, stated";
        const std::size_t length = shape == "listed" ? listedBytes : std::size_t{64} << 20;
        const auto provide = [this, length, isStated](std::size_t offset, httplib::DataSink& sink) {
            const std::string piece(std::min<std::size_t>(64 << 10, length - offset), 'z');
            if (released || !sink.write(piece.data(), piece.size())) return false;
            sent += piece.size();
            if (!isStated && offset + piece.size() == length) sink.done();
            return true;
        };
        if (isStated) {
            return response.set_content_provider(
                length, "application/zip",
                [=](std::size_t offset, std::size_t, httplib::DataSink& sink) { return provide(offset, sink); });
        }
        response.set_chunked_content_provider("application/zip", provide);
    }

    std::mutex _mutex;
    std::vector<std::string> _asked;

public:
    const ScriptedServer files{[this](const httplib::Request& request, httplib::Response& response) {
        {
            const std::scoped_lock lock(_mutex);
            _asked.push_back(request.path);
        }
        const std::string_view shape = request.path == "/a1.zip" ? first.load() : "";
        while (shape == "silent" && !released) std::this_thread::sleep_for(5ms);
        if (shape == "listed" || shape.starts_with("long")) return sendFirst(response, shape);
        response.set_content(shape == "empty" ? "" : "PK\5\6" + std::string(18, '\0'), "application/zip");
    }};
    /// Before the server stops, which waits for its handlers.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> release{&released,
                                                                                   [](auto* flag) { *flag = true; }};
};

TEST_F(Preparer, AnArchiveThatFailsEndsTheLessonsRequestsAndAnEmptyOneSaysTheLessonHoldsNothing) {
    for (const char* shape : {"silent", "empty"}) {
        first = shape;
        reports.heard.clear();
        preparer.startDownload();
        ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); })) << shape;
        driver.wait(1);
        ASSERT_THAT(reports.heard, testing::SizeIs(1)) << shape;
        const bool isEmpty = std::string_view(shape) == "empty";
        EXPECT_EQ(reports.heard[0] == kq::utils::emptyLesson, isEmpty) << shape << ": " << reports.heard[0];
        EXPECT_FALSE(kq::utils::isRefusal(reports.heard[0])) << reports.heard[0];
        EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << shape;
    }
    EXPECT_THAT(asked(), ElementsAre("/a1.zip", "/a1.zip"));

    first = "";
    preparer.startDownload();
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty() && reports.heard.back() == "prepared"; }));
    EXPECT_THAT(asked(), ElementsAre("/a1.zip", "/a1.zip", "/a1.zip", "/a2.zip", "/a3.zip"));
}

TEST_F(Preparer, AnArchiveThatComesToMoreThanTheLessonsListSaysIsRefusedAsSoonAsItDoesWhetherItsLengthIsStatedOrNot) {
    kq::db::Connector::getInstance()->addFileSize({{"/a1.zip", listedBytes / 1000}});
    for (const auto& [shape, isTaken] : {std::pair{"long", false}, {"long, stated", false}, {"listed", true}}) {
        first = shape;
        sent = 0;
        reports.heard.clear();
        preparer.startDownload();
        ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); })) << shape;
        if (isTaken) {
            EXPECT_THAT(reports.heard, ElementsAre("prepared")) << shape;
            EXPECT_EQ(files::sizeOf(kq::paths::activityArchive("/a1.zip")), listedBytes);
            continue;
        }
        ASSERT_THAT(reports.heard, testing::SizeIs(1)) << shape;
        EXPECT_TRUE(kq::utils::isRefusal(reports.heard[0])) << reports.heard[0];
        // What the sockets between them hold besides.
        EXPECT_LT(sent, std::size_t{16} << 20) << shape;
        EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << shape;
    }
    EXPECT_THAT(asked(), ElementsAre("/a1.zip", "/a1.zip", "/a1.zip", "/a2.zip", "/a3.zip")) << "refused at one try";
}

TEST_F(Preparer, AnArchiveThatSaysItHoldsFarMoreThanItCameToIsNotUnpackedWhereverThereIsRoom) {
    files::createFolders(kq::paths::archives());
    for (const kq::db::Activity& row : threeActivities()) {
        writeStoredZip(kq::paths::activityArchive(row.url), {{"config.json", "{}"}});
    }
    // Some 32 kB that unpack to 32 MiB, far within a lesson's cap.
    writeDeflatedZip(kq::paths::activityArchive("/a2.zip"), {{"config.json", "{}"}, {"a", std::string(32 << 20, 'a')}});
    preparer.extract();
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); }));
    EXPECT_THAT(reports.heard, ElementsAre("not unpacked"));
    EXPECT_FALSE(files::exists(kq::paths::extracted()) && !files::list(kq::paths::extracted()).empty());
    EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << "fetched afresh the next time";
}

TEST(CourseArchives, EachComesOutWithinWhatAnArchiveMayUnpackTo) {
    const std::vector<std::string> archives = files::list(files::programFolder() + "content/archives/");
    ASSERT_GT(archives.size(), 100U) << "the course is not packed";
    kqhelper::utils::pretendFreeBytes(std::numeric_limits<std::uint64_t>::max());
    for (const std::string& archive : archives) {
        EXPECT_EQ(kqhelper::utils::fitTogether({{archive, "unused/"}}, "unused/", kqhelper::utils::UnzipLimits{}.bytes),
                  kqhelper::utils::Fit::Fits)
            << archive;
    }
    kqhelper::utils::pretendFreeBytes(std::nullopt);
}

TEST_F(Preparer, ALessonsArchivesAreUnpackedOnlyWhenWhatTheySayTheyHoldIsWithinTheCapTogether) {
    files::createFolders(kq::paths::archives());
    for (const kq::db::Activity& row : threeActivities()) {
        writeStoredZip(kq::paths::activityArchive(row.url), {{"config.json", std::string(400 << 10, 'c')}});
    }
    // Each is within it, but not the three together.
    preparer.setUnpackCap(1 << 20);
    preparer.extract();
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); }));
    EXPECT_THAT(reports.heard, ElementsAre("not unpacked"));
    EXPECT_FALSE(files::exists(kq::paths::extracted()) && !files::list(kq::paths::extracted()).empty());
    EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << "fetched afresh the next time";
}

}  // namespace
