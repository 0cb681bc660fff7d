// The clients against servers that answer in ways in which ours does not.
#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <httplib.h>
#include <zlib.h>

#include <filesystem>
#include <future>

#include "core/kqhelper/Device.h"
#include "data/DataPaths.h"
#include "data/User.h"
#include "engine/Files.h"
#include "engine/Settings.h"
#include "services/Notices.h"
#include "services/account/LoadUpdate.h"
#include "services/account/PasswordRequests.h"
#include "services/account/ProfileRequests.h"
#include "services/account/UserRequests.h"
#include "services/content/AppInfo.h"
#include "services/content/Base.h"
#include "services/content/Categories.h"
#include "services/content/LessonDetails.h"
#include "services/content/Requests.h"
#include "tests/services/ServicesFixture.h"

using namespace ap::api;
using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Done = std::function<void(bool)>;

// The data is put in as it stands and not quoted, so it has to be JSON text itself, such as "{}"
// or "[1]".
std::string success(const std::string& data) {
    return R"({"status":"success","code":200,"message":"","data":)" + data + "}";
}

class Replies : public ServicesFixture {
protected:
    bool succeedsWith(const std::string& body, const std::function<void(Done)>& request) {
        // The server lives only for this one request, and the app stays pointed at its address
        // afterwards. Whatever sends the next request has to name a server again.
        const ScriptedServer scripted(body);
        useServerAt(scripted.url());
        return succeeds(request);
    }
    bool appInfoSucceedsWith(const std::string& document) {
        return succeedsWith(server::zipOneFile("a", document),
                            [&](Done d) { kq::api::AppInfo::call(owner, outcomeTo(d)); });
    }
    // The settings are taken as the bytes of their file, so that any changed key shows. Games and
    // notifications are not part of it, and a test that cares about them checks them apart.
    static auto storedData() {
        return std::tuple(contentsOf(files::writableFolder() + "settings.json"), database().getUser(),
                          database().getAccessToken(), database().getProfiles(), database().getLessons(),
                          database().getActivitiesOfLesson(7));
    }
};

TEST_F(Replies, AnAcceptedUserUpdateIsWrittenHereWithItsTimeAndARefusedOneLeavesBoth) {
    runContentChain();
    signInAsGuest();
    const char* stamp = UpdateUserInfo::updateTimeKey;
    kq::db::User user = database().getUser();
    user.name = "Old";
    user.phone = "0900000000";
    database().updateUser(user);
    struct Case {
        const char* name;
        const char* phone;
        const char* keptName;
        const char* keptPhone;
    };
    // What is left empty is kept as it stands.
    for (const auto& [name, phone, keptName, keptPhone] :
         {Case{"Ann", "", "Ann", "0900000000"}, Case{"", "0911222333", "Ann", "0911222333"}}) {
        // Set back to 0 each time, so that the time of the round before cannot pass for a new one.
        // The cases build on each other: the second sends no name and expects the "Ann" that the
        // first has stored.
        settings().setIntegerForKey(stamp, 0);
        ASSERT_TRUE(
            succeedsWith(success("{}"), [&](Done d) { UpdateUserInfo::call(owner, name, phone, outcomeTo(d)); }));
        EXPECT_EQ(database().getUser().name, keptName);
        EXPECT_EQ(database().getUser().phone, keptPhone);
        // Some time passes between the reply and this line, so a difference of up to 5 is allowed.
        EXPECT_NEAR(settings().getIntegerForKey(stamp), kqhelper::device::getCurrentTime(), 5);
    }
    // The whole record is written as it was sent.
    kq::db::User whole = database().getUser();
    whole.email = "ann@home.example";
    ASSERT_TRUE(succeedsWith(success("{}"), [&](Done d) { UpdateUserInfo::call(owner, whole, outcomeTo(d)); }));
    EXPECT_EQ(database().getUser().email, "ann@home.example");
    settings().setIntegerForKey(stamp, 0);
    // The refused update must leave both the name and the time, which was just set to 0, as they
    // are.
    EXPECT_FALSE(succeedsWith(R"({"status":"fail","code":400,"message":"no","data":{}})",
                              [&](Done d) { UpdateUserInfo::call(owner, "Bob", "", outcomeTo(d)); }));
    EXPECT_EQ(database().getUser().name, "Ann");
    EXPECT_EQ(settings().getIntegerForKey(stamp), 0);
}

