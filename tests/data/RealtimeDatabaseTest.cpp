/*
 * Connects the app to a real tree service behind an HTTP server on the loopback interface and
 * checks what crosses between the two. The tests change data through the app's own classes or, as
 * a second device would, through a plain HTTP client, and then look at the other side. Uploads,
 * reads and the listening stream are handled on the server's threads, so what these record for the
 * tests is atomic or under a mutex. App time is stepped by the driver, while streams and slow
 * transfers take real time, which is why some tests sleep as well as wait.
 */
#include "data/RealtimeDatabase.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <thread>

#include "core/kqhelper/Language.h"
#include "engine/Events.h"
#include "server/tree/TreeService.h"
#include "tests/data/DataFixture.h"
#include "tests/scripted/ShortSeconds.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

/// The app with a real tree server, which knows user 12 and can be made to fail.
class RealtimeDatabaseTest : public DataFixture {
protected:
    // The routes and the recording handler are in place before the server listens, and the system
    // picks the port, so that tests running side by side do not collide.
    RealtimeDatabaseTest() {
        tree.mount(http);
        http.set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            // Only writes answered with 204 are recorded, so a write refused for its token does
            // not show up in the list.
            if (response.status == 204) writes.push_back(request.path);
            // The count goes up for each stream request and never down, so a stream that was
            // dropped and opened again shows as 2.
            if (request.get_header_value("Accept") == "text/event-stream") ++streams;
        });
        port = http.bind_to_any_port("127.0.0.1");
        thread = std::jthread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::yield();
        signIn();
    }

    ~RealtimeDatabaseTest() override {
        // The server would wait for the app's idle connections.
        driver.reset();
        tree.stop();
        http.stop();
    }

    static kq::RealtimeDatabase& mirror() { return *kq::RealtimeDatabase::getInstance(); }
    // The id and the token have to match what the tree's check below accepts.
    static void signIn() { database().saveIndentity("12", "token"); }
    void connect() { mirror().connect(fmt::format("http://127.0.0.1:{}/tree/", port)); }

    /// Acts as another device of the same account.
    httplib::Client otherDevice() const {
        httplib::Client client("127.0.0.1", port);
        client.set_bearer_token_auth("token");
        return client;
    }
    // The node starts with a slash, or is empty for the user's whole tree. A request that got no
    // answer has no body to take, so the server must be running.
    std::string cloud(const std::string& node) { return otherDevice().Get("/tree/users/12" + node + ".json")->body; }
    // A patch leaves the nodes it does not name alone, and its keys may be paths, such as
    // "profiles/2".
    void setCloud(const std::string& json) { otherDevice().Patch("/tree/users/12.json", json, "application/json"); }

    /// A stream runs in real time, which the stepped clock does not wait for.
    bool eventually(const std::function<bool()>& condition) {
        // The comma expression sleeps and then yields false, so each failed check gives the
        // server's threads 2 ms of real time.
        return driver->waitUntil([&] { return condition() || (std::this_thread::sleep_for(2ms), false); }, 60);
    }

    /// Gives the failure's message.
    std::string retrieve() {
        // Success gives an empty message, so an empty text cannot stand for a missing answer; the
        // optional keeps the two apart.
        std::optional<std::string> result;
        // Declared after the result, the owner ends first, while the variable that the callback
        // writes to still exists.
        const Owner owner;
        mirror().retrieveData(owner, [&](bool, const std::string& message) { result = message; });
        driver->waitUntil([&] { return result.has_value(); });
        return result.value_or("no answer");
    }

    std::vector<std::string> writtenPaths() {
        const std::lock_guard lock(mutex);
        return writes;
    }

    std::atomic<bool> tokenIsKnown = true;
    server::TreeService tree{":memory:", [this](const server::TreeService::Credentials& credentials) {
                                 return tokenIsKnown && credentials.token == "token" ? std::optional<std::int64_t>(12)
                                                                                     : std::nullopt;
                             }};
    std::mutex mutex;
    std::vector<std::string> writes;
    std::atomic<int> streams = 0;
    httplib::Server http;
    int port = 0;
    // Declared last and so destroyed first: the thread is joined while the server and the tree
    // that it uses still exist.
    std::jthread thread;
};

