// The clients against the real server.
#include <gmock/gmock.h>

#include "data/DataPaths.h"
#include "data/User.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "services/Hooks.h"
#include "services/account/PasswordRequests.h"
#include "services/account/ProfileRequests.h"
#include "services/account/UserRequests.h"
#include "services/content/AppInfo.h"
#include "services/content/Downloader.h"
#include "services/content/LessonDetails.h"
#include "services/content/Requests.h"
#include "tests/services/ServicesFixture.h"

using namespace ap::api;
using namespace engine;
using testing::ElementsAre;

namespace {

// The password holds a space, the characters that part and escape the fields of a form, and a
// letter of several bytes. It reaches the server unchanged only if it is encoded on the way.
const Login::Credentials ann{
    .type = Login::LoginType::PHONE, .phone = "0912345678", .password = "a &=+%ế secret", .countryCode = "+84"};

class Journey : public ServicesFixture {
protected:
    // The archive's presence at the path derived from the address is taken as the end of the
    // download.
    void download(const std::string& url) {
        kq::utils::Downloader::getInstance()->enqueue({url, kq::paths::activityArchive(url), url});
        EXPECT_TRUE(driver->waitUntil([&] { return files::exists(kq::paths::activityArchive(url)); }));
    }
    /// With the code that the number is sent first.
    bool registers() {
        // The first call has to fail, as the number is not verified yet; a success here makes the
        // whole helper fail. That call also sends the code, so the outbox is read only after it.
        if (succeeds([&](auto done) { APRegisterAPI::call(owner, ann, outcomeTo(done)); })) return false;
        const std::string code = lastCodeIn(server->outboxFile());
        const auto verified = [&](auto done) {
            CommomVerifyOTP::call(owner, code, CommomVerifyOTP::VERIFY_PHONE, ann.phone, ann.countryCode,
                                  [done](bool ok, const std::string&, int) { done(ok); });
        };
        // The same registration is sent again once the code is accepted; if the code is refused,
        // it is not sent.
        return succeeds(verified) && succeeds([&](auto done) { APRegisterAPI::call(owner, ann, outcomeTo(done)); });
    }
    bool signsIn(const Login::Credentials& credentials) {
        // The flag is set before the request goes out, and so whatever the server answers.
        settings().setBoolForKey(kq::User::loggedInKey, true);
        return succeeds([&](auto done) { Login::callV3(owner, credentials, outcomeTo(done)); });
    }
    void createChild(const std::string& name) {
        const kq::db::Profile child{.name = name, .avatar = "avatar/avatar_4.png", .grade_id = gradeOne, .age = 6};
        ASSERT_TRUE(succeeds([&](auto done) { CreateProfile::call(owner, child, false, outcomeTo(done)); }));
        // The server chooses the id, so the new child is found as the last in the list. If the
        // creation fails, the assertion leaves the helper before this and the current child stays.
        profiles().switchProfile(profiles().getProfiles().back().profile_id);
    }
    // Sends the bare logout request, after which the server refuses the token. The tests then go
    // on with it, like a device that has not noticed.
    void revokeToken() {
        ASSERT_TRUE(succeeds([&](auto done) { Logout::call(owner, outcomeTo(done)); }));
    }
};

TEST_F(Journey, BothChainsReach100AndALaterStartNeedsNoServer) {
    EXPECT_THAT(runContentChain(), ElementsAre("registered", "100"));
    // The name is written with U+2010 and not with "-". An ASCII hyphen would cut it, as the
    // categories test in RepliesTest expects "U1-Two-and-more" to be read as "Two".
    EXPECT_THAT(database().getGrades(), ElementsAre(kq::db::Grade{preK, 1, "Pre\u2010K"}));
    EXPECT_THAT(database().getSkills(), ElementsAre(kq::db::Skill{101, preK, 1, 1, "Counting"}));
    EXPECT_EQ(database().getLessons().size(), 2u);
    EXPECT_EQ(database().getGames().size(), 2u);
    EXPECT_TRUE(settings().getBoolForKey("is_skip"));
    EXPECT_EQ(files::read(files::writableFolder() + "common_resource/config.json"), "common");

    EXPECT_THAT(runAccountChain(), ElementsAre("signed out"));
    signInAsGuest();
    // The first run after signing in does not report 25, and the second does, so the order of
    // these two lines matters.
    EXPECT_THAT(runAccountChain(), ElementsAre("50", "75", "100"));
    EXPECT_THAT(runAccountChain(), ElementsAre("25", "50", "75", "100"));

    // The address is kept before the server goes, so that the app can be pointed at a place where
    // nothing answers. Both chains must then reach 100 from what the device has stored.
    const std::string url = server->url();
    restart();
    server.reset();
    useServerAt(url);
    EXPECT_THAT(runContentChain(), ElementsAre("registered", "100"));
    EXPECT_THAT(runAccountChain(), ElementsAre("100"));
}

// Three ways to start are told apart: no server gives "error", a server without a course gives
// "refused" after the registration, and a server with one gives "100". The course is written
// before each start of the server.
TEST_F(Journey, AFirstRunFailsWithoutAServerOrACourse) {
    server.reset();
    EXPECT_THAT(runContentChain(), ElementsAre("error"));

    files::write(serverFolder.path() + "content/catalogue.json", "{}");
    startServer();
    EXPECT_THAT(runContentChain(), ElementsAre("registered", "refused"));

    writeSmallCourse(serverFolder.path() + "content");
    startServer();
    EXPECT_THAT(runContentChain(), ElementsAre("registered", "100"));
    signInAsGuest();
    // A stored course does not help the account chain: a guest's first run still needs the server
    // and ends in "error" without it.
    server.reset();
    EXPECT_THAT(runAccountChain(), ElementsAre("error"));
}

TEST_F(Journey, StoredAddressesOutliveThePortAndDownloadsStayUntilTheCourseChanges) {
    runContentChain();
    ASSERT_TRUE(succeeds([&](auto done) { kq::api::LessonDetails::call(owner, 7, done); }));
    // The stored addresses are bare paths without host or port, so that they can be resolved
    // against whichever server the app uses when it downloads.
    const kq::db::Activity fruit{5, "fruit", 1001, 7, 2, 1, 2, "/archives/count.zip", 900, 1};
    EXPECT_THAT(database().getActivitiesOfLesson(7), ElementsAre(fruit));
    EXPECT_EQ(database().getIntroOfActivity(fruit).url, "/archives/intro.zip");
    EXPECT_THAT(database().getLessons()[0].random_info, ElementsAre(false, true, false));
    EXPECT_FLOAT_EQ(database().getFileSize(fruit.url), 0.001f);

    restart();
    startServer();
    download(fruit.url);
    // The same course again must leave the downloaded archive in place.
    runContentChain();
    EXPECT_TRUE(files::exists(kq::paths::activityArchive(fruit.url)));

    // The second lesson now has the id 9 instead of 8. The archive belongs to lesson 7, which
    // stays in the course, and yet it is deleted, since the list as a whole has changed.
    writeSmallCourse(serverFolder.path() + "content", 9);
    startServer();
    runContentChain();
    EXPECT_FALSE(files::exists(kq::paths::activityArchive(fruit.url)));
    EXPECT_THAT(database().getLessons(), ElementsAre(testing::Field(&kq::db::Lesson::lesson_id, 7),
                                                     testing::Field(&kq::db::Lesson::lesson_id, 9)));

    // A course that comes back is a change too, under a version above the last: the app, which refuses a version
    // that goes back, takes it.
    const int version = settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey);
    writeSmallCourse(serverFolder.path() + "content");
    startServer();
    runContentChain();
    EXPECT_GT(settings().getIntegerForKey(kq::api::AppInfo::lessonVersionKey), version);
    EXPECT_THAT(database().getLessons(), ElementsAre(testing::Field(&kq::db::Lesson::lesson_id, 7),
                                                     testing::Field(&kq::db::Lesson::lesson_id, 8)));