TEST_F(Replies, EachBadOneGivesExactlyOneFailureAndChangesNothing) {
    // Fills the settings, the course, the user and a child first, so that a bad reply has
    // something to damage.
    runContentChain();
    signInAsGuest();
    runAccountChain();
    addChild("Mia");
    const auto before = storedData();
    // Two empty texts would compare equal and prove nothing, so the settings file must have been
    // read.
    ASSERT_FALSE(std::get<0>(before).empty());

    const std::function<void(Done)> requests[]{
        [&](Done d) { kq::api::Register::call(owner, d); },
        [&](Done d) { kq::api::AppInfo::call(owner, outcomeTo(d)); },
        [&](Done d) { Login::call(owner, {}, outcomeTo(d)); },
        [&](Done d) { APRegisterAPI::call(owner, {}, outcomeTo(d)); },
        [&](Done d) { VerifyOpt::call(owner, "1234", outcomeTo(d)); },
        [&](Done d) { CreateProfile::call(owner, {.name = "Ben"}, false, outcomeTo(d)); },
        [&](Done d) { ProfilesList::call(owner, outcomeTo(d)); },
        [&](Done d) { LoadUpdate::call(owner, outcomeTo(d)); },
    };
    // A reply that the clients could take. The ids of 9 differ from the stored ones, so that a
    // client which used it in spite of the damage would change the data.
    const std::string whole = success(R"({"device_id":"x","user_id":9,"access_token":"t","profile_id":9})");
    std::promise<void> release;
    // Shared, because the handlers of several requests wait for the same release at once.
    const std::shared_future<void> released = release.get_future();
    // The script takes copies of the body and the status, as it is called long after this function
    // has returned.
    const auto answering = [](std::string body, int status = 200) {
        return [=](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.body = body;
        };
    };
    // The cases go from replies that arrive whole but say nothing usable to transfers that never
    // end. "JSON cut short" loses its last two characters, which are the two closing braces.
    const std::pair<const char*, ScriptedServer::Script> cases[]{
        {"empty", answering("")},
        {"not JSON", answering("<html>Welcome to the hotel</html>")},
        {"no envelope", answering("[]")},
        {"a status of the wrong type", answering(R"({"status":true,"code":"200","message":7,"data":{}})")},
        {"data of the wrong types", answering(success(R"([{"id":"7","profile_id":"x","user_id":"9"}])"))},
        {"no data", answering(R"({"status":"success"})")},
        {"JSON cut short", answering(whole.substr(0, whole.size() - 2))},
        {"a transfer cut short",
         [&](const httplib::Request&, httplib::Response& response) {
             // Promises 10 bytes more than it sends and then breaks off. What has arrived is
             // complete JSON, so only the missing length shows that the answer is not whole.
             response.set_content_provider(whole.size() + 10, "application/json", [&](size_t, size_t, auto& sink) {
                 sink.write(whole.data(), whole.size());
                 return false;
             });
         }},
        {"status 500", answering("Internal Server Error", 500)},
        {"never answered",
         [&](const httplib::Request&, httplib::Response& response) {
             // Holds the request until the test releases it. By then the client has given up, and
             // the good reply that follows comes too late.
             released.wait();
             response.body = whole;
         }},
    };
    for (const auto& [name, script] : cases) {
        const bool isSilent = name == std::string("never answered");
        const ScriptedServer scripted(script);
        useServerAt(scripted.url());
        // With no patience the driver's clock runs on while the requests are open, so that it can
        // pass the timeout. Otherwise it would stand still for them, as the next test needs it to.
        if (isSilent) driver->setPatience({});

        // One list for each request, so that a callback which never comes and one which comes
        // twice both differ from a single false.
        std::vector<std::vector<bool>> outcomes(std::size(requests));
        testing::internal::CaptureStderr();
        for (size_t i = 0; i < outcomes.size(); ++i) requests[i]([&, i](bool ok) { outcomes[i].push_back(ok); });
        // One second beyond the timeout, so that even the unanswered requests have ended.
        driver->wait(Base::timeoutSeconds + 1);
        // The handlers are let go before the server is destroyed, as it cannot stop while they
        // wait. The second that follows gives the late replies a chance to cause a second outcome,
        // which must not happen. A promise can be fulfilled only once, so only one case may be the
        // silent one.
        if (isSilent) {
            release.set_value();
            driver->setPatience(std::chrono::seconds(20));
            driver->wait(1);
        }
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(outcomes, testing::Each(ElementsAre(false))) << name;
        // Each refusal says what was refused, and why.
        EXPECT_THAT(log, testing::ContainsRegex(isSilent ? "No whole answer from http[^ ]*/register"
                                                         : "(refused|No answer from http[^ ]*/register)"))
            << name;
        EXPECT_EQ(storedData(), before) << name;
    }
}

TEST_F(Replies, AServerThatTakesTheRequestAndSaysNothingIsGivenUpWithinSeconds) {
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future();
    const ScriptedServer scripted([&](const httplib::Request&, httplib::Response&) { released.wait(); });
    useServerAt(scripted.url());
    // The clock stands still while the request waits, so that only the transfer's own deadline can end it.
    driver->setPatience(std::chrono::seconds(30));
    // Real time is measured here and not the driver's clock, as the limit under test is one of
    // real seconds.
    const auto start = std::chrono::steady_clock::now();
    std::optional<bool> outcome;
    kq::api::Register::call(owner, [&](bool ok) { outcome = ok; });
    const bool isAnswered = driver->waitUntil([&] { return outcome.has_value(); }, 1);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Releases the handler before the first assertion that can leave the test. Otherwise the
    // server would be destroyed while its handler still waits.
    release.set_value();
    ASSERT_TRUE(isAnswered);
    EXPECT_FALSE(*outcome);
    // Far below the 30 seconds of patience, so it was not the driver that ended the wait.
    EXPECT_LT(waited, std::chrono::seconds(6));
}

