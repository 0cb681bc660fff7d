/*
 * Runs the QR reader on drawn pictures in place of a camera, and the look-up of links against a
 * scripted server. The fixture puts a camera factory into the services; startScan then opens the
 * camera, and the tests let time pass with the Driver before they ask the bridge for link and
 * state. Bridge, services and settings outlive a single test, so whatever a test changes there has
 * to be put back.
 */
#include "platform/QrReader.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "engine/Driver.h"
#include "engine/draw/Sprite.h"
#include "platform/Config.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "platform/desktop/QrCode.h"
#include "tests/scripted/ScriptedServer.h"

using namespace engine;
using namespace platform;

namespace {

/// The code of the text as a camera sees a printed page: dark modules on white paper, a few pixels a module.
Frame pictureOf(const std::string& text, int pixelsAModule = 6, int quiet = 40) {
    const auto modules = desktop::makeQrCode(text);
    // A code of 21 modules gives 21 * 6 + 2 * 40 = 206 pixels. The frame is 60 wider than that,
    // and the code is drawn 30 to the right to stay in the middle.
    const int side = int(modules.size()) * pixelsAModule + 2 * quiet;
    Frame frame{side + 60, side, std::vector<std::uint8_t>(std::size_t(side + 60) * std::size_t(side), 240)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int row = (y - quiet) / pixelsAModule, column = (x - quiet) / pixelsAModule;
            // The checks against quiet are needed because division rounds towards zero: y = 35
            // gives (35 - 40) / 6 = 0, which would pass for the first row.
            const bool inside = y >= quiet && x >= quiet && row < int(modules.size()) && column < int(modules.size());
            if (inside && modules[std::size_t(row)][std::size_t(column)])
                frame.grey[std::size_t(y * frame.width + x + 30)] = 20;
        }
    }
    return frame;
}

// Scans with pictures instead of a real camera. useCamera has to come before startScan, since the
// factory it sets is what opens the camera.
class Reader : public testing::Test {
protected:
    void useCamera(std::vector<Frame> pictures, CameraState openState = CameraState::Running, int failAfter = -1) {
        // The lambda keeps the pictures, so the factory can be called more than once. A negative
        // failAfter means that the camera does not fail on its own.
        services().camera = [pictures = std::move(pictures), openState, failAfter] {
            auto camera = std::make_unique<PictureCamera>(pictures, openState);
            if (failAfter >= 0) camera->failAfter(failAfter);
            return camera;
        };
    }
    void TearDown() override {
        bridge.stopScan();
        // Time passes before the link is cleaned, so that a reading that still arrives is cleared
        // too and does not reach the next test.
        driver.wait(0.1f);
        bridge.cleanQRLink();
        services().camera = Services().camera;
    }

    Driver driver;
    KQQRScanHelper& bridge = *KQQRScanHelper::getInstance();
};

TEST_F(Reader, ReadsTheCodeOfAPictureAndShowsThePictureBelowTheGivenHeight) {
    const std::string link = "https://link.zumbo.example/wsv1k2";
    // A blank white picture comes first, so the empty link checked after 0.15 seconds shows that
    // nothing is read where there is no code.
    useCamera({Frame{64, 48, std::vector<std::uint8_t>(64 * 48, 255)}, pictureOf(link)});
    driver.scene();
    bridge.startScan(Rect(100, 612.9f, 10, 10));
    driver.wait(0.15f);
    EXPECT_EQ(bridge.getQRLink(), "") << "the first picture shows no code";
    driver.wait(0.3f);
    EXPECT_EQ(bridge.getQRLink(), link);
    EXPECT_EQ(bridge.getCameraState(), CameraState::Running);

    Node* view = driver.find("qr_camera_view");
    ASSERT_TRUE(view);
    // 612.9 is passed on as 612; the view keeps 110 below it, for a button, and 30 above the bottom.
    EXPECT_EQ(view->getContentSize().height, 472);
    ASSERT_TRUE(view->find("camera_picture"));
    EXPECT_EQ(view->find("camera_picture")->getChildren().size(), 1u) << "the picture";
    // Clears the link but does not stop the scan, so the same code is reported again.
    bridge.cleanQRLink();
    EXPECT_EQ(bridge.getQRLink(), "");
    driver.wait(0.3f);
    EXPECT_EQ(bridge.getQRLink(), link) << "the camera goes on reading the same code";

    EXPECT_TRUE(driver.tap("button_camera_close"));
    EXPECT_TRUE(bridge.isScanCloseClicked());
    EXPECT_FALSE(bridge.isScanCloseClicked()) << "a press is told once";
    EXPECT_TRUE(driver.tap("button_camera_link"));
    EXPECT_TRUE(bridge.isScanLinkClicked());

    bridge.stopScan();
    // The view is gone after the next step, which is why one is taken before looking.
    driver.step();
    EXPECT_FALSE(driver.find("qr_camera_view"));
}