TEST_F(RealtimeDatabaseTest, TheFullUploadCarriesTheParentTheSettingsAndTheCurrentChild) {
    database().updateUser({.user_id = 12, .name = "Mai", .email = "m@x.example"});
    addChild("An");
    // Binh is added last and so is the current child, which is why the expected tree has child 2
    // and no child 1.
    addChild("Binh");
    profiles().updateLearnedLesson(2, {{7, {4, 1}}});
    profiles().updateLastLearnedSkill(2, kindergarten, 30);
    // The cloud already has a skill for another grade. The upload has to add 92 beside 295 and not
    // replace the whole node.
    setCloud(R"({"profiles/2": {"last_learned_skill": {"295": 12}}})");
    connect();
    mirror().saveData();
    driver->wait(1);

    // Both sides are parsed before they are compared, so the order of keys and the spacing do not
    // matter.
    EXPECT_EQ(Value::fromJson(cloud("")), Value::fromJson(R"({
        "user_info": {"name": "Mai", "email": "m@x.example", "phone": "", "address": ""},
        "user_settings": {"key_default_create_profile": "false", "key_default_convert_profile_data": "false",
            "key-ingame-onboard-speaker": "true", "key-ingame-onboard-menu": "true",
            "key_default_ask_notification_permission": "false", "key-display-language-id": "1"},
        "profiles": {"2": {
            "profile_info": {"id": 2, "avatar": "avatar/avatar_2.png", "grade_id": 92, "converted": false},
            "lesson": {"7": {"learned_step": 4, "learned_coin": 1}},
            "last_learned_skill": {"295": 12, "92": 30}}}})"))
        << cloud("");
}

TEST_F(RealtimeDatabaseTest, WritesWaitOnDiskAndGoOutInOrderToTheirOwnUser) {
    addChild("An");
    // Nothing is expected to answer at this port, so the writes that follow have to wait.
    mirror().connect("http://127.0.0.1:1/");
    learn(1, 1, 0);
    learn(2, 1, 0);
    learn(1, 2, 1);
    EXPECT_EQ(retrieve(), "<error> HttpRequest failed!<firebase_error> request time out");
    // Signing out keeps the waiting writes of user 12. Lesson 3 is learned while nobody is signed
    // in, belongs to no account and must not go out later.
    database().removeUser();
    learn(3, 1, 0);
    restart();

    connect();
    driver->wait(5);
    EXPECT_TRUE(writtenPaths().empty()) << "nobody is signed in";

    signIn();
    // The writes are first refused for their token. They have to stay in the queue and be tried
    // again once it is accepted.
    tokenIsKnown = false;
    connect();
    driver->wait(5);
    tokenIsKnown = true;
    driver->wait(10);
    // Lesson 1 was written twice but goes out once, with its later value and in its later place,
    // behind lesson 2.
    EXPECT_EQ(writtenPaths(), (std::vector<std::string>{"/tree/users/12/profiles/1/lesson/2.json",
                                                        "/tree/users/12/profiles/1/lesson/1.json"}));
    EXPECT_EQ(cloud("/profiles/1/lesson/1/learned_step"), "2");
}