/// What a gzip body of so many zeros would be: a few kilobytes on the wire.
std::string gzipOfZeros(std::size_t size) {
    z_stream stream{};
    // 15 is the largest window, and the 16 added to it asks zlib for a gzip header and trailer
    // instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    // Deflate shrinks data by at most about 1032 to 1, so a 512th of the size and 1024 bytes more
    // hold the whole output. For 64 MiB that is 131072 + 1024 = 132096 bytes, and no call runs out
    // of room.
    std::string out(size / 512 + 1024, '\0');
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // Feeds the same block of 1 MiB again and again, so a size is in effect rounded up to whole
    // blocks. For 64 MiB the 64th round is the last, as 63 + 1 is no longer below 64, and it
    // finishes the stream.
    for (std::size_t done = 0; done < size; done += zeros.size()) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(zeros.size());
        deflate(&stream, done + zeros.size() < size ? Z_NO_FLUSH : Z_FINISH);
    }
    // Cuts the buffer, which was made too large, to the bytes written.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(Replies, AnAppInformationThatCannotBeTakenOnAFirstLaunchIsRefusedAndTheLogSaysWhy) {
    const std::string notJson = "is refused: it is empty, not JSON, or has no envelope";
    // Well-formed JSON, but a parser that calls itself for each level without a limit would run
    // out of stack on it.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // The random bytes hold a zero, which would end a C string, so their length of 6 is given. The
    // long answer has 40 MiB, or 41943040 bytes, against the 33554432 allowed. An empty third
    // member means that no encoding is announced.
    const std::tuple<const char*, std::string, const char*, std::string> cases[]{
        {"bytes at random", std::string("\x9c\x01\xfe\x17\x00\x42", 6) + std::string(4096, '\x9c'), "", notJson},
        {"a web page", "<!DOCTYPE html><html><body>Welcome</body></html>", "", notJson},
        {"a gzip bomb, which is never inflated", gzipOfZeros(64 << 20), "gzip", notJson},
        {"an answer over 32 MB", std::string(40 << 20, 'x'), "",
         "is refused: the answer is longer than the 33554432 bytes allowed"},
        {"nesting a million deep", server::zipOneFile("a", deep), "", notJson},
        {"an empty object", server::zipOneFile("a", "{}"), "", "refused the app information: it holds no course"},
    };
    for (const auto& [name, body, encoding, why] : cases) {
        const ScriptedServer scripted([&](const httplib::Request&, httplib::Response& response) {
            response.body = body;
            if (*encoding) response.set_header("Content-Encoding", encoding);
        });
        useServerAt(scripted.url());
        bool isRefused = false;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(succeeds([&](Done d) {
            // The second flag parts a refused answer from a server that could not be reached. It
            // starts as false, so only the callback can set it.
            kq::api::AppInfo::call(owner, [&, d](bool ok, bool refused) {
                isRefused = refused;
                d(ok);
            });
        })) << name;
        const std::string log = testing::internal::GetCapturedStderr();
        // The child is told that the lessons could not be fetched, and not that there is no connection.
        EXPECT_TRUE(isRefused) << name;
        EXPECT_THAT(log, HasSubstr(why)) << name;
        // Nothing was kept, so the next case meets a first launch again.
        EXPECT_FALSE(kq::api::AppInfo::hasCurriculum()) << name;
    }
}

// Each body is sent through the content client's Base and then through the account client's, as
// the two agree on success but not on the codes.
TEST_F(Replies, EachClientReadsTheEnvelopeInItsOwnWay) {
    struct Case {
        std::string body;
        bool ok;
        int contentCode, accountCode;
        std::string accountData;
    };
    // The content client gives 3 for a status it does not take, whatever code came with it, while
    // the account client passes on the server's own, here 17 and 305. A missing status gives 2,
    // and "success" without data 4. The number 1 needs no data. For "Success" with a capital the
    // account code is 0 although the request fails, so only ok tells the outcome.
    const Case cases[]{
        {R"({"status":1})", true, 0, 0, R"({"status":1})"},
        {R"({"status":1.0})", false, 3, 3, "null"},
        {R"({"status":0,"code":17,"message":"x"})", false, 3, 17, "null"},
        {R"({"status":"success","code":"5","data":[1]})", true, 0, 0, "[1]"},
        {R"({"status":"success"})", false, 4, 4, R"({"status":"success"})"},
        {R"({"status":"Success","data":1})", false, 3, 0, R"({"status":"Success","data":1})"},
        {R"({"status":"fail","code":305,"data":{"a":1}})", false, 3, 305, R"({"a":1})"},
        {"{}", false, 2, 2, "null"},
    };
    for (const Case& each : cases) {
        services::Reply reply;
        // Copies the reply out and passes on its ok. Both clients write to the same variable, so
        // the content code has to be checked before the account request is sent.
        const auto keep = [&](Done d) { return [&, d](const services::Reply& got) { d((reply = got).ok); }; };
        EXPECT_EQ(succeedsWith(each.body, [&](Done d) { kq::api::Base{}.send(keep(d)); }), each.ok) << each.body;
        EXPECT_EQ(reply.code, each.contentCode) << each.body;
        EXPECT_EQ(succeedsWith(each.body, [&](Done d) { Base{}.send(keep(d)); }), each.ok) << each.body;
        EXPECT_EQ(reply.code, each.accountCode) << each.body;
        EXPECT_EQ(reply.data.toText(), each.accountData) << each.body;
        // A failure has a message even where the server sent none.
        EXPECT_TRUE(each.ok || !reply.message.empty()) << each.body;
    }
}

