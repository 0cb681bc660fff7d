/*
 * Drives the worksheet screens through cameras that fail, links that lead to no page, a damaged
 * archive and a film that cannot be had, and checks what the player is told and where the way back
 * leads. A test holds a printed page up to the camera or hands the scan scene a link, then polls
 * the running scene until the expected node or text appears. Failures shown in the progress popup
 * go through expectFailure and then closePopup, in that order, since the first needs the popup
 * still open. Pages made up by the tests are written to the very path that the page's download
 * would take.
 */
#include <gmock/gmock.h>
#include <minizip/zip.h>

#include <filesystem>

#include "core/popups/KQAlert.h"
#include "data/Curriculum.h"
#include "data/DataPaths.h"
#include "engine/widgets/Text.h"
#include "platform/Config.h"
#include "qr/KQQRAnswer.h"
#include "qr/KQQRGuidedVideo.h"
#include "qr/KQQRLoadingView.h"
#include "qr/KQQRMain.h"
#include "qr/KQQRScan.h"
#include "qr/WorksheetLinks.h"
#include "tests/qr/WorksheetFixture.h"

using namespace engine;
using platform::CameraState;
using platform::Frame;

namespace {

// Entries are stored as they are (method 0, level 0), and an archive already at the path is
// replaced, so a test can write the same page again with other contents.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    zipFile file = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : entries) {
        zipOpenNewFileInZip(file, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, 0, 0);
        zipWriteInFileInZip(file, bytes.data(), unsigned(bytes.size()));
        zipCloseFileInZip(file);
    }
    // The zip's list of entries is written here, at the end of the file; a file that lacks its end
    // has lost it.
    zipClose(file, nullptr);
}

/// A page that no server offers, whose archive is on disk already.
constexpr int ownPageId = 424242;

class WorksheetFailure : public WorksheetFixture {
protected:
    // Empty while there is no such text, so it can be polled before the popup has opened.
    std::string message() {
        auto* text = dynamic_cast<Text*>(app.find("message"));
        return text ? text->getText() : "";
    }
    // Both look among the running scene's own children and give null when another scene runs; a
    // page that is not null has therefore opened.
    KQQRScan* scan() { return stage::running()->getChildByName<KQQRScan>("qr_scan_view"); }
    KQQRMain* page() { return stage::running()->getChildByName<KQQRMain>("qr_main_view"); }
    static std::string siteLink(int id) {
        return platform::config().links.webSite + "appworksheet?page=1&activity_id=" + std::to_string(id);
    }
    // Built from the page's download address, so that a file written here lies where the download
    // would have put it.
    static std::string archiveOf(int id) { return kq::paths::activityArchive(qr::archiveUrlOf(id)); }
    /// The files in the folders of downloads and of unpacked activities that name the id.
    static std::vector<std::string> filesOf(int id) {
        // The id is matched anywhere in the path, as digits: 424242 is distinctive enough, while 0
        // would match each path with a zero in it.
        std::vector<std::string> found;
        for (const std::string& folder : {kq::paths::archives(), kq::paths::extracted()}) {
            // Iterating over a folder that does not exist would throw; one not made yet counts as
            // empty.
            if (!std::filesystem::exists(folder)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                if (entry.path().string().find(std::to_string(id)) != std::string::npos) found.push_back(entry.path());
            }
        }
        return found;
    }
    /// Waits for the progress popup to say why it failed.
    void expectFailure(const std::string& text) {
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_TRUE(app.waitUntil([&] { return message() == text; }, 60)) << message() << "\n" << app.describe();
        EXPECT_EQ(scan()->getScanState(), KQQRScan::ScanState::Failed);
        // Gives a page that is still on its way a second to open, which the next check would then
        // catch.
        app.wait(1);
        EXPECT_FALSE(page());
    }
    /// Closes the progress popup.
    void closePopup() {
        ASSERT_TRUE(app.tap(app.find("qr_loading_view")->find("button_close")));
        app.wait(1);
        EXPECT_NE(scan()->getScanState(), KQQRScan::ScanState::Failed) << "closing the popup scans again";
    }
};

TEST_F(WorksheetFailure, ACameraThatCannotBeOpenedOrStopsSaysWhyAndLeadsBack) {
    // The first three cameras do not start at all and carry -1; the last one runs and then breaks
    // off, so it alone has a count after which it fails.
    const std::tuple<CameraState, int, const char*> cases[] = {
        {CameraState::Absent, -1, "There is no camera. Connect one and try again."},
        {CameraState::Busy, -1, "Another program is using the camera. Close it and try again."},
        {CameraState::Refused, -1, "Zumbo Math may not use the camera. Ask a grown-up to allow it."},
        {CameraState::Running, 20, "The camera stopped. Check it and try again."},
    };
    // Kept as a pointer, so that the last check shows the same scene running again and not a new
    // one like it.
    Scene* below = stage::running();
    for (const auto& [state, failAfter, text] : cases) {
        // The camera is set up before the scan scene is pushed, so the scene meets the chosen
        // state from its start.
        holdUp({blankPage()}, state, failAfter);
        stage::push(KQQRScan::createScene(""));
        ASSERT_TRUE(app.waitUntil([&] { return app.find("xlb.qr.camera.problem") != nullptr; }, 10)) << text;
        EXPECT_EQ(dynamic_cast<Text*>(app.find("xlb.qr.camera.problem"))->getText(), text);
        EXPECT_FALSE(app.find("qr_camera_view")) << "the camera's view is gone";
        ASSERT_TRUE(app.tap("button_problem_back"));
        app.wait(1);
        EXPECT_EQ(stage::running(), below) << text;
    }
}