TEST_F(RealtimeDatabaseTest, ReadingTheTreeUpdatesOnlyTheChildrenWhoAreHere) {
    addChild("An", 3);
    // Only child 3 exists on this device, so 5 must not be created, and "x" is not even a profile.
    // The empty avatar is expected to become a default picture.
    setCloud(R"({"profiles": {"3": {"profile_info": {"avatar": "", "grade_id": 220, "converted": false}},
                              "5": {"profile_info": {"grade_id": 220}}, "x": 1},
                 "user_settings": {"key-display-language-id": "4", "key_default_create_profile": "true", "key_logged_in": "true"},
                 "realtime_variable": {"accountv3_skip_counter_enter_info": 2}})");
    int changes = 0, reminders = 0;
    Owner screen;
    events::on(screen, kq::Profile::changedEvent, [&] { ++changes; });
    mirror().onReminderCount = [&](int count) { reminders = count; };
    connect();

    EXPECT_EQ(retrieve(), "");
    EXPECT_EQ(profiles().getProfiles(),
              (std::vector<kq::db::Profile>{{3, "An", "avatar/avatar_1.png", gradeOne, 2, 5}}));
    EXPECT_TRUE(settings().getBoolForKey(kq::Profile::convertedKey(3), false)) << "a converted flag of false";
    EXPECT_TRUE(kqhelper::language::isDisplayVNLang());
    EXPECT_TRUE(settings().getBoolForKey("key_default_create_profile", false));
    // The tree may set only certain settings, and the login state is not one of them.
    EXPECT_FALSE(settings().getBoolForKey("key_logged_in", false));
    // The whole read raises a single change event, however many values it brought.
    EXPECT_EQ(std::pair(changes, reminders), std::pair(1, 2));
}

TEST_F(RealtimeDatabaseTest, OlderDataInTheCloudNeverUndoesThisDevices) {
    addChild("An");
    // For lesson 1 the cloud has fewer steps but more coins than this device, so the result is 5
    // and 2. The skill 0 for grade 92 must not replace 7, while 8 for grade 220 is new here and
    // taken.
    setCloud(R"({"profiles/1": {"profile_info": {"grade_id": 92}, "last_learned_skill": {"92": 0, "220": 8},
                                "lesson": {"1": {"learned_step": 3, "learned_coin": 2}, "2": {"learned_step": 1}}}})");
    profiles().updateLearnedLesson(1, {{1, {5, 1}}});
    profiles().updateLastLearnedSkill(1, kindergarten, 7);
    // The grade is changed before connecting, so the cloud cannot know of it yet, and its 92 must
    // not win.
    profiles().setProfileGradeId(gradeOne);
    connect();

    EXPECT_EQ(retrieve(), "");
    EXPECT_EQ(profiles().getProfileGradeId(), gradeOne);
    bool loaded = false;
    const Owner owner;
    mirror().loadProfileData(owner, 1, [&] { loaded = true; });
    ASSERT_TRUE(driver->waitUntil([&] { return loaded; }));
    EXPECT_EQ(statusOf(1), std::pair(5, 2));
    EXPECT_EQ(statusOf(2), std::pair(1, 0));
    EXPECT_EQ(profiles().getLastLearnedSkillId(kindergarten), 7);
    EXPECT_EQ(profiles().getLastLearnedSkillId(gradeOne), 8);
}

TEST_F(RealtimeDatabaseTest, AFullUploadKeepsTheLargerCountsOfAnotherDeviceOfTheAccount) {
    const auto uploadAndLoad = [&] {
        const auto uploads = [&] { return std::ranges::count(writtenPaths(), "/tree/users/12/profiles/3.json"); };
        // The list of writes lives as long as the server and spans both devices, so only an upload
        // beyond the earlier ones counts.
        const auto before = uploads();
        connect();
        // The full upload carries the current child, and after a change of device nobody has been
        // chosen yet.
        profiles().switchProfile(3);
        mirror().saveData();
        ASSERT_TRUE(driver->waitUntil([&] { return uploads() > before; }));
        bool loaded = false;
        const Owner owner;
        mirror().loadProfileData(owner, 3, [&] { loaded = true; });
        ASSERT_TRUE(driver->waitUntil([&] { return loaded; }));
    };
    addChild("An", 3);
    profiles().updateLearnedLesson(3, {{1, {5, 1}}});
    uploadAndLoad();

    switchDevice();
    signIn();
    addChild("An", 3);
    // The cloud has step 5 and 1 coin for lesson 1. With 2 steps and 2 coins from here, the larger
    // of each gives 5 and 2, both in the tree and on this device.
    profiles().updateLearnedLesson(3, {{1, {2, 2}}, {2, {4, 3}}});
    uploadAndLoad();
    EXPECT_EQ(Value::fromJson(cloud("/profiles/3/lesson")), Value::fromJson(R"({
        "1": {"learned_step": 5, "learned_coin": 2}, "2": {"learned_step": 4, "learned_coin": 3}})"))
        << cloud("/profiles/3/lesson");
    EXPECT_EQ(std::pair(statusOf(1), statusOf(2)), std::pair(std::pair(5, 2), std::pair(4, 3)));

    // The first device comes back with its old folder and is still signed in. It knows only lesson
    // 1 with 5 and 1, so the rest has to come from the cloud.
    switchDevice();
    uploadAndLoad();
    EXPECT_EQ(std::pair(statusOf(1), statusOf(2)), std::pair(std::pair(5, 2), std::pair(4, 3)));
}

