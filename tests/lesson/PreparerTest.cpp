// The lesson preparer against a files host that fails it, and against archives too large together.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <set>

#include "data/Connector.h"
#include "data/DataPaths.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/Value.h"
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

// Keeps each ending in the order it came: a fixed word, or the message of a failed download.
// Progress is left out, so a list of length 1 means that the attempt ended exactly once.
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
    // Sets no game and no tutorial, so a lesson of these rows needs three archives, one for each
    // row.
    for (int id = 1; id <= 3; ++id) rows.push_back({.activity_id = id, .url = fmt::format("/a{}.zip", id)});
    return rows;
}

// The order of the members matters. The server's handlers use the mutex, the list of requests and
// the flags, so these are declared before it and outlive it. The member after it is destroyed
// first and lets waiting handlers go, since the server waits for them as it stops.
class Preparer : public testing::Test {
protected:
    Preparer() {
        platform::desktop::installDevice();
        // Starts from an empty configuration, so nothing set by an earlier test remains, and then
        // points the app at this test's server, which is already running by now.
        platform::config() = {};
        platform::config().useLocalServer(files.url());
    }

    // The handlers add to the list on the server's threads, so it is copied under the lock.
    std::vector<std::string> asked() {
        const std::scoped_lock lock(_mutex);
        return _asked;
    }

    // The first archive's handler may still wait when the next request comes.
    const ShortSeconds seconds{secondWhileAHandlerWaits};
    Driver driver;
    Reports reports;
    // Holds a reference to the reports, which are declared before it for that reason. One preparer
    // serves several attempts within a test.
    kq::utils::LessonPreparer preparer{threeActivities(), false, reports};
    /// What the first archive is: "silent", "empty", "listed" (57,000 bytes, which a list of 40 kB takes), "just past"
    /// (a byte more than a list of 40 kB takes), "unlisted, just past" (a byte more than an archive that no list gives
    /// may weigh), "long" or "long, stated" (64 MiB, without its length or with it), or an archive. Only "long, stated"
    /// comes with its length; the others come in chunks.
    std::atomic<const char*> first = "";
    // Ends the wait of a silent handler and cuts off an answer that is still being sent.
    std::atomic<bool> released = false;
    /// What the server sent of the first archive.
    std::atomic<std::size_t> sent = 0;
    // More than the 40,000 bytes that a list of 40 kB names, but less than the 105,536 that it
    // takes with the allowance, so this archive must be accepted.
    static constexpr std::size_t archiveBytes = 57'000;

private:
    // "just past" comes to 40,000 + 65,536 + 1 = 105,537 bytes. Both long shapes fall through to
    // 64 MiB.
    static std::size_t lengthOf(std::string_view shape) {
        if (shape == "listed") return archiveBytes;
        // 40,000 bytes, and the 64 KiB that a small file may weigh more than its list says.
        if (shape == "just past") return 40'000 + (64 << 10) + 1;
        if (shape == "unlisted, just past") return kq::utils::mostBytesOfAnUnlistedArchive + 1;
        return std::size_t{64} << 20;
    }

    void sendFirst(httplib::Response& response, std::string_view shape) {
        const bool isStated = shape == "long, stated";
        const std::size_t length = lengthOf(shape);
        const auto provide = [this, length, isStated](std::size_t offset, httplib::DataSink& sink) {
            // Sends at most 64 KiB at a time: 105,537 bytes go out as 65,536 and then 40,001.
            const std::string piece(std::min<std::size_t>(64 << 10, length - offset), 'z');
            // False breaks off the answer, either because the test is over or because the client
            // no longer takes data.
            if (released || !sink.write(piece.data(), piece.size())) return false;
            // Counted only after the write has succeeded. Bytes that the client has not read yet
            // are included, as they may still lie in the sockets.
            sent += piece.size();
            // An answer in chunks has no length to end it, so the end must be marked here. With a
            // stated length the server stops by itself.
            if (!isStated && offset + piece.size() == length) sink.done();
            return true;
        };
        if (isStated) {
            // The provider is called after this function has returned, so the inner lambda takes a
            // copy of "provide" and no reference to it.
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
            // Noted before anything is answered, so a request that is left in silence or broken
            // off is in the list too. The lock ends with this block and is not held while a
            // handler waits.
            const std::scoped_lock lock(_mutex);
            _asked.push_back(request.path);
        }
        // Only the first archive takes the chosen shape. It is read once for each request, so a
        // later change does not affect an answer already begun.
        const std::string_view shape = request.path == "/a1.zip" ? first.load() : "";
        while (shape == "silent" && !released) std::this_thread::sleep_for(5ms);
        if (shape == "listed" || shape.starts_with("long") || shape.ends_with("just past")) {
            return sendFirst(response, shape);
        }
        // Without a special shape the answer is a zip with no entries, 22 bytes long; "empty"
        // sends no bytes at all.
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
        // A second longer, in which a second report or a request for the next archive would show
        // itself.
        driver.wait(1);
        ASSERT_THAT(reports.heard, testing::SizeIs(1)) << shape;
        const bool isEmpty = std::string_view(shape) == "empty";
        // Only the answer without bytes may be reported as a lesson that holds nothing; silence
        // must give another message. Neither counts as a refusal.
        EXPECT_EQ(reports.heard[0] == kq::utils::emptyLesson, isEmpty) << shape << ": " << reports.heard[0];
        EXPECT_FALSE(kq::utils::isRefusal(reports.heard[0])) << reports.heard[0];
        EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << shape;
    }
    // One request for each attempt: the other two archives are not asked for once the first has
    // failed.
    EXPECT_THAT(asked(), ElementsAre("/a1.zip", "/a1.zip"));

