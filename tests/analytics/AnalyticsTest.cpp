/*
 * Drives the analytics channels, the push and link listeners and the activity recorder, and checks
 * what they leave behind. The channels append JSON lines to one event file, which the fixture
 * reads back and splits, so most expectations are about the order and the exact text of those
 * lines. The listeners are judged by the settings, the opened address and the hooks that they
 * touch instead. The objects under test are singletons, so what one case leaves in them is still
 * there for the next case of the same test.
 */
#include <gmock/gmock.h>

#include "analytics/CleverTapManager.h"
#include "analytics/DynamicLinksListener.h"
#include "analytics/EventFile.h"
#include "analytics/EventLogger.h"
#include "analytics/KQAutoTestManager.h"
#include "analytics/Plugins.h"
#include "core/kqhelper/Language.h"
#include "data/Curriculum.h"
#include "data/RunActivity.h"
#include "data/User.h"
#include "engine/Files.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "tests/data/DataFixture.h"

using namespace engine;
using namespace kq::analytics;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

class AnalyticsTest : public DataFixture {
protected:
    // Rereads the whole event file at each call. A file that is not there yet counts as empty text
    // and is no error.
    static std::vector<std::string> lines() {
        return kqhelper::string::split(files::readIfPresent(eventFilePath()).value_or(""), '\n');
    }
};

TEST_F(AnalyticsTest, EachChannelWritesTheKindsOfValueThatItCarries) {
    // The name n is given twice on purpose: parameters are a list, and both entries must come out,
    // in order. The text holds a quote and a line break, which have to be escaped if an event is
    // to stay on one line.
    const kq::EventParams params{{"n", 3}, {"n", 1.5}, {"on", true}, {"say", "a\"\n"}};
    kq::logEvent("tap", params);
    CleverTapManager::getInstance()->storePendingEvent("tap", params);
    // The second push finds nothing left, so the stored event is written once and the file has
    // three lines, not four.
    for (int twice = 0; twice < 2; ++twice) CleverTapManager::getInstance()->pushPendingEvents();
    // The three lines treat the boolean differently: it is left out, written as null, or written
    // as true. The last one also writes 1.5 with two decimals, as 1.50. Only the ends of the lines
    // are compared.
    EXPECT_THAT(lines(),
                ElementsAre(EndsWith(R"("firebase","kind":"event","name":"tap","data":{"n":3,"n":1.5,"say":"a\"\n"}})"),
                            EndsWith(R"("data":{"n":3,"n":1.5,"on":null,"say":"a\"\n"}})"),
                            EndsWith(R"("data":{"n":3,"n":1.50,"on":true,"say":"a\"\n"}})")));
}

TEST_F(AnalyticsTest, EachPluginWritesTheIdentifierAndThePropertiesThatItCarries) {
    // The element type is spelled out because the two pointers are of different classes and the
    // list could not deduce a common one.
    for (kq::AnalyticsPlugin* plugin :
         std::initializer_list<kq::AnalyticsPlugin*>{Firebase::getInstance(), Facebook::getInstance()}) {
        plugin->setUserProperties({{"n", 3}, {"s", "x"}});
        plugin->setIdentifier("12");
    }
    // Of the two properties, the first plugin writes only the text, while the second writes the
    // number as well.
    EXPECT_THAT(lines(), ElementsAre(EndsWith(R"("firebase","kind":"properties","name":"","data":{"s":"x"}})"),
                                     EndsWith(R"("firebase","kind":"identifier","name":"12","data":{}})"),
                                     EndsWith(R"("facebook","kind":"properties","name":"","data":{"n":3,"s":"x"}})"),
                                     EndsWith(R"("facebook","kind":"identifier","name":"12","data":{}})")));
}

