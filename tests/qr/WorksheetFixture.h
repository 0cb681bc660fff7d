#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/Value.h"
#include "platform/Camera.h"
#include "platform/KQQRScanHelper.h"
#include "platform/Platform.h"
#include "platform/desktop/QrCode.h"
#include "tools/play/Session.h"

/// The real app and its own server past the first run, with the worksheet books that the build packs, and a camera
/// that shows what the test holds up to it.
class WorksheetFixture : public testing::Test {
protected:
    WorksheetFixture() {
        app.skipFirstRun();
        holdUp({blankPage()});
    }
    ~WorksheetFixture() override {
        platform::services().camera = platform::Services().camera;
        KQQRScanHelper::getInstance()->stopScan();
        KQQRScanHelper::getInstance()->cleanReadedDeepLink();
        KQQRScanHelper::getInstance()->cleanDeepLink();
        KQQRScanHelper::getInstance()->cleanQRLink();
    }
    void TearDown() override { EXPECT_EQ(engine::missing::list(), std::vector<std::string>{}); }

    /// The pictures that the camera shows from its next start on; none is a machine without a camera.
    static void holdUp(std::vector<platform::Frame> pictures,
                       platform::CameraState state = platform::CameraState::Running, int failAfter = -1) {
        platform::services().camera = [pictures = std::move(pictures), state, failAfter] {
            auto camera = std::make_unique<platform::PictureCamera>(pictures, state);
            if (failAfter >= 0) camera->failAfter(failAfter);
            return camera;
        };
    }
    /// A code alone on white paper.
    static platform::Frame codeOf(const std::string& text) {
        const auto modules = platform::desktop::makeQrCode(text);
        const int scale = 6, quiet = 36, side = int(modules.size()) * scale + 2 * quiet;
        platform::Frame frame{side, side, std::vector<std::uint8_t>(std::size_t(side) * std::size_t(side), 250)};
        for (int y = quiet; y < side - quiet; ++y) {
            for (int x = quiet; x < side - quiet; ++x) {
                if (modules[std::size_t((y - quiet) / scale)][std::size_t((x - quiet) / scale)])
                    frame.grey[std::size_t(y * side + x)] = 15;
            }
        }
        return frame;
    }
    static platform::Frame blankPage() { return {64, 48, std::vector<std::uint8_t>(64 * 48, 255)}; }
    /// The printable picture of a page of a book, as the build makes it for a parent to print.
    static platform::Frame printedPage(const std::string& name) {
        return platform::PictureCamera::load(engine::files::programFolder() + "content/worksheets/" + name + ".png");
    }
    /// A page of the packed books, by its name: "id", "short", "link" and "archive".
    static engine::Value pageOf(const std::string& name) {
        const auto books = engine::Value::fromJson(
            engine::files::read(engine::files::programFolder() + "content/worksheets.json").value_or(""));
        for (const engine::Value& page : (*books)["pages"].asVector()) {
            if (page["name"].asString() == name) return page;
        }
        return {};
    }

    bool waitFor(std::string_view name, float seconds = 60) {
        return app.waitUntil([&] { return app.find(name) != nullptr; }, seconds);
    }

    play::Session app;
};
