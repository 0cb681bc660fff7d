/*
 * Launches the whole application on temporary data folders and checks what a start leaves on disk,
 * draws and reports, along with the folder lock and the command line's parsing. A driver owns a
 * run: it is built on a folder, the application is launched, and steps or waits move time on.
 * Tests of what survives a restart end one driver and build another on the same folder. Several
 * checks depend on the exact moment, since some files are written only after the first picture.
 */
#include "app/Application.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "analytics/EventFile.h"
#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/Wiring.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "data/Profile.h"
#include "data/RealtimeDatabase.h"
#include "data/User.h"
#include "engine/Driver.h"
#include "engine/Engine.h"
#include "engine/draw/DrawList.h"
#include "platform/Platform.h"
#include "services/account/Login.h"
#include "services/account/UserRequests.h"

using namespace engine;
using app::Application;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// Reads the link from the settings, where taking a link leaves it, so it tells which link was
// taken last.
std::string receivedLink() {
    return TWDefault::getInstance()->getStringForKey("key.qrcode.scan.received");
}

TEST(Application, PreparesItsFolderAndComesBackInTheChosenLanguage) {
    const TemporaryFolder folder;
    // What an unpacking cut short by a crash leaves.
    const std::string leftovers[]{"common_resource.unpacking-a1b2c3", "extract/7.unpacking-d4e5f6"};
    for (const std::string& name : leftovers) std::filesystem::create_directories(folder.path() + name);
    {
        // The block ends this driver before the next one is built, so the second launch has only
        // what the folder holds.
        Driver driver({.dataFolder = folder.path()});
        Application::launch();
        driver.step();
        for (const char* name : {"activities", "profile", "common_resource", "user_config"}) {
            EXPECT_TRUE(std::filesystem::exists(folder.path() + name)) << name;
        }
        // Nothing reads the settings database before the first picture, so it is made after it.
        EXPECT_FALSE(std::filesystem::exists(folder.path() + "twdefault.sqlite"));
        driver.wait(0.2f);
        EXPECT_TRUE(std::filesystem::exists(folder.path() + "twdefault.sqlite"));
        for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(folder.path() + name)) << name;
        EXPECT_EQ(kqhelper::language::getDisplayTextForKey("common.back"), "Back");
        // The second launch finds this choice in the folder and gives the Vietnamese text without
        // being told again.
        kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
        // Replaces the database with a recognisable text. If a launch made the file anew although
        // it exists, the text would be gone.
        files::write(folder.path() + "twdefault.sqlite", "kept");
    }
    Driver driver({.dataFolder = folder.path()});
    Application::launch();
    driver.step();
    EXPECT_EQ(kqhelper::language::getDisplayTextForKey("common.back"), "Quay lại");
    EXPECT_EQ(files::read(folder.path() + "twdefault.sqlite"), "kept");
    EXPECT_THAT(missing::list(), testing::IsEmpty());
}

/// Where the first frame of a launch on the folder puts its corners and its pictures' parts.
std::vector<float> firstFrame(const std::string& folder, bool readAhead) {
    RuntimeOptions options{.dataFolder = folder};
    if (readAhead) {
        // Names the files of the first scene for the given settings, so that the runtime can read
        // them ahead of the launch.
        options.firstScreen = [](const Value& settings) { return app::firstSceneFiles(settings, {1024, 768}, false); };
    }
    Driver driver(std::move(options));
    // As long as the window takes to open on a busy machine: what was chosen has been read by then.
    if (readAhead) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Application::launch();
    driver.step();
    std::vector<float> drawn;
    // Each corner adds four numbers, its position and its place in the picture. The colour is
    // unpacked but not kept, so a difference in colour alone would not show.
    for (const auto& [position, uv, color] : driver.runtime().buildFrame().getVertices()) {
        drawn.insert(drawn.end(), {position.x, position.y, uv.x, uv.y});
    }
    EXPECT_THAT(missing::list(), testing::IsEmpty());
    return drawn;
}

TEST(Application, ItsFirstSceneIsTheSameWhenWhatItShowsWasReadWhileTheWindowOpened) {
    for (const bool languageChosen : {false, true}) {
        // Each launch gets a folder of its own, because the first one writes settings and files
        // that would change how the second starts.
        const TemporaryFolder plain, ahead;
        if (languageChosen) {
            for (const TemporaryFolder* folder : {&plain, &ahead}) {
                // Written before the launch, so that the second round starts as an installation
                // where the language screen has already been shown.
                ASSERT_TRUE(files::write(folder->path() + "settings.json", R"({"is_language_selection_show": true})"));
            }
        }
        const std::vector<float> drawn = firstFrame(plain.path(), false);
        // Two empty frames would be equal too, so the comparison below means something only if
        // this holds.
        EXPECT_FALSE(drawn.empty());
        EXPECT_EQ(firstFrame(ahead.path(), true), drawn) << languageChosen;
    }
}