TEST_F(AnalyticsTest, TheEventFileStaysBoundedAndKeepsItsNewestLinesWhole) {
    // About 300 × 10,000 bytes, or 3 MB, go in, nearly three times the limit checked below, so old
    // lines have to be dropped along the way.
    for (int count = 0; count < 300; ++count)
        kq::pushEvent(std::to_string(count), {{"text", std::string(10'000, 'x')}});
    EXPECT_LE(files::sizeOf(eventFilePath()), 1 << 20);
    const auto kept = lines();
    // At most 104 such lines fit into 1,048,576 bytes. Asking for more than 40 makes sure that
    // trimming does not throw away nearly everything.
    EXPECT_GT(kept.size(), 40u);
    // A line cut in the middle would no longer parse, so this shows that trimming falls between
    // lines.
    EXPECT_TRUE(std::ranges::all_of(kept, CleverTapManager::isJsonVaild));
    EXPECT_THAT(kept.back(), testing::HasSubstr(R"("name":"299")"));
}

TEST_F(AnalyticsTest, TheFamilyIsPushedParentFirstAndCurrentChildLast) {
    database().saveIndentity("12", "token");
    database().updateUser({.user_id = 12, .name = "Mai", .phone = "0912"});
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    addChild("Binh", 8);
    // The child added last is the current one, so An, with the lower number, is expected at the
    // end.
    addChild("An", 7);
    CleverTapManager::getInstance()->updateUserInfoForAllAccounts();
    driver->wait(1);

    std::vector<std::string> pushed;
    for (const std::string& line : lines()) {
        const Value data = Value::fromJson(line).value()["data"];
        pushed.push_back(fmt::format("{} {} {} {} {}", data["Identity"].asString(), data["Name"].asString(),
                                     data["Phone"].asString(), data["Gender"].asString(),
                                     data["number_of_children"].asInt()));
    }
    // A child's identity is the parent's followed by the child's number: 12 and 8 give 128. The
    // phone 0912 goes out as +84912, with the leading 0 replaced by the country code, and the
    // children carry their parent's number.
    EXPECT_THAT(pushed, ElementsAre("12 Mai +84912 NONE 2", "128 Binh +84912 F 0", "127 An +84912 F 0"));

    bool calledBack = false;
    // There is no child 99 here, so no profile can be pushed, but the callback still has to come.
    CleverTapManager::getInstance()->pushProfileByID(99, CleverTapManager::PUSH_TYPE::Update,
                                                     [&] { calledBack = true; });
    EXPECT_TRUE(driver->waitUntil([&] { return calledBack; }, 1)) << "an unknown child must not hold up start-up";
}

TEST_F(AnalyticsTest, TheSignInPushSendsTheCurrentChildAroundTheParentAndEventsKeepTheirKinds) {
    database().saveIndentity("12", "token");
    database().updateUser({.user_id = 12, .name = "Mai"});
    addChild("Binh", 8);
    addChild("An", 7);
    CleverTapManager* channel = CleverTapManager::getInstance();
    channel->updateParentInfoAndSignInWithCurrentProfileID();
    driver->wait(1);
    channel->pushEvent("open");
    channel->pushEvent("rate", {{"stars", 3}, {"share", 2.345}, {"half", 1.5}, {"on", false}, {"none", Value()}});

    std::vector<std::string> pushed;
    for (const std::string& line : lines()) {
        const Value entry = Value::fromJson(line).value();
        // Shortens each line to what matters. A profile becomes its identity and action; an event
        // becomes its name and whatever follows "data":, which is 7 characters long. That rest
        // includes the line's own closing brace, hence "open {}}".
        pushed.push_back(entry["kind"].asString() == "profile"
                             ? "profile " + entry["data"]["Identity"].asString() + " " + entry["name"].asString()
                             : entry["name"].asString() + " " + line.substr(line.find(R"("data":)") + 7));
    }
    // Fractions are written with two decimals, so 2.345 becomes 2.35 and 1.5 becomes 1.50, while
    // the whole number 3 stays as it is. A value that holds nothing becomes an empty text.
    EXPECT_THAT(pushed, ElementsAre("profile 127 update", "profile 12 update", "profile 127 update", "open {}}",
                                    R"(rate {"stars":3,"share":2.35,"half":1.50,"on":false,"none":""}})"));
}

TEST_F(AnalyticsTest, APushMessageOpensOnlyAWebLinkThatWasTapped) {
    // Each of the first three rows breaks one condition: not tapped, an action in another case, an
    // address that is not a web one. The row that opens has to stay last, as the address and the
    // setting that it leaves behind would make a later row fail.
    const struct {
        const char *action, *url;
        bool tapped, opens;
    } cases[] = {{"web", "https://a.example", false, false},
                 {"Web", "https://a.example", true, false},
                 {"web", "file:///etc/passwd", true, false},
                 {"web", "https://a.example", true, true}};
    for (const auto& each : cases) {
        Firebase::getInstance()->listener.OnMessage(
            {{{"action", each.action}, {"url", each.url}, {"url_type", "group_facebook"}}, each.tapped});
        driver->wait(1.1f);
        EXPECT_EQ(platform::launcher().lastUrl(), each.opens ? each.url : "");
        EXPECT_EQ(settings().getBoolForKey("key.user.click.to.join.group", false), each.opens);
    }
}

TEST_F(AnalyticsTest, APushTokenIsSentUntilTheServerHasAcceptedIt) {
    FirebaseListener& listener = Firebase::getInstance()->listener;
    int requests = 0;
    // Stands in for the server: it refuses the first request and accepts the second. Four reports
    // of the same token therefore make two requests, as nothing is sent after the acceptance.
    listener.registerToken = [&](const std::string&, const auto& done) { done(++requests == 2); };
    for (int report = 0; report < 4; ++report) listener.OnTokenReceived("abc");
    EXPECT_EQ(requests, 2);
}

TEST_F(AnalyticsTest, ALinkIsRememberedAndRebuildsTheMainScreenOnlyWhenItApplies) {
    // The three states are made from two settings in the loop. SignedOut clears both, FirstLaunch
    // sets both, and Playing sets the login alone.
    enum class When { SignedOut, FirstLaunch, Playing };
    // A link can be remembered without a rebuild, as on a first launch, so the two results are
    // given separately. The rows with 8x and 99999999999 hold a number with a tail and one too
    // large for 32 bits, and both are ignored.
    const struct {
        When when;
        const char* query;
        bool remembered;
        int rebuilds;
    } cases[] = {
        {When::SignedOut, "task=settings", false, 0},
        {When::FirstLaunch, "task=settings", true, 0},
        {When::FirstLaunch, "task=newprofile", false, 0},
        {When::FirstLaunch, "openskill_id=8", false, 0},
        {When::Playing, "task=choosegrade", false, 0},
        {When::Playing, "task=unknown", false, 0},
        {When::Playing, "openskill_id=8x", false, 0},
        {When::Playing, "openskill_id=99999999999", false, 0},
        {When::Playing, "openskill_id=9", false, 0},
        {When::Playing, "task=usersettings", true, 1},
        {When::Playing, "task=account&openskill_id=8", true, 1},
    };
    database().addGrades({{gradeOne, 1, "Grade 1"}});
    // Skill 8 is the only one there is, which is why a link to skill 9 does not apply.
    database().addSkills({{8, gradeOne}});
    database().saveIndentity("12", "token");
    driver->show(make<Node>())->setName("choosegrade");
    DynamicLinksListener& listener = *DynamicLinksListener::getInstance();

    for (const auto& each : cases) {
        settings().setBoolForKey(kq::User::loggedInKey, each.when != When::SignedOut);
        settings().setBoolForKey("first_update", each.when == When::FirstLaunch);
        int rebuilds = 0;
        // Replaces the building of the main screen with a count, fresh for each row.
        listener.showMainScreen = [&](float) { ++rebuilds; };
        // The remembered link stays in the listener, so it is emptied before each row.
        listener.QR_DEEP_LINK.clear();
        const std::string link = std::string("https://zumbo.example/app?") + each.query;
        DynamicLinksListener::OnDynamicLinkReceived(link);
        driver->step(2);
        EXPECT_EQ(listener.QR_DEEP_LINK, each.remembered ? link : "") << each.query;
        EXPECT_EQ(rebuilds, each.rebuilds) << each.query;
    }
    // The last row's link named skill 8, and following it has made that skill's grade the current
    // one.
    EXPECT_EQ(kq::Curriculum::getInstance()->getCurrentGradeId(), gradeOne);

    // None of the links above reached the scan helper. The one with an activity_id, sent next,
    // does.
    EXPECT_EQ(KQQRScanHelper::getInstance()->getReadedDeepLink(), "");
    DynamicLinksListener::OnDynamicLinkReceived("http://zumbo.example/sheet?activity_id=4");
    EXPECT_EQ(KQQRScanHelper::getInstance()->getReadedDeepLink(), "http://zumbo.example/sheet?activity_id=4");

    // The answer depends on the name of the running scene: renaming it is enough to change the
    // result.
    EXPECT_FALSE(DynamicLinksListener::isMainScene());
    driver->scene()->setName("main_scene");
    EXPECT_TRUE(DynamicLinksListener::isMainScene());
}

TEST_F(AnalyticsTest, TheRecorderNumbersActivitiesFromEachRunsStart) {
    KQAutoTestManager& recorder = *KQAutoTestManager::getInstance();
    kq::db::RunActivity activity;
    activity.setActivity({.name = "count_the_apples"});
    activity.setClassName("Count");
    EXPECT_EQ(recorder.getLog(), "DEBUG MODE NOT START");

    recorder.saveActivity(activity, "first");
    // Clearing empties the text but not the numbering, so the next entry is number 2.
    recorder.clear();
    recorder.saveActivity(activity, "second");
    // Starting resets the numbering to 1 and keeps the earlier text, setting it apart with a rule
    // of 27 dashes.
    recorder.start(AutotestMode::TEST_LESSON);
    recorder.saveActivity(activity, "third");
    recorder.setSaveLog(false);
    recorder.saveActivity(activity, "unseen");
    // The activity's name is cut to 11 characters, from count_the_apples to count_the_a. The entry
    // made after saving was turned off does not appear.
    EXPECT_THAT(kqhelper::string::split(recorder.getLog(), '\n'),
                ElementsAre("#000002 ** count_the_a ** Count ** second", "", std::string(27, '-'),
                            testing::StartsWith("Start save log: mode TEST LESSON at "),
                            "#000001 ** count_the_a ** Count ** third"));
}

}  // namespace