    // The same preparer must be able to succeed after its failures, and it then asks for all three
    // archives in their order.
    first = "";
    preparer.startDownload();
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty() && reports.heard.back() == "prepared"; }));
    EXPECT_THAT(asked(), ElementsAre("/a1.zip", "/a1.zip", "/a1.zip", "/a2.zip", "/a3.zip"));
}

TEST_F(Preparer, AnArchiveThatComesToMoreThanTheLessonsListSaysIsRefusedAsSoonAsItDoesWhetherItsLengthIsStatedOrNot) {
    // In kilobytes; 0 for an archive that the list gives no size.
    const std::tuple<const char*, int, bool> cases[]{{"long", 40, false},
                                                     {"long, stated", 40, false},
                                                     {"just past", 40, false},
                                                     {"unlisted, just past", 0, false},
                                                     {"listed", 40, true}};
    for (const auto& [shape, listedKilobytes, isTaken] : cases) {
        // Replaces the size set in the round before; each round starts with its own listing and a
        // fresh count.
        kq::db::Connector::getInstance()->addFileSize({{"/a1.zip", listedKilobytes}});
        first = shape;
        sent = 0;
        reports.heard.clear();
        preparer.startDownload();
        ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); })) << shape;
        if (isTaken) {
            EXPECT_THAT(reports.heard, ElementsAre("prepared")) << shape;
            // The accepted archive is stored whole, although it weighs more than its list says.
            EXPECT_EQ(files::sizeOf(kq::paths::activityArchive("/a1.zip")), archiveBytes);
            continue;
        }
        ASSERT_THAT(reports.heard, testing::SizeIs(1)) << shape;
        EXPECT_TRUE(kq::utils::isRefusal(reports.heard[0])) << reports.heard[0];
        // What the sockets between them hold besides.
        EXPECT_LT(sent, std::size_t{17} << 20) << shape;
        EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << shape;
    }
    // The four refusals ask for the first archive once each. Only the fifth round, which is
    // accepted, goes on to the other two.
    EXPECT_THAT(asked(), ElementsAre("/a1.zip", "/a1.zip", "/a1.zip", "/a1.zip", "/a1.zip", "/a2.zip", "/a3.zip"))
        << "refused at one try";
}

TEST_F(Preparer, AnArchiveThatSaysItHoldsFarMoreThanItCameToIsNotUnpackedWhereverThereIsRoom) {
    files::createFolders(kq::paths::archives());
    for (const kq::db::Activity& row : threeActivities()) {
        writeStoredZip(kq::paths::activityArchive(row.url), {{"config.json", "{}"}});
    }
    // Some 32 kB that unpack to 32 MiB, within a lesson's cap.
    writeDeflatedZip(kq::paths::activityArchive("/a2.zip"), {{"config.json", "{}"}, {"a", std::string(32 << 20, 'a')}});
    preparer.extract();
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); }));
    EXPECT_THAT(reports.heard, ElementsAre("not unpacked"));
    // Holds both when the folder was never made and when it is there but empty.
    EXPECT_FALSE(files::exists(kq::paths::extracted()) && !files::list(kq::paths::extracted()).empty());
    // The two good archives are removed along with the bad one.
    EXPECT_THAT(files::list(kq::paths::archives()), IsEmpty()) << "fetched afresh the next time";
}