    // The server's course is the same as in the run before, but with the database gone the lists
    // have to be fetched and stored again.
    database().deleteDatabase();
    runContentChain();
    EXPECT_EQ(database().getLessons().size(), 2u);
}

TEST_F(Journey, AGuestWhoRegistersFindsTheChildAndTheProgressOnAnotherDevice) {
    runContentChain();
    signInAsGuest();
    createChild("Mia");
    const int mia = profiles().getCurrentProfileId();
    kq::RealtimeDatabase::getInstance()->updateProfileInfo(profiles().getProfileById(mia));
    learn(7, 4, 2);
    // Gives the child's details and progress time to reach the server. What was still unsent when
    // the device changes could not be found on the next one.
    driver->wait(2);
    ASSERT_TRUE(registers());

    moveToAnotherDevice();
    useServerAt(server->url());
    runContentChain();
    // The wrong password is tried first, while nobody is signed in on the new device, so that its
    // refusal cannot be hidden by an earlier sign-in.
    Login::Credentials wrong = ann;
    wrong.password = "wrong";
    EXPECT_FALSE(signsIn(wrong));
    ASSERT_TRUE(signsIn(ann));
    EXPECT_THAT(runAccountChain(), ElementsAre("50", "75", "100"));
    EXPECT_THAT(profiles().getProfiles(),
                ElementsAre(kq::db::Profile{mia, "Mia", "avatar/avatar_4.png", gradeOne, 1, 6}));

    profiles().switchProfile(mia);
    // The callback of loadProfileData tells nothing about success, so done is given true in any
    // case. Whether the progress came is seen only from the status below.
    succeeds(
        [&](auto done) { kq::RealtimeDatabase::getInstance()->loadProfileData(owner, mia, [done] { done(true); }); });
    EXPECT_EQ(statusOf(7), std::pair(4, 2));
}

