#include "services/content/Downloader.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/Files.h"
#include "tests/scripted/ShortSeconds.h"
#include "tests/services/ServicesFixture.h"

using namespace engine;
using namespace kq::utils;
using testing::ElementsAre;

namespace {

struct Listener : DownloadObserver {
    void onDownloadSuccess(const DownloadUnit& unit) override { heard.push_back(unit.id); }
    void onDownloadFailed(const DownloadUnit& unit, const std::string& error) override {
        heard.push_back(unit.id + " failed");
        errors.push_back(error);
    }
    void onDownloadProgress(const DownloadUnit&, float percent) override {
        EXPECT_TRUE(percent >= 0 && percent <= 100);
        progress = percent;
    }

    std::vector<std::string> heard;
    float progress = 0;
    std::vector<std::string> errors;
};

class Downloads : public ServicesFixture {
protected:
    Downloads() { useServerAt(scripted.url()); }

    static std::string pathOf(const std::string& name) { return files::writableFolder() + "activities/" + name; }
    static void enqueue(const std::string& name, Listener& listener, bool skipExisting = true) {
        Downloader::getInstance()->enqueue({name, pathOf(name), "/" + name, &listener}, skipExisting);
    }

    Listener listener;
    /// So many transfers break off before one comes through. None states its length.
    std::atomic<int> breakages = 0;
    std::atomic<int> requests = 0;
    ScriptedServer scripted{[this](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_chunked_content_provider("application/zip", [this](size_t, httplib::DataSink& sink) {
            sink.write("new", 3);
            if (breakages-- > 0) return false;
            sink.done();
            return true;
        });
    }};
};

TEST_F(Downloads, EachAttemptGetsThreeTriesAndAPartNeverTakesTheName) {
    breakages = 5;
    enqueue("a", listener);
    driver->wait(1);
    EXPECT_EQ(requests, 3);
    EXPECT_TRUE(files::list(pathOf("")).empty());

    enqueue("a", listener);
    driver->wait(1);
    EXPECT_THAT(listener.heard, ElementsAre("a failed", "a"));
    EXPECT_EQ(files::read(pathOf("a")), "new");
}

TEST_F(Downloads, FilesComeInOrderEachByItsOwnSkipRule) {
    enqueue("first", listener);
    enqueue("kept", listener, true);
    files::write(pathOf("kept"), "old");
    files::write(pathOf("replaced"), "old");
    enqueue("replaced", listener, false);
    enqueue("..", listener, false);
    enqueue("../escaped", listener);
    EXPECT_TRUE(listener.heard.empty());

    driver->wait(1);
    EXPECT_THAT(listener.heard, ElementsAre(".. failed", "../escaped failed", "first", "kept", "replaced"));
    EXPECT_EQ(files::read(pathOf("kept")), "old");
    EXPECT_EQ(files::read(pathOf("replaced")), "new");
    EXPECT_EQ(requests, 2);
}

TEST_F(Downloads, WhoeverStillWaitsIsToldOnceAndACancelStallsNothing) {
    Listener second, removed;
    enqueue("cancelled", listener);
    for (Listener* each : {&listener, &listener, &second, &removed}) enqueue("a", *each);
    enqueue("a", *std::make_unique<Listener>());
    Downloader::getInstance()->removeObserver(&removed);
    Downloader::getInstance()->cancel("cancelled");

    driver->wait(1);
    EXPECT_THAT(listener.heard, ElementsAre("a"));
    EXPECT_THAT(second.heard, ElementsAre("a"));
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_FALSE(files::exists(pathOf("cancelled")));
}

}  // namespace

namespace {

TEST_F(Downloads, AServerThatRefusesIsToldApartFromOneThatCannotBeReached) {
    const ScriptedServer refusing([](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    for (const auto& [url, isRefused] : {std::pair{refusing.url(), true}, {std::string("http://127.0.0.1:1"), false}}) {
        useServerAt(url);
        listener.errors.clear();
        testing::internal::CaptureStderr();
        enqueue("lesson.zip", listener, false);
        driver->wait(1);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(listener.errors.size(), 1U) << url;
        EXPECT_EQ(isRefusal(listener.errors[0]), isRefused) << listener.errors[0];
        EXPECT_THAT(log, testing::HasSubstr("Gave up the download of \"/lesson.zip\", try 3 of 3")) << url;
    }
}

}  // namespace

namespace {

using namespace std::chrono_literals;

/// Sends a body of the stated length in pieces, each after a pause, until the client hangs up.
void sendInPieces(httplib::Response& response, std::size_t length, std::size_t piece, std::chrono::milliseconds pause,
                  std::atomic<std::size_t>* sent = nullptr) {
    response.set_content_provider(length, "application/zip",
                                  [=](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      std::this_thread::sleep_for(pause);
                                      const std::string bytes(std::min(piece, length - offset), 'z');
                                      if (!sink.write(bytes.data(), bytes.size())) return false;
                                      if (sent) *sent += bytes.size();
                                      return true;
                                  });
}

TEST_F(Downloads, OneTooSlowOrSilentForAChildIsGivenUpAtOnceAndASteadyOneTakesAsLongAsItNeeds) {
    const ShortSeconds seconds;
    std::atomic<bool> released = false;
    std::atomic<const char*> shape = "";
    const ScriptedServer scripted([&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        const std::string_view now = shape.load();
        if (now == "silent") {
            while (!released) std::this_thread::sleep_for(5ms);
        } else if (now == "trickling") {
            // 4 kB a second of 25 ms would be 160 kB a real second.
            sendInPieces(response, 100'000, 100, 20ms);
        } else {
            // Longer than the 60 seconds that a reply is given by default, but fast enough.
            sendInPieces(response, 1'000'000, 8'000, 16ms);
        }
    });
    // Before the server stops, which waits for its handlers.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> release(&released,
                                                                                   [](auto* flag) { *flag = true; });
    useServerAt(scripted.url());
    for (const char* each : {"silent", "trickling", "steady"}) {
        shape = each;
        requests = 0;
        listener.errors.clear();
        listener.heard.clear();
        const auto start = std::chrono::steady_clock::now();
        enqueue("lesson.zip", listener, false);
        ASSERT_TRUE(driver->waitUntil([&] { return !listener.heard.empty(); })) << each;
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(requests, 1) << each;
        if (std::string_view(each) == "steady") {
            EXPECT_THAT(listener.heard, ElementsAre("lesson.zip"));
            EXPECT_GT(waited, 1.5s) << "the test's download is shorter than the default deadline";
            EXPECT_GT(listener.progress, 50);
        } else {
            EXPECT_THAT(listener.heard, ElementsAre("lesson.zip failed")) << each;
            EXPECT_FALSE(isRefusal(listener.errors.at(0))) << listener.errors.at(0);
            EXPECT_LT(waited, 1s) << each;
        }
    }
}

TEST_F(Downloads, AFileThatSaysItIsOverTheCapIsRefusedAtItsHeadersAndNotAskedForAgain) {
    std::atomic<std::size_t> sent = 0;
    const ScriptedServer scripted([&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        sendInPieces(response, std::size_t{640} << 20, 64 << 10, 0ms, &sent);
    });
    useServerAt(scripted.url());
    enqueue("large.zip", listener, false);
    driver->wait(1);
    ASSERT_THAT(listener.heard, ElementsAre("large.zip failed"));
    EXPECT_TRUE(isRefusal(listener.errors[0])) << listener.errors[0];
    EXPECT_EQ(requests, 1);
    EXPECT_LT(sent, std::size_t{16} << 20);
    EXPECT_FALSE(files::exists(pathOf("large.zip")));
}

}  // namespace