TEST_F(Replies, AnAccountRequestHasItsWireFormAndItsReportHoldsNothingPrivate) {
    signInAsGuest();
    std::string body, token;
    const ScriptedServer scripted([&](const httplib::Request& request, httplib::Response&) {
        // Other requests may reach this server too, and only the deletion's body and token are
        // kept.
        if (!request.path.ends_with("delete-profile")) return;
        body = request.body;
        token = request.get_header_value("token");
    });
    useServerAt(scripted.url());
    succeeds([&](Done d) { DeleteProfile::call(owner, 12, outcomeTo(d)); });
    // The order of the fields is fixed here, with an empty pair, "&=", before the request's own.
    // profile_id stands there twice: first the 1 that goes with the common fields, and last the 12
    // of the child to delete. The pattern has to match the whole body, and only the device id and
    // the language may vary.
    EXPECT_THAT(body, testing::MatchesRegex("profile_id=1&app_id=50&device_id=.*&lang=[a-zA-Z-]+&=&profile_id=12"));
    EXPECT_EQ(token, database().getAccessToken());

    // Both the address and the parameters are searched, as a Get request may carry its fields in
    // either. The harmless "type" has to stay, which shows that the report is not simply empty.
    const Base request{.params = {{"email", "hush"}, {"old_password", "hush"}, {"code", "hush"}, {"type", "2"}},
                       .method = services::Method::Get};
    EXPECT_THAT(request.getURL() + request.getParam(), testing::Not(HasSubstr("hush")));
    EXPECT_THAT(request.getParam(), HasSubstr(R"("type":"2")"));
}

// The replies are successful, and yet nothing may be stored: the user has to choose first whether
// to link the accounts.
TEST_F(Replies, ASignInThatAsksForALinkLeavesTheStoredUserAlone) {
    signInAsGuest();
    addChild("Mia");
    const auto before = storedData();
    const std::string older = R"("old_info":{"old_access_token":"o","list_indentity":[
        {"type":2,"email":"first","user_id":4},{"type":2,"email":"second"},{"type":"3"}],
        "list_profile":[{"id":6,"name":"Kim","config_item":"{\"avatar_path_2\":\"a.png\"}"}]})";
    // Both an empty list of identities and no "old_info" at all mean an unknown account. The older
    // account has to stay the last case, since the checks after the loop look at its result.
    const std::pair<std::string, Login::ResultKind> cases[]{
        {R"("old_info":{"list_indentity":[]})", Login::ResultKind::LinkUnknownAccount},
        {R"("user_id":9)", Login::ResultKind::LinkUnknownAccount},
        {older, Login::ResultKind::LinkOlderAccount},
    };
    Login::LoginDataInfo result;
    for (const auto& [members, kind] : cases) {
        EXPECT_TRUE(succeedsWith(success(R"({"new_access_token":"n",)" + members + "}"), [&](Done d) {
            Login::callV3(owner, {}, [&, d](int, bool ok, const auto&, const auto&, const auto& got) {
                result = got;
                d(ok);
            });
        }));
        EXPECT_EQ(result.resultKind, kind) << members;
        EXPECT_EQ(storedData(), before);
    }
    // The old user is taken from the first identity, with the id 4 and "first"; the second does
    // not overwrite it.
    EXPECT_EQ(result.oldUser, (kq::db::User{.user_id = 4, .email = "first"}));
    EXPECT_EQ(result.oldLoginTypes.size(), 2u);
    // "config_item" is JSON within a string and has to be parsed a second time to get at the
    // picture.
    EXPECT_THAT(result.oldProfiles, ElementsAre(kq::db::Profile{6, "Kim", "a.png"}));
}

TEST(Categories, NothingIsInheritedAndLoopsAndOrphansAreDropped) {
    const kq::api::Categories read = kq::api::extractCategories(Json::fromText(R"([
        {"id":1,"parent_id":0,"name":"G1-One","order_by":2,"language_id":4},
        {"id":2,"parent_id":0,"name":"U1-Two-and-more"},
        {"id":1,"parent_id":0,"name":"U1-Repeated"},
        {"id":5,"parent_id":1,"name":"AS7-Shapes"},
        {"id":6,"name":"S1-No parent"},
        {"id":7,"parent_id":1,"name":"Ux-Bad code"},
        {"id":8,"parent_id":5,"name":"L1-Too deep"},
        {"id":9,"parent_id":10,"name":"S1-Loop"}, {"id":10,"parent_id":9,"name":"S2-Loop"}, 3])"));
    // Grades are sorted by "order_by", which counts as 0 when missing, so 2 comes before 1. A name
    // ends at its second hyphen, which leaves "Two" of "U1-Two-and-more". Of the two entries with
    // the id 1 the first stays.
    EXPECT_THAT(read.grades, ElementsAre(kq::db::Grade{2, 0, "Two"}, kq::db::Grade{1, 4, "One"}));
    // The number in the code gives the last number of a skill and sorts it: "AS7" gives 7 and "Ux"
    // gives 0, so skill 7 comes before skill 5. Skill 5 has 0 for its third member although its
    // grade has an order and a language. Dropped are 6 without a parent, 8 below a skill, the loop
    // of 9 and 10, and the bare 3.
    EXPECT_THAT(read.skills, ElementsAre(kq::db::Skill{7, 1, 0, 0, "Bad code"}, kq::db::Skill{5, 1, 0, 7, "Shapes"}));
}