// learn counts for the current child, and a child just added is the current one. Mia therefore
// gets 1 and 0, and Ben 5 and 3.
TEST_F(Journey, ChildrenFromBeforeTheAccountMoveToTheServersIdsWithTheirProgress) {
    signInAsGuest();
    addChild("Mia");
    learn(7, 1, 0);
    addChild("Ben");
    learn(7, 5, 3);
    // The two children share the step from 25 to 50 with 12.5 each, which gives 37.5 and 50. After
    // them come the 50, 75 and 100 of a usual first run.
    EXPECT_THAT(runAccountChain(), ElementsAre("37.5", "50", "50", "75", "100"));

    // The list is read only after the chain, because the children have new ids by then. The
    // current child has to follow its id: Ben, who was added last, is still selected.
    const auto children = profiles().getProfiles();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(profiles().getCurrentProfileId(), children[1].profile_id);
    // Each pair is a child's place in the list and the status expected for it. A mix-up of the two
    // children's progress would show, as the two differ in both numbers.
    for (const auto& [index, status] : {std::pair(0, std::pair(1, 0)), std::pair(1, std::pair(5, 3))}) {
        profiles().switchProfile(children[index].profile_id);
        EXPECT_EQ(statusOf(7), status);
    }

    ASSERT_TRUE(succeeds([&](auto done) { DeleteProfile::call(owner, children[0].profile_id, outcomeTo(done)); }));
    runAccountChain();
    EXPECT_EQ(profiles().getTotalProfile(), 1);
}

TEST_F(Journey, ARefusedTokenEndsEveryRequestAndOpensOneLoginView) {
    int opened = 0;
    // Stands in for the login view: it counts the openings and shows an empty node.
    services::hooks().openSignIn = [&] {
        ++opened;
        return driver->show(make<Node>());
    };

    // At start-up the chain's own observer opens it.
    signInAsGuest();
    revokeToken();
    EXPECT_THAT(runAccountChain(), ElementsAre("signed out"));
    // The chain has reported "signed out" itself, so the hook must not open a second view on top.
    EXPECT_EQ(opened, 0);
    signInAsGuest();
    EXPECT_EQ(runAccountChain().back(), "100");

    revokeToken();
    int failures = 0;
    // Three requests are under way together when the token is refused. Each has to report its own
    // failure, and yet only one view may open.
    for (int i = 0; i < 3; ++i) ProfilesList::call(owner, [&](bool ok, const std::string&) { failures += !ok; });
    driver->wait(1);
    // A request sent after the refusal fails as well, and the count below shows that it opens no
    // further view.
    EXPECT_FALSE(succeeds([&](auto done) { ProfilesList::call(owner, outcomeTo(done)); }));
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(kq::User::getInstance()->isLogin());
    EXPECT_TRUE(settings().getBoolForKey("key_hide_calculator"));
}