TEST(CourseArchives, EachComesOutWithinWhatAnArchiveMayUnpackTo) {
    const std::vector<std::string> archives = files::list(files::programFolder() + "content/archives/");
    // Without this an empty folder would let the loop below pass with nothing checked.
    ASSERT_GT(archives.size(), 100U) << "the course is not packed";
    // Takes the machine's own free room out of the question, so that the answer depends on the
    // limit alone. The pretence outlasts the test unless it is taken back, as is done at the end.
    kqhelper::utils::pretendFreeBytes(std::numeric_limits<std::uint64_t>::max());
    for (const std::string& archive : archives) {
        EXPECT_EQ(kqhelper::utils::fitTogether({{archive, "unused/"}}, "unused/", kqhelper::utils::UnzipLimits{}.bytes),
                  kqhelper::utils::Fit::Fits)
            << archive;
    }
    kqhelper::utils::pretendFreeBytes(std::nullopt);
}

TEST_F(Preparer, ALessonThatSaysItUnpacksToFarMoreThanAnyLessonOfTheCourseIsRefusedBeforeAnythingIsWritten) {
    files::createFolders(kq::paths::archives());
    for (const kq::db::Activity& row : threeActivities()) {
        writeStoredZip(kq::paths::activityArchive(row.url), {{"config.json", "{}"}});
    }
    // Stored, so no tighter than its file, but 65 MiB for one lesson.
    writeStoredZip(kq::paths::activityArchive("/a2.zip"), {{"config.json", "{}"}, {"a", std::string(65 << 20, 'a')}});
    // No cap is set here, so this is measured against the one that the preparer brings with it.
    preparer.extract();
    ASSERT_TRUE(driver.waitUntil([&] { return !reports.heard.empty(); }));
    EXPECT_THAT(reports.heard, ElementsAre("not unpacked"));
    EXPECT_FALSE(files::exists(kq::paths::extracted()) && !files::list(kq::paths::extracted()).empty());
}

TEST(CourseArchives, NoLessonComesNearWhatALessonMayUnpackToNorAnArchiveNearWhatOneThatNoListGivesMayWeigh) {
    const std::string folder = files::programFolder() + "content/";
    const auto catalogue = Value::fromJson(files::readIfPresent(folder + "catalogue.json").value_or(""));
    ASSERT_TRUE(catalogue) << "the course is not packed";
    std::map<std::int64_t, std::string> gameArchives;
    for (const Value& game : (*catalogue)["games"].asVector()) {
        // Maps a game's id to the path of its archive. Games without an archive are left out, so
        // an activity that names one adds nothing below.
        if (game.has("archive")) gameArchives[game["id"].asInt()] = folder + "archives/" + game["archive"].asString();
    }
    kqhelper::utils::pretendFreeBytes(std::numeric_limits<std::uint64_t>::max());
    int lessons = 0;
    for (const Value& grade : (*catalogue)["grades"].asVector()) {
        for (const Value& skill : grade["skills"].asVector()) {
            for (const Value& lesson : skill["lessons"].asVector()) {
                // A set, so that an archive shared by several activities of a lesson is counted
                // once.
                std::set<std::string> archives;
                for (const Value& part : lesson["parts"].asVector()) {
                    for (const Value& activity : part["activities"].asVector()) {
                        archives.insert(folder + "archives/" + activity["archive"].asString());
                        if (activity.has("tutorial")) {
                            archives.insert(folder + "archives/" + activity["tutorial"]["archive"].asString());
                        }
                        if (const auto game = gameArchives.find(activity["game_id"].asInt());
                            game != gameArchives.end()) {
                            archives.insert(game->second);
                        }
                    }
                }
                kqhelper::utils::UnzipList all;
                for (const std::string& archive : archives) {
                    all.emplace_back(archive, "unused/");
                    // A quarter of the limit is asked for and not the limit itself, so the course
                    // can grow before a real lesson is refused. The same margin is used for the
                    // whole lesson below.
                    EXPECT_LT(files::sizeOf(archive).value_or(0), kq::utils::mostBytesOfAnUnlistedArchive / 4)
                        << archive;
                }
                EXPECT_EQ(kqhelper::utils::fitTogether(all, "unused/", kq::utils::mostBytesOfALesson / 4),
                          kqhelper::utils::Fit::Fits)
                    << lesson["id"].asInt();
                ++lessons;
            }
        }
    }
    kqhelper::utils::pretendFreeBytes(std::nullopt);
    // Guards against a catalogue that parses but yields few lessons or none, for which the loops
    // would pass without checking much.
    EXPECT_GT(lessons, 400);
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