TEST_F(WorksheetFailure, AnUnknownPageOrALinkWithoutOneFailsAndLeavesNothingOnDisk) {
    // The link has a page and a grade but no activity_id, so it yields no id to fetch.
    const std::string withoutId = platform::config().links.webSite + "appworksheet?page=4&grade=k";
    // 999999999 is also what a longer row of nines in a link is cut down to, so it is an id that a
    // link can really carry.
    for (const std::string& link : {siteLink(999999999), withoutId}) {
        stage::push(KQQRScan::createScene(link));
        expectFailure("THE PAGE COULD NOT BE MADE READY");
        closePopup();
        // Each link starts on an empty stage; otherwise the scan scene of the round before would
        // still be there.
        app.clearStage();
    }
    EXPECT_THAT(filesOf(999999999), testing::IsEmpty());
    // The exact path is asked for, since filesOf(0) would find files of other ids that merely
    // contain a 0.
    EXPECT_FALSE(std::filesystem::exists(archiveOf(0))) << "no activity 0 is fetched";
}

TEST_F(WorksheetFailure, ADamagedPageArchiveIsDeletedAndReported) {
    // A whole archive is written first and then cut to its first half, which loses the list of
    // entries at the end.
    writeZip(archiveOf(ownPageId), {{"config.json", "{}"}});
    // Cut short, as a download that the disk stopped would be.
    const std::string whole = files::read(archiveOf(ownPageId)).value_or("");
    files::write(archiveOf(ownPageId), whole.substr(0, whole.size() / 2));
    stage::push(KQQRScan::createScene(siteLink(ownPageId)));
    // The alert comes before the popup's own message and has to be answered; only after its OK
    // does the preparation end as failed.
    ASSERT_TRUE(app.waitUntil([&] { return app.find<KQAlert>() != nullptr; }, 30)) << app.describe();
    app.wait(0.6f);
    ASSERT_TRUE(app.tap(app.find<KQAlert>()->find("button_ok"))) << app.describe();
    expectFailure("THE PAGE COULD NOT BE MADE READY");
    closePopup();
    // The test itself put the archive there, so finding nothing shows that the app deleted it.
    EXPECT_THAT(filesOf(ownPageId), testing::IsEmpty());
}

TEST_F(WorksheetFailure, AnUnreachableLinksHostFailsAndTheSameCodeReadsAfterwards) {
    // The configuration is shared, so the real host is kept here to be put back below; exchange
    // stores the new address and returns the old.
    const std::string host = std::exchange(platform::config().hosts.links, "http://127.0.0.1:9");
    holdUp({printedPage("worksheet-k-1")});
    stage::push(KQQRScan::createScene(""));
    expectFailure("THE PAGE COULD NOT BE READ");
    // The answer "error" of the failed look-up must not fail the next one.
    platform::config().hosts.links = host;
    // Closing the popup starts the scan again with the same printed page still held up, so the
    // host has to be right before this.
    closePopup();
    ASSERT_TRUE(app.waitUntil([&] { return page() != nullptr; }, 60)) << app.describe();
}

TEST_F(WorksheetFailure, ClosingThePopupWhilePreparingStopsThePreparation) {
    // The link names its id outright, so the preparation starts without the camera having to read
    // anything.
    stage::push(KQQRScan::createScene(siteLink(pageOf("worksheet-g1-2")["id"].asInt())));
    ASSERT_TRUE(app.waitUntil([&] { return app.find("qr_loading_view") != nullptr; }, 10));
    app.wait(0.6f);
    ASSERT_TRUE(app.tap(app.find("qr_loading_view")->find("button_close")));
    // Long enough for a preparation that was still running to show itself by opening the page or
    // its popup.
    app.wait(5);
    EXPECT_FALSE(page());
    EXPECT_FALSE(app.find("qr_loading_view"));
    EXPECT_EQ(scan()->getScanState(), KQQRScan::ScanState::Scanning);
}