TEST_F(Replies, ListsAndTheirVersionsAreStoredTogetherOrNotAtAll) {
    runContentChain();
    database().addActivities({{.activity_id = 900}});
    // Later versions than the ones held.
    const int later = std::max(settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey),
                               settings().getIntegerForKey(kq::api::AppInfo::gameVersionKey)) +
                      1;
    // The text after the closing brace does not spoil the reply. Of "list_remove" only the number
    // 8 counts, so lesson 7 survives the string "7", and the lesson without an id is left out.
    const std::string lists = fmt::format(R"({{"game_list":{{"version_game_number":{},"list":[{{"id":77}}]}},
        "lesson_list":{{"version_lesson_number":{},"list_remove":[8,"7"],"list":[{{"title":"No id"}},{{"id":30}}]}}}} and more)",
                                          later, later + 1);

    SQLite::Database file(files::writableFolder() + "db.sqlite", SQLite::OPEN_READWRITE);
    // Lets each insert of a lesson fail, as a full disk might. The same reply also brings a game,
    // so a client that stored list by list could leave the game and its version behind.
    file.exec("CREATE TRIGGER full BEFORE INSERT ON tbl_lesson BEGIN SELECT RAISE(ABORT, 'full'); END");
    const auto before = storedData();
    EXPECT_FALSE(appInfoSucceedsWith(lists));
    EXPECT_EQ(storedData(), before);
    // The games are not part of storedData, so they are counted here: still the two of the course,
    // and not the one sent.
    EXPECT_EQ(database().getGames().size(), 2u);

    file.exec("DROP TRIGGER full");
    // The very same reply is taken once the database accepts it, so the failure has left nothing
    // behind that stands in its way.
    EXPECT_TRUE(appInfoSucceedsWith(lists));
    EXPECT_EQ(settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey), later + 1);
    EXPECT_THAT(database().getLessons(), ElementsAre(testing::Field(&kq::db::Lesson::lesson_id, 7),
                                                     testing::Field(&kq::db::Lesson::lesson_id, 30)));
    // This activity was added without a lesson, and the change of the lists does not remove it.
    EXPECT_EQ(database().getActivityById(900).activity_id, 900);
}

// What the server sends is the course: a list is taken whatever its version, and the version is stored as it came, or
// as 0 where it is no whole number.
TEST_F(Replies, AListIsTakenWhateverItsVersionAndItsVersionIsStoredAsAWholeNumberOrZero) {
    runContentChain();
    const int held = std::min(settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey),
                              settings().getIntegerForKey(kq::api::AppInfo::gameVersionKey));
    // One less than the held version must still be above 0, or the last case could not be told
    // from those that are stored as 0.
    ASSERT_GT(held, 1);
    const std::string older = std::to_string(held - 1);
    // The versions are pieces of JSON, put into the reply as they are: a string, a fraction
    // written as 7.0 and a number beyond 32 bits are stored as 0, while -3 is a whole number and
    // stays. The last one points into the string above, which has to live as long as the loop.
    for (const auto& [version, stored] : {std::pair{R"("7")", 0},
                                          {"7.0", 0},
                                          {"-3", -3},
                                          {"0", 0},
                                          {"4294967296", 0},
                                          {"null", 0},
                                          {"[]", 0},
                                          {older.c_str(), held - 1}}) {
        for (const auto& [list, member, key] :
             {std::tuple{"game_list", "version_game_number", kq::api::AppInfo::gameVersionKey},
              std::tuple{"lesson_list", "version_lesson_number", kq::api::AppInfo::lessonVersionKey}}) {
            // A lesson 30 left from the round before would satisfy the count below without
            // anything being stored.
            database().removeLessons({30});
            const std::string reply =
                fmt::format(R"({{"{}": {{"{}": {}, "list": [{{"id": 30, "name": "Eggs", "game_category_id": 5}}]}}}})",
                            list, member, version);
            EXPECT_TRUE(appInfoSucceedsWith(reply)) << list << " " << version;
            // The fallback of 99 tells a stored 0 from a version that was not stored at all.
            EXPECT_EQ(settings().getIntegerForKey(key, 99), stored) << list << " " << version;
            const bool isGames = std::string_view(list) == "game_list";
            const auto games = database().getGames();
            const auto lessons = database().getLessons();
            // Exactly one, so that an entry which is sent again and again is replaced and not
            // doubled.
            EXPECT_EQ(isGames ? std::ranges::count(games, 30, &kq::db::Game::game_id)
                              : std::ranges::count(lessons, 30, &kq::db::Lesson::lesson_id),
                      1)
                << list << " " << version;
        }
    }
}

TEST_F(Replies, OnAFreshDeviceAListWithoutAWholeVersionIsTakenAtVersionZero) {
    // The version is missing, a string or a fraction. Each piece brings its own comma, so that the
    // reply stays valid JSON when the piece is empty.
    for (const char* version : {"", R"("version_lesson_number": "7", )", R"("version_lesson_number": 7.5, )"}) {
        // No content chain has run here, so the reply brings the grade and the skill to which its
        // lesson belongs.
        const std::string reply = fmt::format(R"({{"categories_list": [{{"id": 220, "parent_id": 0, "name": "G1-One"}},
            {{"id": 5, "parent_id": 220, "name": "S1-Shapes"}}],
            "lesson_list": {{{}"list": [{{"id": 7, "game_category_id": 5, "title": "Count"}}]}}}})",
                                              version);
        EXPECT_TRUE(appInfoSucceedsWith(reply)) << version;
        EXPECT_THAT(database().getLessons(), ElementsAre(testing::Field(&kq::db::Lesson::lesson_id, 7))) << version;
        // With -1 as the fallback, a 0 can only be one that was stored.
        EXPECT_EQ(settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey, -1), 0) << version;
        // Takes the lesson away again, so that the next round has to store it itself.
        database().removeLessons({7});
    }
}

