#pragma once

#include <atomic>
#include <thread>

#include "core/kqhelper/Language.h"
#include "data/RealtimeDatabase.h"
#include "platform/Config.h"
#include "platform/desktop/Desktop.h"
#include "server/Server.h"
#include "tests/data/DataFixture.h"
#include "tests/scripted/ScriptedServer.h"
#include "tests/server/SmallCourse.h"

/// A device with the real server, which holds a small course.
class ServicesFixture : public DataFixture {
protected:
    ServicesFixture();
    ~ServicesFixture() override { driver.reset(); }

    /// Starts the server anew, on another port, and points the running app at it.
    void startServer();
    static void useServerAt(const std::string& url);

    /// Gives `start` a completion, waits for that, and gives its outcome. It must come once, on this thread.
    bool succeeds(const std::function<void(std::function<void(bool)>)>& start);

    /// What each chain reports until it ends. The content chain's error is "refused" where the server answered.
    std::vector<std::string> runContentChain();
    std::vector<std::string> runAccountChain();
    void signInAsGuest();

    engine::TemporaryFolder serverFolder;
    std::optional<server::Server> server;
    engine::Owner owner;
};

/// Fits a completion that takes only the outcome to any request: it passes on the first bool.
inline auto outcomeTo(std::function<void(bool)> done) {
    return [done](auto first, auto... rest) {
        if constexpr (std::is_same_v<decltype(first), bool>) {
            done(first);
        } else {
            done(std::get<0>(std::tuple(rest...)));
        }
    };
}
