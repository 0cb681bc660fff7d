/*
 * Runs the app's screens from a camera picture, a link or a button to what follows: the worksheet
 * page that opens, a scan that goes on, or a workbook that is saved. A test puts a screen on the
 * stage, lets app time pass with wait() or a condition, and then looks up nodes by name. What the
 * camera shows has to be set before the scan screen that shows it is created. Stage, platform
 * services, config, display language and stored defaults outlive a single screen; the fixture puts
 * back the camera alone, so tests that change the launcher, the config or the language restore
 * them at their end.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "analytics/DynamicLinksListener.h"
#include "core/Hooks.h"
#include "core/TWDefault.h"
#include "core/kqhelper/Language.h"
#include "core/media/SequenceAudio.h"
#include "core/popups/KQAlert.h"
#include "data/Curriculum.h"
#include "engine/Driver.h"
#include "engine/Files.h"
#include "engine/widgets/Text.h"
#include "lesson/KQLearnPopup.h"
#include "platform/Config.h"
#include "platform/Platform.h"
#include "platform/QrReader.h"
#include "qr/KQQRGuidedVideo.h"
#include "qr/KQQRMain.h"
#include "qr/KQQRScan.h"
#include "shell/KQMain.h"
#include "shell/KQMainMenu.h"
#include "tests/qr/WorksheetFixture.h"

using namespace engine;
using platform::Frame;

namespace {

class Worksheet : public WorksheetFixture {
protected:
    // Looks only at the scene that is running now, so call it again after any change of scene
    // instead of keeping the pointer.
    KQQRMain* page() { return stage::running()->getChildByName<KQQRMain>("qr_main_view"); }
    // A node that is missing and a node that is no Text both give "", so a test that expects a
    // real caption also proves that the node is there.
    std::string textOf(std::string_view name) {
        auto* text = dynamic_cast<Text*>(app.find(name));
        return text ? text->getText() : "";
    }
    /// The message of the workbook's alert, or nothing when none is up; the main screen may have others.
    std::string alertText() {
        // The title is compared in both languages because the workbook tests switch the language
        // of the screens. The title picks the alert out from among others that may be up at the
        // same time.
        for (const KQAlert* alert : app.findAll<KQAlert>()) {
            const auto* title = alert->find<Text>("title");
            const auto* message = alert->find<Text>("message");
            if (title && message && (title->getText() == "The workbook" || title->getText() == "Sách bài tập"))
                return message->getText();
        }
        return {};
    }
};

TEST_F(Worksheet, APrintedPageHeldUpToTheCameraOpensWithItsQuestionAnswerLessonsAndFilms) {
    const Value printed = pageOf("worksheet-pk-1");
    // The camera is made with a copy of the pictures held up at that moment, so this has to come
    // before the scan screen is pushed.
    holdUp({printedPage("worksheet-pk-1")});
    stage::push(KQQRScan::createScene(""));
    ASSERT_TRUE(waitFor("qr_main_view")) << app.describe();

    KQQRMain* shown = page();
    EXPECT_EQ(textOf("xlb.tqrcode.title_page"), "Page 1 Pre-Kindergarten");
    ASSERT_EQ(shown->getItems().size(), 2u);
    EXPECT_EQ(shown->getAnswerPictures().size(), 1u);
    EXPECT_FALSE(shown->getQuestionAudios().empty());
    // The page and its films are kept with lesson 0, so that the next scan makes nothing up.
    EXPECT_EQ(kq::Curriculum::getActivityById(printed["id"].asInt()).activity_id, printed["id"].asInt());
    // The film's id is known only from the page itself, so it is read from the first item and then
    // looked up in the curriculum like the page's own id.
    const int film = shown->getItems().front().guidedVideoId;
    EXPECT_EQ(kq::Curriculum::getActivityById(film).activity_id, film);

    ASSERT_TRUE(app.tap("btn_play")) << app.describe();
    EXPECT_EQ(textOf("text"), "Pause");
    ASSERT_TRUE(app.tap("btn_answer"));
    app.wait(0.5f);
    EXPECT_TRUE(app.find("qr_answer_view"));
    EXPECT_EQ(textOf("text"), "Play") << "the answer stops the question";
    // The viewer's own buttons make no tap.
    std::vector<std::string> effects;
    // The hook writes into a local vector, so it is taken out again right after the two taps. That
    // also keeps the lesson button further down from adding to the list.
    core::hooks().playEffect = [&](const std::string& path) { effects.push_back(path); };
    ASSERT_TRUE(app.tap("button_rotate"));
    ASSERT_TRUE(app.tap("button_close"));
    core::hooks().playEffect = {};
    EXPECT_EQ(effects, std::vector<std::string>{});
    EXPECT_FALSE(app.find("qr_answer_view"));

    ASSERT_TRUE(app.tap("button_lesson"));
    app.wait(1.5f);
    EXPECT_TRUE(app.find<KQLearnPopup>()) << app.describe();
}

TEST_F(Worksheet, TheQuestionPlaysPausesResumesAndStopsOnlyWhenItPlays) {
    holdUp({printedPage("worksheet-g1-3")});
    stage::push(KQQRScan::createScene(""));
    ASSERT_TRUE(waitFor("qr_main_view"));
    // One player is watched through the whole table, so the page that owns it must stay open until
    // the last step.
    libs::SequenceAudio& question = *page()->getQuestionPlayer();
    // Each row starts from the state that the row before it left, so the order matters. The answer
    // button comes twice for this reason: in row three the question is already paused and stays
    // paused, while in the last row it is playing and is stopped for good.
    const std::tuple<const char*, bool, bool, const char*> steps[] = {
        // button, playing afterwards, paused afterwards, caption
        {"btn_play", true, false, "Pause"},    {"btn_play", false, true, "Play"},  {"btn_answer", false, true, "Play"},
        {"button_close", false, true, "Play"}, {"btn_play", true, false, "Pause"}, {"btn_replay", true, false, "Pause"},
        {"btn_answer", false, false, "Play"},
    };
    for (const auto& [button, playing, paused, caption] : steps) {
        ASSERT_TRUE(app.tap(button)) << button;
        app.step();
        EXPECT_EQ(question.isPlaying(), playing) << button;
        // Paused and stopped both mean not playing; isEnable() tells them apart. After the last
        // step both expected values are false, which can only hold when the player is no longer
        // enabled.
        EXPECT_EQ(question.isEnable() && !question.isPlaying(), paused) << button;
        EXPECT_EQ(textOf("text"), caption) << button;
    }
}

TEST_F(Worksheet, TheScanScreenStopsItsCameraWhenItLeavesTheStage) {
    stage::push(KQQRScan::createScene(""));
    app.wait(1.5f);
    ASSERT_TRUE(app.find("qr_camera_view"));
    // The next screen's camera is its own, and shows what is held up to it now.
    holdUp({printedPage("worksheet-pk-2")});
    stage::replace(KQQRScan::createScene(""));
    EXPECT_TRUE(app.waitUntil([&] { return app.find("qr_loading_view") != nullptr; }, 10)) << app.describe();
    // The screen is taken away while its page is still loading, the moment at which a late answer
    // or a camera left running would show.
    stage::pop();
    app.wait(1.5f);
    EXPECT_FALSE(app.find("qr_camera_view"));
}

TEST_F(Worksheet, AFilmOfAPagePlaysToItsEndAndLeavesThePage) {
    holdUp({printedPage("worksheet-k-3")});
    stage::push(KQQRScan::createScene(""));
    ASSERT_TRUE(waitFor("qr_main_view"));
    app.wait(1);
    ASSERT_TRUE(app.tap("button_video"));
    // The film view appears before its quiz is there, so the wait asks for both before the clock
    // for the film's end starts.
    ASSERT_TRUE(
        app.waitUntil([&] { return app.find<KQQRGuidedVideo>() && app.find<KQQRGuidedVideo>()->getQuiz(); }, 30))
        << app.describe();
    EXPECT_TRUE(app.waitUntil([&] { return !app.find<KQQRGuidedVideo>(); }, 120))
        << "the film ends, and the page is back";
    EXPECT_TRUE(page());

    // Closing the page starts a new scan. With the printed page still held up the camera would
    // read it again, and the state checked below would not stay at Scanning.
    holdUp({Frame{64, 48, std::vector<std::uint8_t>(64 * 48, 255)}});
    ASSERT_TRUE(app.tap("button_close"));
    app.wait(1.5f);
    auto* scan = stage::running()->getChildByName<KQQRScan>("qr_scan_view");
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->getScanState(), KQQRScan::ScanState::Scanning) << "closing the page scans again";
}

TEST_F(Worksheet, AShortLinkFromOutsideOpensItsPageOverTheMainScreen) {
    const Value wanted = pageOf("worksheet-k-2");
    stage::replace(KQMain::createScene());
    app.wait(2);
    // What --link does once the app has started.
    platform::links().receive("https://link.zumbo.example/" + wanted["short"].asString());
    platform::links().fetch();
    ASSERT_TRUE(waitFor("qr_main_view")) << app.describe();
    EXPECT_EQ(page()->getItems().size(), 2u);
    EXPECT_EQ(textOf("xlb.tqrcode.title_page"), "Page 2 Kindergarten");
    EXPECT_EQ(KQQRScanHelper::getInstance()->getReadedDeepLink(), "") << "whoever acts on the link forgets it";
}

TEST_F(Worksheet, ALinkFromOutsideWhileScanningStopsTheCameraAndOpensItsPage) {
    stage::push(KQQRScan::createScene(""));
    app.wait(1.5f);
    ASSERT_TRUE(app.find("qr_camera_view"));
    KQQRScanHelper::getInstance()->reportReadLink(platform::config().links.webSite +
                                                  pageOf("worksheet-g1-2")["link"].asString());
    // The wait is kept short so that the camera is checked soon after the link arrives, not only
    // once the page has opened. The view and the reader are checked apart, since one could go
    // while the other runs on.
    app.wait(0.2f);
    EXPECT_FALSE(app.find("qr_camera_view"));
    EXPECT_FALSE(platform::QrReader::get().isScanning());
    ASSERT_TRUE(waitFor("qr_main_view"));
    EXPECT_EQ(textOf("xlb.tqrcode.title_page"), "Page 2 Grade 1");
}

TEST_F(Worksheet, ACoverOrAnotherSitesCodeIsPassedOverAndTheCameraGoesOn) {
    const std::string site = platform::config().links.webSite;
    const std::pair<std::string, std::string> cases[] = {
        // given at creation, code held up
        {"", platform::config().links.dynamicLinkPrefix + "/wsv1kcover"},
        {"", "https://elsewhere.example/wsv1k1"},
        {site + "appworksheet?grade=k", ""},
    };
    for (const auto& [given, code] : cases) {
        holdUp({code.empty() ? blankPage() : codeOf(code)});
        stage::replace(KQQRScan::createScene(given));
        // Three seconds give the camera time to read the code and the screen time to react, so
        // that the missing loading view below means a refusal and not a delay.
        app.wait(3);
        auto* scan = stage::running()->getChildByName<KQQRScan>("qr_scan_view");
        // This shows that the code was read and then turned down, not merely overlooked. In the
        // last row nothing is held up, so the link must be empty although the row before left one
        // in the shared helper.
        EXPECT_EQ(KQQRScanHelper::getInstance()->getQRLink(), code) << "the camera reads it";
        EXPECT_EQ(scan->getScanState(), KQQRScan::ScanState::Scanning) << given << code;
        EXPECT_FALSE(app.find("qr_loading_view")) << given << code;
        EXPECT_TRUE(app.find("qr_camera_view")) << given << code;
    }
}

/// A desktop where no browser opens, with a folder for downloads.
class NoBrowser final : public platform::Launcher {
public:
    explicit NoBrowser(std::string folder) : _folder(std::move(folder)) {}
    std::string downloadsFolder() const override { return _folder; }

private:
    // False reports that nothing was opened, which makes the button save the file instead. The
    // address is not kept here, so the lastUrl() that the test reads later has to come from the
    // base class.
    bool launch(const std::string&) override { return false; }
    std::string _folder;
};

TEST_F(Worksheet, TheLinkButtonSavesTheWorkbookOfTheLanguageOfTheScreensWhereItsAddressWouldNotLast) {
    namespace language = kqhelper::language;
    const TemporaryFolder home;
    // Nothing in the test creates this folder, so saving the workbook has to create it.
    const std::string downloads = home.path() + "Downloads";
    const auto saved = [&](const std::string& language) {
        return downloads + "/zumbo-math-workbook-" + language + ".zip";
    };
    // The language is set before the screen is created, so that the screen is built in it. The
    // result of the wait is dropped on purpose: some presses expect no alert, and those simply run
    // through the full ten seconds before the caller checks.
    const auto press = [&](int shown) {
        language::setDisplayLangId(shown);
        stage::replace(KQQRScan::createScene(""));
        app.wait(1.5f);
        ASSERT_TRUE(app.tap("button_link"));
        app.waitUntil([&] { return app.find<KQAlert>() != nullptr; }, 10);
    };
    const std::string before = platform::launcher().lastUrl();

    // Only a global device offers the workbook.
    TWDefault::getInstance()->setBoolForKey("key.user.device.global", false);
    press(language::English);
    EXPECT_FALSE(app.find<KQAlert>());
    TWDefault::getInstance()->setBoolForKey("key.user.device.global", true);

    // The app's own server is gone when the app closes: a browser is not given its address.
    press(language::English);
    EXPECT_EQ(platform::launcher().lastUrl(), before);
    EXPECT_EQ(alertText(), "The workbook could not be saved. Ask a grown-up to try again later.")
        << "no downloads folder";

    platform::services().launcher = std::make_unique<NoBrowser>(downloads);
    for (const auto& [shown, code] :
         {std::pair(language::English, "en-US"), std::pair(language::Vietnamese, "vi-VN")}) {
        press(shown);
        // Zip files begin with the letters PK, so this tells a real archive from an error page
        // saved under its name. A missing file reads as "" and fails too.
        EXPECT_THAT(files::readIfPresent(saved(code)).value_or(""), testing::StartsWith("PK")) << code;
        EXPECT_THAT(alertText(), testing::HasSubstr(downloads + "/\n")) << code;
        EXPECT_THAT(alertText(), testing::HasSubstr(std::string("zumbo-math-workbook-") + code + ".zip")) << code;
    }
    // The loop ended with Vietnamese, so the alert still on the screen is the Vietnamese one.
    EXPECT_THAT(alertText(), testing::StartsWith("Sách bài tập đã được lưu"));

    // A lasting address goes to the browser, or is saved where none opens.
    const std::string local = std::exchange(platform::config().localServer, "");
    press(language::English);
    EXPECT_EQ(platform::launcher().lastUrl(),
              platform::config().hosts.files + "/live/workbook/workbook.zip?lang=en-US");
    EXPECT_THAT(alertText(), testing::HasSubstr("zumbo-math-workbook-en-US.zip"));
    platform::services().launcher = std::make_unique<platform::Launcher>();
    // The rounds before left this file behind. It is removed so that its absence after the next
    // press proves that the browser took the address and nothing was saved.
    std::filesystem::remove(saved("en-US"));
    press(language::English);
    EXPECT_FALSE(app.find<KQAlert>());
    EXPECT_FALSE(std::filesystem::exists(saved("en-US")));
    platform::config().localServer = local;
    language::setDisplayLangId(language::English);
}

TEST_F(Worksheet, TheGrownUpsMenuSavesTheWorkbookFromTheAppsOwnServerAndTellsTheGrownUpNotToAskOne) {
    const TemporaryFolder home;
    const std::string downloads = home.path() + "Downloads";
    TWDefault::getInstance()->setBoolForKey("key.user.device.global", true);
    // Asked once already, the main screen does not ask again whether it may send news.
    TWDefault::getInstance()->setBoolForKey("key_default_ask_notification_permission", true);
    // The main screen is built anew for each press, so no alert of the last press is left. The
    // wait asks for the workbook's own alert, since any other alert of the main screen would end
    // it too early.
    const auto press = [&] {
        stage::replace(KQMain::createScene());
        app.wait(2);
        app.show(KQMainMenu::createView(app.find<KQMain>()));
        app.wait(1.5f);
        ASSERT_TRUE(app.tap("button_worksheet")) << "the app's own server offers the workbook";
        app.waitUntil([&] { return !alertText().empty(); }, 10);
    };

    // The menu lies past the grown-ups' sum: its reader is the grown-up.
    press();
    EXPECT_EQ(alertText(), "The workbook could not be saved. Please try again later.") << "no downloads folder";

    platform::services().launcher = std::make_unique<NoBrowser>(downloads);
    press();
    EXPECT_THAT(files::readIfPresent(downloads + "/zumbo-math-workbook-en-US.zip").value_or(""),
                testing::StartsWith("PK"));
    EXPECT_THAT(alertText(), testing::HasSubstr("zumbo-math-workbook-en-US.zip"));
    // The services outlast this test, while the folder that this launcher names is a temporary
    // one.
    platform::services().launcher = std::make_unique<platform::Launcher>();
}

TEST_F(Worksheet, ALinkToAPageOfTheAppClosesTheScanScreen) {
    stage::replace(KQMain::createScene());
    app.wait(2);
    stage::push(KQQRScan::createScene(""));
    app.wait(1.5f);
    ASSERT_TRUE(app.find("qr_camera_view"));
    // Cleared first, so that the true read below can only have been set while the link was
    // handled. It is read without letting any time pass, so the screen must be closed within the
    // call itself.
    TWDefault::getInstance()->setBoolForKey("no_fetch_when_qr_scan", false);
    kq::analytics::DynamicLinksListener::OnDynamicLinkReceived("https://zumbo.example/app?task=settings");
    EXPECT_TRUE(TWDefault::getInstance()->getBoolForKey("no_fetch_when_qr_scan")) << "the scan screen was closed";
    // The node may stay on the stage for a while after closing, so its going is waited for.
    ASSERT_TRUE(app.waitUntil([&] { return !app.find("qr_scan_view"); }, 5)) << app.describe();
    EXPECT_FALSE(app.find("qr_camera_view"));
}

}  // namespace