TEST_F(Journey, EveryOtherRequestIsAnswered) {
    using namespace kq::api;
    using Done = std::function<void(bool)>;
    runContentChain();
    ASSERT_TRUE(registers());
    createChild("Mia");
    learn(7, 4, 2);

    const std::string email = "ann@home.example", token = database().getAccessToken();
    // A function and not a value, so that the outbox is read when a request runs and gives the
    // code that the request before it had sent. The token, in contrast, is read once, before any
    // of them.
    const auto code = [&] { return lastCodeIn(server->outboxFile()); };
    std::string ticket;
    // Keeps the text that comes with a verified code. The password change further down hands it
    // back to the server as its ticket.
    const auto keepTicket = [&](Done done) {
        return [&, done](bool ok, const std::string& text, int) {
            ticket = text;
            done(ok);
        };
    };
    const auto byPhone = CommomVerifyOTP::VERIFY_PHONE, byEmail = CommomVerifyOTP::VERIFY_EMAIL;

    // The order is part of the test. Each code is verified after the request that sends it, the
    // password goes from the first to "second" and then to "third", and the account is deleted and
    // logged out at the end.
    const std::function<void(Done)> requests[]{
        [&](Done d) { Refresh::call(owner, d); },
        [&](Done d) { RegisterToken::call(owner, "push", d); },
        // A number of the app's region, as the call sends none of its own.
        [&](Done d) { KQAPIVerifyViral::call(owner, "2025550123", outcomeTo(d)); },
        [&](Done d) { MailRegister::call(owner, email, "", outcomeTo(d)); },
        [&](Done d) { Feedback::call(owner, "More frogs", d); },
        [&](Done d) { RateApp::call(owner, d); },
        [&](Done d) { Backup::call(owner, d); },
        [&](Done d) { APCheckPhoneUsedAPI::call(owner, "2025550123", "+1", outcomeTo(d)); },
        [&](Done d) { PostingReviewAPI::call(owner, PostingReviewAPI::noProblem, "", 1, outcomeTo(d)); },
        [&](Done d) { UpdateEmail::call(owner, email, outcomeTo(d)); },
        [&](Done d) { UpdateProfile::call(owner, profiles().getProfiles()[0], outcomeTo(d)); },
        [&](Done d) { UpdateUserInfo::call(owner, "Ann", "", outcomeTo(d)); },
        [&](Done d) { UpdateUserInfo::call(owner, database().getUser(), outcomeTo(d)); },
        [&](Done d) { APLinkUserCrmToAccount::call(owner, token, token, outcomeTo(d)); },
        [&](Done d) { APUpdatePhoneNumberAPI::call(owner, {.phone = ann.phone, .countryCode = "+84"}, outcomeTo(d)); },
        [&](Done d) { Login::callLogInWithApple(owner, ann, false, outcomeTo(d)); },
        [&](Done d) { UpdatePassword::call(owner, ann.password, "second", outcomeTo(d)); },
        [&](Done d) { SendOpt::call(owner, true, "", email, outcomeTo(d)); },
        [&](Done d) { CommomVerifyOTP::call(owner, code(), email, outcomeTo(d)); },
        [&](Done d) { APPasswordAPI::forgotPasswordCall(owner, email, "", outcomeTo(d)); },
        [&](Done d) { APSendOTPAPI::call(owner, APSendOTPAPI::byEmail, "", email, outcomeTo(d)); },
        [&](Done d) { CommomVerifyOTP::call(owner, code(), byEmail, email, "", keepTicket(d)); },
        [&](Done d) { APPasswordAPI::changePasswordV2Call(owner, email, "", "third", ticket, "", outcomeTo(d)); },
        [&](Done d) { SendOpt::call(owner, "+84987654321", outcomeTo(d)); },
        [&](Done d) { VerifyOpt::call(owner, code(), outcomeTo(d)); },
        [&](Done d) { APSendOTPAPI::call(owner, APSendOTPAPI::bySms, "0987654321", "", "+84", outcomeTo(d)); },
        [&](Done d) { CommomVerifyOTP::call(owner, code(), byPhone, "0987654321", "+84", outcomeTo(d)); },
        [&](Done d) { DeleteAccount::call(owner, outcomeTo(d)); },
        [&](Done d) { Logout::call(owner, outcomeTo(d)); },
    };
    // Stops at the first failure, since later requests build on earlier ones. The number in the
    // message is the place in the array, counted from 0.
    for (const auto& request : requests) ASSERT_TRUE(succeeds(request)) << "request " << &request - requests;

    // Overwrites the progress on the device, so that the 4 and 2 expected below can come only from
    // the backup made in the list above.
    learn(7, 0, 0);
    ASSERT_TRUE(succeeds([&](Done d) { Restore::call(owner, d); }));
    EXPECT_EQ(statusOf(7), std::pair(4, 2));
}

}  // namespace