TEST_F(Reader, TellsWhyACameraDoesNotRun) {
    const std::pair<CameraState, int> cases[] = {
        {CameraState::Absent, -1},
        {CameraState::Busy, -1},
        {CameraState::Refused, -1},
        {CameraState::Failed, 3},
    };
    for (const auto& [state, failAfter] : cases) {
        const bool failsLater = failAfter >= 0;
        // The first three states are met on opening, so no link is read. The last camera opens as
        // running and fails later; the link read before that stays.
        useCamera({pictureOf("no page")}, failsLater ? CameraState::Running : state, failAfter);
        bridge.startScan(Rect(0, 400, 10, 10));
        driver.wait(1);
        EXPECT_EQ(bridge.getCameraState(), state) << int(state);
        EXPECT_EQ(bridge.getQRLink(), failsLater ? "no page" : "") << int(state);
        // Link and state belong to the one bridge, so each round has to clear up for the next.
        bridge.stopScan();
        bridge.cleanQRLink();
        driver.step();
    }
    services().camera = Services().camera;
    bridge.startScan(Rect(0, 400, 10, 10));
    driver.wait(0.3f);
    EXPECT_EQ(bridge.getCameraState(), CameraState::Absent) << "a machine without a camera";
}

TEST_F(Reader, FailsToResolveWithoutAnAnswer) {
    bridge.parseDeepLink("https://link.zumbo.example/wsv1k2");
    // An empty text means that no answer has come yet; a failure is told as "error", so the wait
    // ends either way.
    EXPECT_TRUE(driver.waitUntil([&] { return !bridge.getDeepLink().empty(); }, 30));
    EXPECT_EQ(bridge.getDeepLink(), "error");
    bridge.cleanDeepLink();
    EXPECT_EQ(bridge.getDeepLink(), "");
}

TEST_F(Reader, TheAnswerToAnEarlierLookUpThatComesLastIsNotTakenForTheNewerOnes) {
    const ScriptedServer links([](const httplib::Request& request, httplib::Response& response) {
        const std::string link = request.get_param_value("link");
        // The first look-up is answered last.
        if (link.ends_with("first")) std::this_thread::sleep_for(std::chrono::milliseconds(400));
        response.set_content(fmt::format(R"({{"link": "{}-page"}})", link), "application/json");
    });
    // Points the look-up at the scripted server and keeps the old address, which the end of the
    // test puts back.
    const std::string hosts = std::exchange(config().hosts.links, links.url());
    QrReader& reader = QrReader::get();
    reader.cleanResolvedLink();
    reader.resolve("https://link.zumbo.example/first");
    reader.resolve("https://link.zumbo.example/second");
    EXPECT_TRUE(driver.waitUntil([&] { return !reader.resolvedLink().empty(); }, 30));
    // The wait above ends with the first answer to arrive. This second outlasts the 400
    // milliseconds of the delayed one, which would by now have replaced the newer link if it were
    // accepted.
    driver.wait(1);
    EXPECT_EQ(reader.resolvedLink(), "https://link.zumbo.example/second-page");
    reader.cleanResolvedLink();
    config().hosts.links = hosts;
}

}  // namespace
