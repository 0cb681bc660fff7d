/*
 * Checks how links are sorted and read, how a page's data becomes its rows, and how the popups and
 * screens behave that follow from a link. The link functions are tested on plain strings in
 * tables, each failure naming its link. The popups run under a Driver, whose waits move the
 * animations on, so the times given decide how far a bar or a closing popup has come. Language and
 * sound hooks are shared beyond a single test and are put back by the tests that change them.
 */
#include <gmock/gmock.h>

#include "core/Hooks.h"
#include "core/kqhelper/Language.h"
#include "engine/Driver.h"
#include "platform/Config.h"
#include "qr/KQQRLoadingView.h"
#include "qr/KQQRMain.h"
#include "qr/KQQRReceivedPopup.h"
#include "qr/KQQRScan.h"
#include "qr/WorksheetLinks.h"
#include "services/Exchange.h"
#include "tests/qr/WorksheetFixture.h"

using namespace engine;

namespace {

// Both are read once, as the program starts, and a later change to the configuration does not
// reach them. The site is joined directly to a page's name, whereas the prefix has no slash at its
// end and the cases add it.
const std::string site = platform::config().links.webSite;
const std::string prefix = platform::config().links.dynamicLinkPrefix;

TEST(WorksheetLinks, APageIsTheLeadingDigitsOfItsExactKeyOnTheSite) {
    // 0 means that the link names no page: the key is spelled otherwise, has no digits or stands
    // on another host. Eleven nines would overflow an int and come out as 999999999. A link
    // without the key can still name a page by its version, page, skill and grade, as the one
    // giving 5138 does.
    const std::pair<std::string, int> cases[] = {
        {site + "appworksheet?activity_id=2041&grade=g1", 2041},
        {site + "appworksheet?grade=g1&activity_id=77", 77},
        {site + "appworksheet?activity_id=12abc", 12},
        // The digits after a non-digit are not the id's.
        {site + "appworksheet?activity_id=51x38", 51},
        {site + "appworksheet?activity_id=x38", 0},
        {site + "appworksheet?Activity_ID=5", 0},
        {site + "appworksheet?activity_id", 0},
        {site + "appworksheet?activity_id=99999999999", 999999999},
        {site + "appworksheet?version=1&page=26&skill=addition_up_to_10&grade=g1", 5138},
        {"http://other.example/appworksheet?activity_id=3", 0},
        {prefix + "/wsv1k1?activity_id=3", 0},
    };
    for (const auto& [link, id] : cases) EXPECT_EQ(qr::activityIdOf(link), id) << link;
}

TEST(WorksheetLinks, ShortLinksAndCoversAreToldByTheirWholeHostAndPath) {
    // The prefix must be followed by a path: with ".evil.example" or "evil" after it the host is a
    // different one. A cover has grade=k and nothing else, so a capital K or an added page rules
    // it out, and a slash at the end keeps a short link but not a cover's.
    const std::tuple<std::string, bool, bool, bool> cases[] = {
        // link, is a short link, is a book's cover, is a short link to a cover
        {prefix + "/wsv1k1", true, false, false},
        {prefix + "/wsv1kcover", true, false, true},
        {prefix + "/wsv1kcover/", true, false, false},
        {prefix + ".evil.example/wsv1k1", false, false, false},
        {prefix + "evil/wsv1k1", false, false, false},
        {site + "appworksheet?grade=k", false, true, false},
        {site + "appworksheet?grade=K", false, false, false},
        {site + "appworksheet?grade=k&page=1", false, false, false},
    };
    for (const auto& [link, isShort, isCover, isCoverQR] : cases) {
        EXPECT_EQ(qr::isShortLink(link), isShort) << link;
        EXPECT_EQ(qr::isCover(link), isCover) << link;
        EXPECT_EQ(qr::isCoverQR(link), isCoverQR) << link;
        // Being a worksheet link is the wider test: the link with grade=K is neither short nor a
        // cover, yet it counts because it begins with the site.
        EXPECT_EQ(qr::isWorksheetLink(link), isShort || link.starts_with(site)) << link;
    }
}

TEST(WorksheetLinks, AMadeUpActivityIsFetchedFromTheConfiguredFilesHost) {
    const Driver driver;
    // The id and the game id are all that is given; the address of the archive is derived from the
    // id.
    const kq::db::Activity page = qr::madeUpActivity(901, qr::pageGameId);
    EXPECT_EQ(page.activity_id, 901);
    EXPECT_EQ(page.game_id, 0);
    // The pattern has to match the whole string, so the address is a bare path without a host. The
    // r is optional: ac_901_hd.zip and ac_901_hdr.zip both pass.
    EXPECT_THAT(page.url, testing::MatchesRegex("/live/lesson/zip/ac_901_hdr?\\.zip"));
    // Never plain HTTP to another machine: the address takes the files host, which is https or on this one.
    EXPECT_EQ(services::resolveUrl(page.url, "https://files.example"), "https://files.example" + page.url);
    EXPECT_EQ(qr::madeUpActivity(902, qr::guidedVideoGameId).game_id, 171);
}

TEST(WorksheetLinks, APagesItemsAreItsDataInOrder) {
    // Text after the closing brace is ignored, and an entry without a level gets 0. Film 7 appears
    // twice and stays twice, so there are three items and not two.
    const auto items = qr::pageItemsOf(R"({"data": [{"level_id": 3, "guided_video_id": 7}, {"guided_video_id": 9},
        {"level_id": 4, "guided_video_id": 7}]} trailing text)");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].levelId, 0);
    EXPECT_EQ(items[1].guidedVideoId, 9);
    EXPECT_EQ(items[2].guidedVideoId, 7);
    // A list where an object belongs, data that is not a list, and an object cut off after its
    // brace each give no items instead of an exception.
    for (const char* none : {"", "[]", R"({"data": {}})", "{"}) EXPECT_TRUE(qr::pageItemsOf(none).empty()) << none;
}