/// Pages that are odd but whole open all the same.
TEST_F(WorksheetFailure, APageWithoutFilmsOrRowsOrThatNamesItselfOpens) {
    // An id of 0 belongs to no lesson, and the check in the loop expects the curriculum to answer
    // with a lesson whose id is 0.
    const int lesson = kq::Curriculum::getInstance()->getLessonById(0).lesson_id;
    const std::string self = std::to_string(ownPageId);
    const std::pair<std::string, std::size_t> cases[] = {
        {R"({"data": [{"level_id": 1}], "title": "No films"})", 1},
        {R"({"data": [{"guided_video_id": )" + self + R"(}, {"guided_video_id": 0}], "title": "Itself"})", 2},
        {R"({"data": [], "title": "No rows"})", 0},
        {R"({"title": "No data"})", 0},
    };
    // The number is the rows expected: an entry counts even if its film is missing, 0 or the page
    // itself, so the second page has 2, and a page without data has 0.
    for (const auto& [config, rows] : cases) {
        writeZip(archiveOf(ownPageId), {{"config.json", config}, {"icons.json", "[]"}});
        stage::push(KQQRScan::createScene(siteLink(ownPageId)));
        ASSERT_TRUE(app.waitUntil([&] { return page() != nullptr; }, 30)) << config << "\n" << app.describe();
        EXPECT_EQ(page()->getItems().size(), rows) << config;
        EXPECT_EQ(lesson, 0);
        // The button is there and takes the tap, but no view may open from it.
        ASSERT_TRUE(app.tap("btn_answer")) << "a page without an answer opens none";
        EXPECT_FALSE(app.find("qr_answer_view"));
        app.clearStage();
        // The four pages share one id, so the unpacked files of this one must go before the next
        // is opened, or its own would meet them in the same folder.
        std::filesystem::remove_all(kq::paths::extractedActivity(ownPageId));
    }
}

TEST_F(WorksheetFailure, AnAnswerPictureThatCannotBeLoadedSaysSoAndCloses) {
    app.show(KQQRAnswer::createView("extract/1/no-such-picture.png"));
    play::Session::takeMissing();
    app.wait(0.5f);
    EXPECT_TRUE(app.find("lb.qr.answer.missing"));
    // With no picture there is nothing to zoom, so the slider is absent too.
    EXPECT_FALSE(app.find("slider_zoom"));
    ASSERT_TRUE(app.tap("button_close"));
    EXPECT_FALSE(app.find("qr_answer_view"));
}

TEST_F(WorksheetFailure, AFilmThatCannotBeFetchedSaysSoAndLeadsBackToThePage) {
    holdUp({printedPage("worksheet-pk-2")});
    stage::push(KQQRScan::createScene(""));
    ASSERT_TRUE(app.waitUntil([&] { return page() != nullptr; }, 60));
    // Called directly, as no row of the page offers this film. The id differs from the unknown
    // page's, so filesOf there does not count files of this test.
    page()->playGuidedVideo(999999998);
    ASSERT_TRUE(app.waitUntil([&] { return app.find("lb.qr.video.failed") != nullptr; }, 30)) << app.describe();
    ASSERT_TRUE(app.tap("button_video_back"));
    app.wait(0.5f);
    EXPECT_FALSE(app.find<KQQRGuidedVideo>());
    EXPECT_TRUE(page());
}

TEST_F(WorksheetFailure, ALinkFromOutsidePausesTheFilmAndARefusalResumesIt) {
    holdUp({printedPage("worksheet-k-3")});
    stage::push(KQQRScan::createScene(""));
    ASSERT_TRUE(app.waitUntil([&] { return page() != nullptr; }, 60));
    app.wait(1.5f);
    ASSERT_TRUE(app.tap("button_video"));
    // Waits for the quiz as well as the view, so that the link arrives while the film is fully set
    // up.
    ASSERT_TRUE(
        app.waitUntil([&] { return app.find<KQQRGuidedVideo>() && app.find<KQQRGuidedVideo>()->getQuiz(); }, 30));
    const std::string other = platform::config().links.webSite +
                              "appworksheet?activity_id=" + std::to_string(pageOf("worksheet-pk-3")["id"].asInt());
    // Refusal comes first because it returns to the film, which the second round needs; accepting
    // leaves the film behind, so that round ends before the checks on it.
    for (const bool accepts : {false, true}) {
        KQQRScanHelper::getInstance()->reportReadLink(other);
        ASSERT_TRUE(app.waitUntil([&] { return app.find<KQAlert>() != nullptr; }, 5));
        app.wait(0.6f);
        EXPECT_TRUE(app.find<KQQRGuidedVideo>()->isPaused());
        EXPECT_FALSE(app.find<KQAlert>()->find("button_close")->isVisible()) << "only the two answers close it";
        ASSERT_TRUE(app.tapText(accepts ? "Open it" : "Not now"));
        app.wait(1);
        if (accepts) break;
        EXPECT_FALSE(app.find<KQQRGuidedVideo>()->isPaused());
        // The refused link is forgotten; left in place, it would still be waiting for the scan
        // screen to find.
        EXPECT_EQ(KQQRScanHelper::getInstance()->getReadedDeepLink(), "");
    }
    // The scan screen below finds the link and opens that page.
    const auto pageNumber = [&] {
        // The page may be absent while one gives way to the other, which reads as an empty title.
        auto* label = page() ? dynamic_cast<Text*>(page()->find("xlb.tqrcode.title_page")) : nullptr;
        return label ? label->getText() : "";
    };
    // Waiting for page() alone would not do, since the page scanned first satisfies it; the title
    // tells the two apart.
    ASSERT_TRUE(app.waitUntil([&] { return pageNumber() == "Page 3 Pre-Kindergarten"; }, 60)) << app.describe();
}

}  // namespace
