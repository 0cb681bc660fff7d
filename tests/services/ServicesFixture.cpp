/*
 * Runs the app's services against a real local server and turns their callbacks into results a
 * test can compare. The constructor writes the course, then starts the server and points the app
 * at it; a test may call startServer again for a restart. The helpers start a request or chain,
 * step the driver until an ending is reported, then return what was collected.
 */
#include "tests/services/ServicesFixture.h"

#include "data/User.h"
#include "services/account/Login.h"
#include "services/account/Setup.h"
#include "services/content/Setup.h"

ServicesFixture::ServicesFixture() {
    writeSmallCourse(serverFolder.path() + "content");
    startServer();
}

void ServicesFixture::startServer() {
    server.reset();
    // The folders stay the same across restarts, so files left by the previous server are still
    // there.
    server.emplace(
        server::Options{.dataDir = serverFolder.path() + "data", .contentDir = serverFolder.path() + "content"});
    useServerAt(server->url());
}

void ServicesFixture::useServerAt(const std::string& url) {
    platform::desktop::installDevice();
    // Clearing the config comes first, since it would otherwise wipe the server address set next.
    platform::config() = {};
    platform::config().useLocalServer(url);
    kq::RealtimeDatabase::getInstance()->connect(url + "/tree/");
}

bool ServicesFixture::succeeds(const std::function<void(std::function<void(bool)>)>& start) {
    const auto outcomes = std::make_shared<std::vector<bool>>();
    // The completion shares ownership of the list, so a call arriving after this function returns
    // still writes to live memory.
    start([outcomes, thread = std::this_thread::get_id()](bool ok) {
        EXPECT_EQ(std::this_thread::get_id(), thread);
        outcomes->push_back(ok);
    });
    EXPECT_TRUE(outcomes->empty()) << "reported inline";
    driver->waitUntil([&] { return !outcomes->empty(); });
    // The extra steps give a wrong second completion time to show up in the count below.
    driver->step(3);
    EXPECT_EQ(outcomes->size(), 1u);
    return !outcomes->empty() && outcomes->front();
}

std::vector<std::string> ServicesFixture::runContentChain() {
    std::vector<std::string> reports;
    kq::api::Setup chain({.onDeviceRegistered = [&] { reports.push_back("registered"); },
                          .onSetupError = [&](bool isRefused) { reports.push_back(isRefused ? "refused" : "error"); },
                          .onSetupProgress =
                              [&](float percent) {
                                  EXPECT_TRUE(percent >= 20 && percent <= 100) << percent;
                                  if (percent == 100) reports.push_back("100");
                              }});
    chain.initialize();
    // Registration is only a milestone. Progress below 100 is range-checked but not recorded, so
    // "registered" then "100" ends the wait, as does either error.
    driver->waitUntil([&] { return !reports.empty() && reports.back() != "registered"; });
    return reports;
}

std::vector<std::string> ServicesFixture::runAccountChain() {
    std::vector<std::string> reports;
    bool ended = false;
    // The latest report decides whether the chain has ended.
    const auto add = [&](std::string report, bool isLast) {
        reports.push_back(std::move(report));
        ended = isLast;
    };
    ap::api::Setup chain(
        {.onLoggedOut = [&] { add("signed out", true); },
         .onSetupError = [&](const std::string&) { add("error", true); },
         .onSetupProgress = [&](float percent) { add(fmt::format("{:g}", percent), percent == 100); }});
    chain.initialize();
    driver->waitUntil([&] { return ended; });
    return reports;
}

void ServicesFixture::signInAsGuest() {
    // A failed assertion leaves only this function, before the logged-in flag is set; the calling
    // test carries on.
    ASSERT_TRUE(succeeds([&](auto done) { ap::api::Login::call(owner, {}, outcomeTo(done)); }));
    settings().setBoolForKey(kq::User::loggedInKey, true);
}