TEST(ReceivedPopup, ShowsTheTitleOfASiteLinkAsWrittenAndAnswersHowItIsClosed) {
    Driver driver;
    // Later steps take rows 1 and 3 of this table by their index, so a row put in before them
    // changes what those steps test.
    const std::pair<std::string, std::string> cases[] = {
        {site + "appworksheet?popup_title=Page%2012&activity_id=7", "Page%2012"},
        {site + "appworksheet?activity_id=7&popup_title=Counting", "Counting"},
        {site + "appworksheet?activity_id=7", ""},
        // A page of a book is offered under the title that its link gives, whatever page it names.
        {site + "appworksheet?version=1&page=2&grade=k&activity_id=7&popup_title=Page-2", "Page-2"},
        {site + "appworksheet?page=2&grade=other&popup_title=Counting", "Counting"},
        {prefix + "/wsv1k1?popup_title=Counting", ""},
    };
    for (const auto& [link, title] : cases) {
        KQQRReceivedPopup* popup = driver.show(KQQRReceivedPopup::createView(link));
        ASSERT_TRUE(popup);
        // The title is not decoded: Page%2012 keeps its percent sign. A short link gives none,
        // even with a popup_title of its own.
        EXPECT_EQ(popup->getTitle(), title) << link;
        // Taken away at once, so that the popups of the table do not pile up.
        popup->removeFromParent();
    }
    // In Vietnamese too, as the link writes it.
    kqhelper::language::setDisplayLangId(kqhelper::language::Vietnamese);
    EXPECT_EQ(KQQRReceivedPopup::createView(cases[3].first)->getTitle(), "Page-2");
    // The language outlives this test, so it is set back before anything else is shown.
    kqhelper::language::setDisplayLangId(kqhelper::language::English);
    for (const auto& [button, answer] :
         {std::pair("button_open", cases[1].first), std::pair("button_close", std::string())}) {
        // Starts without a value, to tell a popup that never answered from one that was closed and
        // answered with an empty link.
        std::optional<std::string> answered;
        KQQRReceivedPopup* popup = driver.show(KQQRReceivedPopup::createView(cases[1].first));
        popup->setCallback([&](const std::string& link) { answered = link; });
        driver.wait(1);
        ASSERT_TRUE(driver.tap(button));
        driver.wait(1);
        EXPECT_EQ(answered, answer) << button;
        EXPECT_FALSE(driver.find("qr_received_popup")) << button;
    }
}

// The loading view's close and the received link's buttons make no tap, and the received link is answered before its
// popup slides out.
TEST(ReceivedPopup, TheWorksheetsOwnPopupsAreSilent) {
    Driver driver;
    std::vector<std::string> effects;
    // The hook refers to the vector of this test and must be emptied before the test ends, as is
    // done after the last tap.
    core::hooks().playEffect = [&](const std::string& path) { effects.push_back(path); };
    bool wasOpenWhenAnswered = false;
    KQQRReceivedPopup* popup = driver.show(KQQRReceivedPopup::createView(site + "appworksheet?activity_id=7"));
    popup->setCallback([&](const std::string&) { wasOpenWhenAnswered = !popup->isClosing(); });
    driver.wait(1);
    ASSERT_TRUE(driver.tap("button_open"));
    // Checked straight after the tap with no wait between, so an answer held back until the popup
    // had slid out would fail here.
    EXPECT_TRUE(wasOpenWhenAnswered);

    KQQRLoadingView* loading = driver.show(KQQRLoadingView::createView([](bool) {}));
    driver.wait(0.5f);
    ASSERT_TRUE(driver.tap(loading->find("button_close")));
    driver.wait(1);
    core::hooks().playEffect = {};
    // Compared with an empty list, so that a failure prints the paths of the sounds that were
    // played.
    EXPECT_EQ(effects, std::vector<std::string>{});
}