TEST(Application, SavesTheSettingsOfItsStartInOneWriteOnceItsFirstPictureIsUpAndEachLaterOneAtOnce) {
    const TemporaryFolder folder;
    const std::string saved = folder.path() + "settings.json";
    Driver driver({.dataFolder = folder.path()});
    Application::launch();
    driver.step();
    // The first picture has been stepped but nothing is saved yet; the settings of the start are
    // gathered until the wait that follows.
    EXPECT_FALSE(files::exists(saved));
    driver.wait(0.2f);
    EXPECT_THAT(files::readIfPresent(saved).value_or(""), HasSubstr(R"("first_update":true)"));
    TWDefault::getInstance()->setBoolForKey("later", true);
    // There is no step or wait between the change and this read, so the setting has to be on disk
    // when the call returns.
    EXPECT_THAT(files::readIfPresent(saved).value_or(""), HasSubstr(R"("later":true)"));
}

TEST(Application, GivesTheAnalyticsTheIdentityOfTheInstallationAsItLaunches) {
    const TemporaryFolder folder;
    // The identifier, then the properties, as the first channel writes them.
    const auto identity = [] {
        constexpr std::string_view channel = R"("firebase","kind":")";
        std::vector<std::string> found;
        for (const std::string& line : kqhelper::string::split(*files::read(kq::analytics::eventFilePath()), '\n')) {
            const auto kind = line.find(channel);
            if (kind == std::string::npos) continue;
            const std::string rest = line.substr(kind + channel.size());
            if (rest.starts_with("identifier") || rest.starts_with("properties")) found.push_back(rest);
        }
        return found;
    };
    {
        Driver driver({.dataFolder = folder.path()});
        Application::launch();
        driver.step();
        EXPECT_THAT(identity(), testing::ElementsAre(R"(identifier","name":"0","data":{}})",
                                                     R"(properties","name":"","data":{"click_to_join_fb_group":"no"}})",
                                                     R"(properties","name":"","data":{"uid":"0"}})",
                                                     R"(properties","name":"","data":{"pid":"0"}})"));
        // Made after the first launch has reported, these changes can only show in the report of
        // the next one.
        kq::User::getInstance()->saveIndentity("42", "token");
        TWDefault::getInstance()->setBoolForKey("key.user.click.to.join.group", true);
        driver.wait(1);
    }
    Driver driver({.dataFolder = folder.path()});
    Application::launch();
    driver.step();
    const std::vector<std::string> later = identity();
    // The file keeps the lines of the first launch, so the last four are those of the second. They
    // carry the new user, 42, and the changed group answer, while the identifier and the pid are
    // still 0.
    EXPECT_THAT(std::vector(later.end() - 4, later.end()),
                testing::ElementsAre(R"(identifier","name":"0","data":{}})",
                                     R"(properties","name":"","data":{"click_to_join_fb_group":"yes"}})",
                                     R"(properties","name":"","data":{"uid":"42"}})",
                                     R"(properties","name":"","data":{"pid":"0"}})"));
}

TEST(Application, MakesItsDataFolderAndTheFilesInItForItsOwnerAlone) {
    const TemporaryFolder parent;
    // Only the parent exists so far. The application's own code has to create this folder, and so
    // decides its permissions.
    const std::string folder = parent.path() + "zumbo/";
    {
        // Declared before the driver and therefore released after it, so the folder stays locked
        // until the run has ended.
        const app::DataFolderLock lock(folder);
        Driver driver({.dataFolder = folder});
        Application::launch();
        driver.step();
        kq::Profile* profiles = kq::Profile::getInstance();
        // Creating a child and switching to it adds a profile's files to those that are checked.
        profiles->switchProfile(profiles->createProfile("An", kq::db::Profile::girl, 5, "", 92));
        driver.wait(1);
    }
    const auto permissions = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    EXPECT_EQ(permissions(folder), std::filesystem::perms::owner_all);
    int databases = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        databases += entry.path().extension() == ".sqlite";
        // Taking away the owner's bits leaves those of the group and of everyone else, and none
        // may be set.
        EXPECT_EQ(permissions(entry.path()) & ~std::filesystem::perms::owner_all, std::filesystem::perms::none)
            << entry.path();
    }
    // Keeps the loop from passing on a folder that holds next to nothing.
    EXPECT_GE(databases, 4);
}