TEST_F(RealtimeDatabaseTest, SettingsFollowAnotherDeviceUntilTheListenerIsRemoved) {
    addChild("An");
    connect();
    mirror().saveData();
    driver->wait(1);
    setCloud(R"({"user_settings/key-display-language-id": "4"})");
    ASSERT_TRUE(eventually(kqhelper::language::isDisplayVNLang));

    mirror().removeListener(12);
    setCloud(R"({"user_settings/key-display-language-id": "1"})");
    // The real sleep gives a stream time to deliver the change and the stepped wait gives the app
    // time to apply it. Without both, the check could pass merely because it came too early.
    std::this_thread::sleep_for(50ms);
    driver->wait(20);
    EXPECT_TRUE(kqhelper::language::isDisplayVNLang());
}

TEST_F(RealtimeDatabaseTest, TheListeningStreamStaysOpenPastTheDeadlineOfARead) {
    // A read's 15 s are then 0.75 s, and the stream's 30 s without a byte 1.5 s.
    const ShortSeconds seconds(50ms);
    addChild("An");
    connect();
    mirror().saveData();
    driver->wait(1);
    ASSERT_TRUE(eventually([&] { return streams == 1; }));
    // Another device changes the language again and again, for longer than a read may take.
    for (int change = 0; change < 10; ++change) {
        // Ten changes 150 ms apart take 1.5 s, twice the shortened deadline of a read, while each
        // gap stays far below the stream's limit for silence. The last change is number 9, which
        // is odd, so 4 is the language that remains.
        setCloud(fmt::format(R"({{"user_settings/key-display-language-id": "{}"}})", change % 2 == 0 ? 1 : 4));
        std::this_thread::sleep_for(150ms);
    }
    EXPECT_TRUE(eventually(kqhelper::language::isDisplayVNLang));
    EXPECT_EQ(streams, 1);
}

TEST_F(RealtimeDatabaseTest, ACloudHostThatTricklesItsAnswerIsGivenUpAtItsDeadlineAndTheLogSaysSo) {
    httplib::Server trickling;
    trickling.Get(".*", [](const httplib::Request&, httplib::Response& response) {
        // The body has no end and sends one blank every half second. The connection is thus never
        // idle for long, and a limit on silence alone would not end the read.
        response.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(500ms);
            return sink.write(" ", 1);
        });
    });
    const int tricklingPort = trickling.bind_to_any_port("127.0.0.1");
    // Declared after the server, the thread is joined before the server is destroyed. The join
    // returns only because stop() is called further down.
    std::jthread serving([&] { trickling.listen_after_bind(); });
    while (!trickling.is_running()) std::this_thread::yield();
    mirror().connect(fmt::format("http://127.0.0.1:{}/tree/", tricklingPort));
    // The clock stands still while the read waits, so that only the transfer's own deadline can end it.
    driver->setPatience(40s);

    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const std::string message = retrieve();
    const auto waited = std::chrono::steady_clock::now() - start;
    const std::string log = testing::internal::GetCapturedStderr();
    trickling.stop();
    EXPECT_FALSE(message.empty());
    EXPECT_THAT(log, testing::HasSubstr("No whole answer to a read of \"\""));
    // The bounds enclose the 15 s deadline of a read and lie well below the driver's patience of
    // 40 s, so neither an early failure nor the driver giving up can pass for it.
    EXPECT_GT(waited, 14s);
    EXPECT_LT(waited, 25s);
}

}  // namespace
