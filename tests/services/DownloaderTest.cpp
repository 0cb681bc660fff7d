#include "services/content/Downloader.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/Files.h"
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
    }

    std::vector<std::string> heard;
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