TEST(Application, ProgressReachesTheAccountAndComesBackFromIt) {
    Driver driver;
    Application::launch();
    ap::api::Login::call(services::background(), {}, [](auto&&...) {});
    driver.wait(1);
    kq::Profile* profiles = kq::Profile::getInstance();
    profiles->switchProfile(profiles->createProfile("An", kq::db::Profile::girl, 5, "", 92));
    kq::RealtimeDatabase::getInstance()->saveData();
    profiles->updateLearnedLesson({.lesson_id = 7}, 4, 1);
    driver.wait(1);
    // The time of the last update starts at 0, so a larger value shows that the progress was sent.
    EXPECT_GT(TWDefault::getInstance()->getIntegerForKey(ap::api::UpdateUserInfo::updateTimeKey), 0);

    // Wipes the lesson's local status first. The 4 and 1 found after loading can then only have
    // come back from the account.
    profiles->updateLearnedLesson(1, {{7, {0, 0}}});
    kq::RealtimeDatabase::getInstance()->loadProfileData(services::background(), 1, {});
    driver.wait(1);
    EXPECT_EQ(profiles->getStatusOfLesson(7), (kq::LessonStatus{4, 1}));
}

TEST(Application, TakesLinksAtLaunchAndOnReturnUnlessAScanJustEnded) {
    Driver driver;
    Application::launch({.link = "http://zumbo.example/first"});
    driver.step();
    EXPECT_EQ(receivedLink(), "http://zumbo.example/first");

    platform::links().receive("http://zumbo.example/second");
    // This flag holds back the link for one return to the foreground. The first pass therefore
    // still sees the first link, and the second pass takes the one that was waiting.
    TWDefault::getInstance()->setBoolForKey("no_fetch_when_qr_scan", true);
    for (const char* expected : {"first", "second"}) {
        driver.runtime().setInBackground(true);
        driver.runtime().setInBackground(false);
        driver.step();
        EXPECT_THAT(receivedLink(), testing::EndsWith(expected));
    }
    // The pattern also fixes the order: the pid property, then the start of a session, then its
    // end.
    EXPECT_THAT(files::read(kq::analytics::eventFilePath()).value_or(""),
                testing::ContainsRegex("\"pid\".*event_session_start.*event_session_finish"));
}

TEST(DataFolderLock, RefusesASecondAppAndAFolderThatCannotBeWritten) {
    const TemporaryFolder folder;
    // Gives a closure that takes the lock and lets it go at once, as ThrowsMessage needs something
    // to call. The name is captured by value because the outer lambda's parameter is gone by the
    // time the closure runs.
    const auto lock = [&](const char* name) { return [&, name] { app::DataFolderLock(folder.path() + name); }; };
    {
        const app::DataFolderLock first(folder.path() + "data");
        EXPECT_THAT(lock("data"), ThrowsMessage<StartError>(HasSubstr("already using")));
    }
    // The first lock ended with the block above, so the same folder can be taken again.
    EXPECT_NO_THROW(lock("data")());
    EXPECT_THAT(lock("data/lock/below"), ThrowsMessage<StartError>(HasSubstr("cannot write")));
}

// The prefix is taken off when it is there, and a link without it passes unchanged. A prefix with
// nothing behind it gives an empty link.
TEST(CommandLine, ALinkFromTheDesktopsHandlerIsTheWorksheetLinkThatItWraps) {
    const std::pair<const char*, const char*> cases[] = {
        {"zumbo-math:https://link.zumbo.example/wsv1k1", "https://link.zumbo.example/wsv1k1"},
        {"https://link.zumbo.example/wsv1k1", "https://link.zumbo.example/wsv1k1"},
        {"zumbo-math:", ""},
        {"", ""},
    };
    for (const auto& [given, link] : cases) EXPECT_EQ(app::linkFromDesktop(given), link) << given;
}

TEST(CommandLine, AWindowSizeIsTwoSensibleNumbers) {
    EXPECT_EQ(app::parseWindowSize("1366x768"), Size(1366, 768));
    // Covers text without numbers, a missing height, zero, a negative width, a third number, and a
    // width that does not fit into 32 bits. Each gives no size at all and not a corrected one.
    for (const char* text : {"", "x", "1366", "1366x", "0x0", "-800x600", "800x600x1", "99999999999x768"}) {
        EXPECT_EQ(app::parseWindowSize(text), std::nullopt) << text;
    }
}

}  // namespace