TEST_F(Replies, ListsSentAgainAtTheStoredVersionKeepTheirDownloads) {
    runContentChain();
    const int lessonVersion = settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey);
    const int gameVersion = settings().getIntegerForKey(kq::api::AppInfo::gameVersionKey);
    // The archive of an activity is found by its address and that of a game by its id, so one of
    // each is put in place.
    database().addActivities({{.activity_id = 901, .lesson_id = 7, .url = "/archives/kept.zip"}});
    const std::vector<std::string> archives{kq::paths::activityArchive("/archives/kept.zip"),
                                            kq::paths::gameArchive(77)};

    // Step 0 sends the versions that are stored and step 1 the next higher ones. The files are
    // written anew in each round.
    for (const int step : {0, 1}) {
        for (const std::string& archive : archives) {
            ASSERT_TRUE(files::createFolders(std::filesystem::path(archive).parent_path()));
            ASSERT_TRUE(files::write(archive, "zip"));
        }
        const std::string lists = fmt::format(R"({{"game_list": {{"version_game_number": {}, "list": [{{"id": 77}}]}},
            "lesson_list": {{"version_lesson_number": {}, "list": [{{"id": 7, "game_category_id": 5}}]}}}})",
                                              gameVersion + step, lessonVersion + step);
        EXPECT_TRUE(appInfoSucceedsWith(lists));
        // Only a changed version costs the downloads. In step 0 both files stay, although the
        // lists sent are not those of the course.
        for (const std::string& archive : archives) EXPECT_EQ(files::exists(archive), step == 0) << archive << step;
        // The stored activities go together with their archives, so that the lesson's details have
        // to be fetched again.
        EXPECT_EQ(database().getActivitiesOfLesson(7).empty(), step == 1) << step;
    }
}

TEST_F(Replies, ALessonTakesWholeSizesAndStoresNothingOnceCancelled) {
    const ScriptedServer scripted(success(R"([{"part":0,"is_random":true},{"part":9,"list_ac":[
        {"activity_id":1,"url_download":"u","file_size":2000}]}])"));
    useServerAt(scripted.url());
    // The temporary Owner is gone as soon as this statement ends, and that cancels the request.
    // The callback must then not run at all.
    kq::api::LessonDetails::call(Owner(), 7, [](bool) { FAIL(); });
    // Leaves time for the answer to arrive, as it might otherwise be stored just after the check.
    driver->wait(1);
    EXPECT_TRUE(database().getActivitiesOfLesson(7).empty());

    // The same request with an owner that lives on does store its activity, so it was the
    // cancelling that kept the first one out.
    EXPECT_TRUE(succeeds([&](Done d) { kq::api::LessonDetails::call(owner, 7, d); }));
    // The 2000 sent is read back as 2, a thousandth of it.
    EXPECT_FLOAT_EQ(database().getFileSize("u"), 2);
}

TEST_F(Replies, TheNewestPopupIsAnnouncedAndAMissingNoticeIsCleared) {
    const auto refresh = [&](Done d) { kq::api::Refresh::call(owner, d); };
    // The entry 4 is the newest, but its "popup" is true and not 1, so it does not count. 2 and 3
    // share the date 200, and the first of them is announced. Ids and dates come as strings here.
    succeedsWith(success(R"({"country_code":"vi-VN","update":{"id":1},"notify":[
        {"id":"1","created":"100","popup":1},{"id":"2","created":"200","popup":1},
        {"id":"3","created":"200","popup":1},{"id":"4","created":"300","popup":true}]})"),
                 refresh);
    EXPECT_EQ(settings().getIntegerForKey(services::notices::announcementKey), 2);
    EXPECT_EQ(settings().getStringForKey(services::notices::updateKey), R"({"id":1})");

    succeedsWith(success(R"({"country_code":"en-US"})"), refresh);
    // The second reply has neither "update" nor "notify". The missing notice is cleared, while the
    // list of four stays as it was.
    EXPECT_EQ(settings().getStringForKey(services::notices::updateKey), "");
    EXPECT_EQ(database().getNotifications().size(), 4u);
    // The "en-US" of the second reply does not take Vietnamese away again.
    EXPECT_TRUE(kqhelper::language::isDisplayVNLang());
}

