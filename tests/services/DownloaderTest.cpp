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

/// How a scripted body comes: in pieces of so many bytes, each after a pause, but for its first `fastBytes`, which come
/// as fast as the client takes them.
struct Pace {
    std::size_t piece;
    std::chrono::milliseconds pause{0};
    std::size_t fastBytes = 0;
};

/// Sends a body of the stated length at that pace, until the client hangs up or `stop` is set.
void sendInPieces(httplib::Response& response, std::size_t length, Pace pace, const std::atomic<bool>* stop = nullptr,
                  std::atomic<std::size_t>* sent = nullptr) {
    response.set_content_provider(length, "application/zip",
                                  [=](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset >= pace.fastBytes) std::this_thread::sleep_for(pace.pause);
                                      if (stop && *stop) return false;
                                      const std::size_t piece = offset < pace.fastBytes ? 64 << 10 : pace.piece;
                                      const std::string bytes(std::min(piece, length - offset), 'z');
                                      if (!sink.write(bytes.data(), bytes.size())) return false;
                                      if (sent) *sent += bytes.size();
                                      return true;
                                  });
}

/// Steps until the listener hears of its download, for at most so long in real time: a download that is not given up
/// when it should be fails the test then, rather than at its own deadline.
bool hearsWithin(Driver& driver, const Listener& listener, std::chrono::milliseconds bound) {
    driver.setPatience(5ms);
    const auto end = std::chrono::steady_clock::now() + bound;
    while (listener.heard.empty()) {
        if (std::chrono::steady_clock::now() > end) return false;
        driver.step();
    }
    return true;
}

TEST_F(Downloads, OneTooSlowOrSilentForAChildIsGivenUpAtOnceAndASteadyOneTakesAsLongAsItNeeds) {
    const ShortSeconds seconds;
    std::atomic<bool> released = false;
    // A silent one has no length.
    struct Shape {
        std::string_view name;
        std::size_t length = 0;
        Pace pace{0};
    };
    // The least rate is 4 KiB a second, each second here 25 ms long: 160 KiB a real second.
    const Shape shapes[]{
        {"silent"},
        {"trickling", 100'000, {100, 20ms}},
        // Under half the least rate: one ten times too low would take it.
        {"just too slow", 100'000, {2'000, 25ms}},
        // The first span gains far more than it must, and each span after it too little: the count starts again.
        {"fast, then trickling", 4'000'000, {100, 20ms, 1 << 20}},
        // Three times the least rate, for longer than the 60 seconds that a reply is given by default.
        {"steady", 1'000'000, {8'000, 16ms}},
    };
    std::atomic<const Shape*> shape = nullptr;
    const ScriptedServer scripted([&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        const Shape& now = *shape.load();
        if (now.length == 0) {
            while (!released) std::this_thread::sleep_for(5ms);
        } else {
            sendInPieces(response, now.length, now.pace, &released);
        }
    });
    // Before the server stops, which waits for its handlers.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> release(&released,
                                                                                   [](auto* flag) { *flag = true; });
    useServerAt(scripted.url());
    for (const Shape& each : shapes) {
        shape = &each;
        requests = 0;
        listener.errors.clear();
        listener.heard.clear();
        const bool isSteady = each.name == "steady";
        const auto start = std::chrono::steady_clock::now();
        enqueue("lesson.zip", listener, false);
        ASSERT_TRUE(hearsWithin(*driver, listener, isSteady ? 30s : 2s)) << each.name;
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(requests, 1) << each.name;
        if (isSteady) {
            EXPECT_THAT(listener.heard, ElementsAre("lesson.zip"));
            EXPECT_GT(waited, 1.5s) << "the test's download is shorter than the default deadline";
            EXPECT_GT(listener.progress, 50);
        } else {
            ASSERT_THAT(listener.heard, ElementsAre("lesson.zip failed")) << each.name;
            EXPECT_FALSE(isRefusal(listener.errors.at(0))) << listener.errors.at(0);
            EXPECT_LT(waited, 1s) << each.name;
        }
    }
}

TEST_F(Downloads, AFileThatSaysItIsOverTheCapIsRefusedAtItsHeadersAndNotAskedForAgain) {
    std::atomic<std::size_t> sent = 0;
    const ScriptedServer scripted([&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        sendInPieces(response, std::size_t{640} << 20, {64 << 10}, nullptr, &sent);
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