TEST(LoadingView, MovesTheBarByStagesAndReportsOnce) {
    Driver driver;
    // Each call is kept, so a second report would show as a longer list.
    std::vector<bool> reports;
    const auto open = [&] {
        KQQRLoadingView* view = driver.show(KQQRLoadingView::createView([&](bool ok) { reports.push_back(ok); }));
        driver.step();
        return view;
    };
    using Stat = KQQRLoadingView::LoadingStat;
    KQQRLoadingView* view = open();
    view->updateStat(Stat::Initializing, "qr.loading.initializing");
    // At 1.25 a tick and 40 ticks a second the bar gains 50 a second. In 1.1 seconds it could
    // reach 55, but this stage holds it at 50.
    driver.wait(1.1f);
    EXPECT_FLOAT_EQ(view->getPercent(), 50);
    view->updateStat(Stat::Ready, "");
    driver.wait(0.5f);
    // Half a second adds 25 to the 50; the margin of 2.5 is two ticks.
    EXPECT_NEAR(view->getPercent(), 75, 2.5f) << "1.25 a tick, 40 ticks in a second";
    EXPECT_TRUE(reports.empty());
    // The remaining 25 take another half second, and success is reported only once the bar is
    // full.
    driver.wait(0.6f);
    EXPECT_EQ(reports, std::vector{true});
    EXPECT_TRUE(driver.findText("GETTING THE PAGE READY")) << "an empty message keeps the one shown";

    reports.clear();
    view = open();
    view->updateStat(Stat::PageInfo, "qr.loading.page_info");
    driver.wait(0.2f);
    view->updateStat(Stat::Failed, "qr.loading.page_info_failed");
    // At the usual pace the bar would stand at about 60 after these 1.2 seconds, so reaching 100
    // shows that a failure does not wait for the steps.
    driver.wait(1);
    EXPECT_FLOAT_EQ(view->getPercent(), 100);
    EXPECT_TRUE(reports.empty()) << "a failure is never a success";
    driver.wait(0.5f);
    ASSERT_TRUE(driver.tap(view->find("button_close")));
    driver.wait(1);
    // The failure is reported when the player closes the popup, not when it happens, which leaves
    // time to read the message.
    EXPECT_EQ(reports, std::vector{false});
    EXPECT_FALSE(driver.find("qr_loading_view"));
}

/// The worksheet screens fill the window in every shape that the app takes.
class ScreenShapes : public testing::TestWithParam<Size> {};

TEST_P(ScreenShapes, TheScanScreenAndThePageFillTheWindow) {
    play::Session app({.window = GetParam()});
    app.skipFirstRun();
    const Size screen = visibleSize();
    KQQRScan* scan = KQQRScan::createView("");
    KQQRMain* page = KQQRMain::createView({.activity_id = 1});
    ASSERT_TRUE(scan && page);
    // The sizes are right as soon as the views are made: neither has been shown yet, and the scan
    // screen is not shown at all.
    EXPECT_EQ(scan->getContentSize(), screen);
    EXPECT_EQ(page->getContentSize(), screen);
    app.show(page);
    app.wait(1);
    const Rect banner = page->find("top_bg")->getBoundingBox();
    EXPECT_EQ(banner.size.width, screen.width);
    // Heights count upwards from the bottom, so the banner's upper edge lies on the top of the
    // window.
    EXPECT_EQ(banner.maxY(), screen.height);
    for (const char* button : {"btn_play", "btn_replay", "btn_answer", "button_close"}) {
        const Rect box = page->find(button)->getBoundingBox();
        EXPECT_TRUE(Rect({}, screen).contains(box.origin) && box.maxX() <= screen.width) << button;
    }
    play::Session::takeMissing();
}

// From narrow to wide: 4:3, about 16:9, and 2560x1080 at about 21:9.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenShapes, testing::Values(Size(1024, 768), Size(1366, 768), Size(2560, 1080)));

}  // namespace