TEST_F(Replies, TheAccountStateWritesOnlyWhatTheReplyGivesAndTheDefaultsOfTheParentsDetails) {
    signInAsGuest();
    // Three children reach the limit that holds when the reply names none, but not a limit of 4.
    // The cases below rest on this number.
    for (int i = 0; i < 3; ++i) addChild("Child");
    const int userId = database().getUser().user_id;
    database().addNotifications({{.notification_id = 5, .date = 10}});
    const auto update = [&](const std::string& data) {
        return succeedsWith(success(data), [&](Done d) { LoadUpdate::call(owner, outcomeTo(d)); });
    };
    // Sets each value to something that a reply could change, so that what is cleared and what is
    // left alone can be told apart. It has to run before each reply, as the one before may have
    // changed the flags.
    const auto presetFlags = [&] {
        for (const char* key : {"is_servervn", "show_deletion_user", "need_to_fill_password", "is_skip_login",
                                "is_skip", "account_unverified"}) {
            settings().setBoolForKey(key, true);
        }
        settings().setIntegerForKey("key.time.limit.seconds.offline", 7);
        settings().setIntegerForKey(services::notices::announcementKey, 5);
    };

    // An empty state clears the notice and the deletion offer, and leaves every other setting and the list alone.
    presetFlags();
    ASSERT_TRUE(update("{}"));
    // The fallback "x" shows that an empty text is stored, and not merely that the key is missing.
    EXPECT_EQ(settings().getStringForKey(services::notices::updateKey, "x"), "");
    EXPECT_FALSE(settings().getBoolForKey("show_deletion_user"));
    for (const char* key : {"is_servervn", "need_to_fill_password", "is_skip_login", "is_skip", "account_unverified"}) {
        EXPECT_TRUE(settings().getBoolForKey(key)) << key;
    }
    EXPECT_EQ(settings().getIntegerForKey("key.time.limit.seconds.offline"), 7);
    EXPECT_EQ(database().getNotifications().size(), 1u);

    struct Case {
        const char* userInfo;
        bool needsPassword, unverified, skipFlags, reachedLimit;
    };
    // Only a true "password" says that the account has one; only a true "is_verify" lifts the guest's flags.
    const Case cases[]{
        {R"({})", true, true, true, true},
        {R"({"password":false,"is_verify":false,"max_profile":4})", true, true, true, false},
        {R"({"password":"true","is_verify":"true","max_profile":"4"})", true, true, true, true},
        {R"({"password":true,"is_verify":true})", false, false, false, true},
    };
    // The strings "true" and "4" do not count as true and 4: the third case ends like the first,
    // with the flags kept and the usual limit reached by three children.
    for (const Case& each : cases) {
        presetFlags();
        ASSERT_TRUE(update(fmt::format(R"({{"userInfo":{}}})", each.userInfo))) << each.userInfo;
        EXPECT_EQ(settings().getBoolForKey("need_to_fill_password"), each.needsPassword) << each.userInfo;
        EXPECT_EQ(settings().getBoolForKey("account_unverified"), each.unverified) << each.userInfo;
        EXPECT_EQ(settings().getBoolForKey("is_skip_login"), each.skipFlags) << each.userInfo;
        EXPECT_EQ(settings().getBoolForKey("is_skip"), each.skipFlags) << each.userInfo;
        EXPECT_EQ(profiles().isReachedMaxProfile(), each.reachedLimit) << each.userInfo;
    }

    // The parent's details are replaced as a whole: what is missing is emptied, and the id stays.
    ASSERT_TRUE(update(R"({"userInfo":{"email":"ann@home.example","name":7,"username_signin":"ann"}})"));
    const kq::db::User user = database().getUser();
    // The name was sent as the number 7, which is no text, so it is emptied like the missing
    // phone. "username_signin" is what fills user_name.
    EXPECT_EQ(std::tuple(user.user_id, user.email, user.name, user.phone, user.user_name),
              std::tuple(userId, "ann@home.example", "", "", "ann"));

    // Of two popups of one date the first is announced, and an empty list clears the stored one.
    ASSERT_TRUE(update(R"({"notify":[{"id":8,"created":300},{"id":11,"created":200,"popup":1},
                                     {"id":12,"created":200,"popup":1}]})"));
    // The entry 8 is newer than both popups but is none itself, so it is passed over.
    EXPECT_EQ(settings().getIntegerForKey(services::notices::announcementKey), 11);
    // The list sent replaces the stored one; added to it, it would make four with the entry from
    // the start.
    EXPECT_EQ(database().getNotifications().size(), 3u);
    ASSERT_TRUE(update(R"({"notify":[]})"));
    EXPECT_TRUE(database().getNotifications().empty());
    // Clearing the list does not take back the announcement, which still names 11.
    EXPECT_EQ(settings().getIntegerForKey(services::notices::announcementKey), 11);
}

TEST_F(Replies, ACreatedChildTakesTheIdTheServerGivesInAnyOfItsFormsAndANamedRefusalOnlyWhenUploading) {
    signInAsGuest();
    // The local id of 40 is the one a child keeps when a successful reply names no other.
    const kq::db::Profile local{.profile_id = 40, .name = "Ben", .avatar = "avatar/avatar_3.png", .grade_id = gradeOne};
    struct Case {
        std::string reply;
        bool converting, ok;
        int storedId;
    };
    // A refusal that still names a child. It counts as success only when a child that exists on
    // the device is being uploaded.
    const std::string refusalNamingIt = R"({"status":"fail","code":409,"message":"There","data":{"profile_id":"87"}})";
    // The id may come as a string, as a number or inside a list. With an empty list or a null the
    // child keeps its 40. The same refusal gives 87 when uploading and a failure otherwise, and
    // one that names no id fails even then.
    const Case cases[]{
        {success(R"({"profile_id":"87"})"), false, true, 87},
        {success(R"({"profile_id":88})"), false, true, 88},
        {success(R"([{"profile_id":89}])"), false, true, 89},
        {success("[]"), true, true, 40},
        {success(R"({"profile_id":null})"), true, true, 40},
        {refusalNamingIt, true, true, 87},
        {refusalNamingIt, false, false, 0},
        {R"({"status":"fail","code":409,"message":"There","data":{"profile_id":null}})", true, false, 0},
    };
    for (const Case& each : cases) {
        const size_t childrenBefore = profiles().getProfiles().size();
        std::string message;
        const bool ok = succeedsWith(each.reply, [&](Done d) {
            CreateProfile::call(owner, local, each.converting, [&message, d](bool ok, const std::string& got) {
                message = got;
                d(ok);
            });
        });
        EXPECT_EQ(ok, each.ok) << each.reply << each.converting;
        // On success the message is the stored id as text, such as "87", and on failure it is the
        // server's own.
        EXPECT_EQ(message, each.ok ? std::to_string(each.storedId) : "There") << each.reply << each.converting;
        if (!each.ok) {
            // A refused child must not be left on the device either.
            EXPECT_EQ(profiles().getProfiles().size(), childrenBefore) << each.reply;
            continue;
        }
        const auto stored = profiles().findProfile(each.storedId);
        ASSERT_TRUE(stored) << each.reply;
        EXPECT_EQ(std::tuple(stored->name, stored->avatar, stored->grade_id),
                  std::tuple("Ben", "avatar/avatar_3.png", gradeOne));
        // The mark is set under the id that the child ends up with, whether that came from the
        // server or was its own.
        EXPECT_TRUE(settings().getBoolForKey(kq::Profile::convertedKey(each.storedId))) << each.reply;
    }
}

TEST_F(Replies, AListedChildIsStoredWithItsNameButKeepsThePictureAndGradeThatTheDeviceGaveItAndAChangedOneItsId) {
    signInAsGuest();
    const int kept = addChild("Old");
    // The list sent below holds neither a picture nor a grade, so these two values can only
    // survive from here.
    profiles().updateProfile({.profile_id = kept, .name = "Old", .avatar = "avatar/avatar_5.png", .grade_id = 482});
    // A child that the server's list does not name, which must still be there at the end.
    const int other = addChild("Untouched");
    const std::string list =
        fmt::format(R"([{{"id":{},"name":"Ann","gender":2,"age":5}},{{"id":61,"name":"Kim"}}])", kept);
    ASSERT_TRUE(succeedsWith(success(list), [&](Done d) { ProfilesList::call(owner, outcomeTo(d)); }));

    const auto known = profiles().findProfile(kept);
    ASSERT_TRUE(known);
    EXPECT_EQ(std::tuple(known->name, known->gender, known->age, known->avatar, known->grade_id),
              std::tuple("Ann", 2, 5, "avatar/avatar_5.png", 482));
    const auto added = profiles().findProfile(61);
    ASSERT_TRUE(added);
    // For a child new to the device the first picture and the first grade fill in what the list
    // leaves out.
    EXPECT_EQ(std::tuple(added->name, added->avatar, added->grade_id), std::tuple("Kim", "avatar/avatar_1.png", preK));
    EXPECT_TRUE(settings().getBoolForKey(kq::Profile::convertedKey(61)));
    EXPECT_TRUE(profiles().findProfile(other));

    const auto before = profiles().getProfiles();
    // Neither an empty list nor an object in place of the list is an error, and neither removes a
    // child from the device.
    for (const char* shape : {"[]", R"({"id":62,"name":"Lee"})"}) {
        EXPECT_TRUE(succeedsWith(success(shape), [&](Done d) { ProfilesList::call(owner, outcomeTo(d)); })) << shape;
        EXPECT_EQ(profiles().getProfiles(), before) << shape;
    }

    // A changed child is saved here only once the server has it, and whatever id the reply names, it keeps its own.
    kq::db::Profile renamed = *profiles().findProfile(61);
    renamed.name = "Kimberly";
    std::string message;
    const auto update = [&](Done d) {
        UpdateProfile::call(owner, renamed, [&message, d](bool ok, const std::string& got) {
            message = got;
            d(ok);
        });
    };
    EXPECT_FALSE(succeedsWith(R"({"status":"fail","code":400,"message":"No","data":{}})", update));
    EXPECT_EQ(profiles().findProfile(61)->name, "Kim");
    // Cleared by hand, because the list had already set it; the last check thus shows that the
    // update sets it by itself.
    settings().setBoolForKey(kq::Profile::convertedKey(61), false);
    EXPECT_TRUE(succeedsWith(success(R"({"profile_id":99})"), update));
    // The reply names 99, but the message and the stored child keep 61, and no child 99 appears.
    EXPECT_EQ(message, "61");
    EXPECT_EQ(profiles().findProfile(61)->name, "Kimberly");
    EXPECT_FALSE(profiles().findProfile(99));
    EXPECT_TRUE(settings().getBoolForKey(kq::Profile::convertedKey(61)));
}

TEST_F(Replies, TheAccountsBackupIsRestoredOnceAndAMissingOneIsNoError) {
    addChild("Mia", 40);
    // Text packs far tighter than the course's archives may: this one comes to some 500 times its file.
    const std::string backup = kq::User::getBackupString(false) + std::string(1 << 20, ' ');
    moveToAnotherDevice();

    std::string url;
    std::atomic<int> downloads = 0;
    // The address in the account state is read anew for each request, so a case only has to set
    // url. Any path but "/abc.zip" gets the account state as its body, and so "/damaged.zip"
    // yields text that is no archive.
    const ScriptedServer scripted([&](const httplib::Request& request, httplib::Response& response) {
        if (request.path == "/abc.zip") ++downloads;
        if (request.path == "/gone.zip") response.status = 404;
        response.body = request.path == "/abc.zip" ? server::zipOneFile("abc.json", backup)
                                                   : success(R"({"userInfo":{"config_item":")" + url + "\"}}");
    });
    useServerAt(scripted.url());
    // The first address comes twice: the second time nothing is fetched, which the count below
    // shows. A 404 means that there is no backup and is no failure, whereas a file that is no
    // archive and an address ending in ".." are failures.
    const std::pair<const char*, bool> cases[]{
        {"/abc.zip?v=1", true}, {"/abc.zip?v=1", true}, {"/gone.zip", true}, {"/damaged.zip", false}, {"/a/..", false}};
    for (const auto& [path, ok] : cases) {
        url = path;
        EXPECT_EQ(succeeds([&](Done d) { LoadUpdate::call(owner, outcomeTo(d)); }), ok) << path;
    }
    EXPECT_EQ(downloads, 1);
    // The child was on the old device only, so it can have come back only through the backup, and
    // the failures that followed have not removed it.
    EXPECT_TRUE(profiles().findProfile(40));
}

}  // namespace
