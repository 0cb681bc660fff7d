/*
 * Checks, with real processes and sockets, that a launch which finds its data folder taken passes
 * its link over a Unix socket to the process that holds the folder. In some cases a forked child
 * locks the folder, listens and writes what it receives into a pipe; the test calls
 * takeDataFolder, where a null result means that the link was handed over, and then reads the pipe
 * to see what arrived. Other cases run the listener in the test's own process and call sendLink
 * directly. Raw connections play the senders that are silent, cut short or too many.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/DataFolderLock.h"
#include "core/TWDefault.h"
#include "engine/Driver.h"
#include "engine/Tasks.h"
#include "platform/desktop/LinkSocket.h"

using namespace engine;
using platform::desktop::Handover;
using platform::desktop::LinkListener;
using testing::ThrowsMessage;

namespace {

const std::string worksheet = "https://link.zumbo.example/wsv1k2";

/// Another process that holds the data folder, as a running app does, and writes down each link handed to it. It
/// starts to listen so long after it has taken the folder, and says that it is ready once it has taken it. Its log
/// goes to `logFile` when one is named.
class RunningApp {
public:
    // Forks, and the child never leaves this constructor: it ends in the pause loop, so no test
    // code runs twice. The parent returns once "ready" has come, when the folder is locked but the
    // listener may not be up yet. A test that connects to the socket by hand must therefore first
    // know that the child listens.
    explicit RunningApp(const std::string& folder, std::chrono::milliseconds listensAfter = {},
                        const std::string& logFile = {}) {
        // Made before the fork, so that both processes hold the same pipe.
        int toParent[2];
        EXPECT_EQ(pipe(toParent), 0);
        _process = fork();
        if (_process == 0) {
            close(toParent[0]);
            // Done before the lock and the listener exist, so that what they write to standard
            // error lands in the file.
            if (!logFile.empty()) dup2(open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600), STDERR_FILENO);
            // Held until the child is killed, since the scope is never left.
            const app::DataFolderLock lock(folder);
            (void)!write(toParent[1], "ready\n", 6);
            std::this_thread::sleep_for(listensAfter);
            const LinkListener listener(folder, [&](std::string link) {
                // One link is one line for readLine; the listener refuses a link with a line break
                // in it, so the two cannot be confused.
                link += '\n';
                (void)!write(toParent[1], link.data(), link.size());
            });
            // Running on, as an app does, while the listener tells the sender that the link was taken.
            for (;;) pause();
        }
        // With the parent's copy of the writing end closed, a child that dies gives end of file,
        // and readLine returns instead of blocking for ever.
        close(toParent[1]);
        _output = toParent[0];
        EXPECT_EQ(readLine(), "ready");
    }
    // SIGKILL leaves the child no chance to tidy up, so its socket file stays behind, which the
    // first test relies on. Waiting for the child's end matters too: a test may take the same
    // folder right afterwards, and must not race with a holder that is still dying.
    ~RunningApp() {
        kill(_process, SIGKILL);
        waitpid(_process, nullptr, 0);
        close(_output);
    }

    // Reads one byte at a time, so that nothing after the newline is taken from the next line. It
    // blocks until a line is complete; at end of file it returns what it has, which may be empty.
    std::string readLine() {
        std::string line;
        char byte = 0;
        while (read(_output, &byte, 1) == 1 && byte != '\n') line += byte;
        return line;
    }

private:
    pid_t _process = -1;
    int _output = -1;
};

TEST(LinkHandOver, ALaunchWithALinkHandsItToTheAppThatHoldsTheFolderAndEnds) {
    const TemporaryFolder parent;
    const std::string folder = parent.path() + "data/";
    {
        RunningApp running(folder);
        // Without a link, or with what is no link, a second launch is refused as before.
        EXPECT_THAT([&] { (void)app::takeDataFolder(folder, ""); },
                    ThrowsMessage<app::DataFolderInUse>(testing::HasSubstr("already using")));
        EXPECT_THROW((void)app::takeDataFolder(folder, "a\nb"), app::DataFolderInUse);

        // Null stands for a link that was handed over: this launch has no lock and should end.
        EXPECT_EQ(app::takeDataFolder(folder, worksheet), nullptr);
        EXPECT_EQ(running.readLine(), worksheet);
    }
    // The socket that the killed app left is no hindrance to the next.
    const auto lock = app::takeDataFolder(folder, worksheet);
    // With the holder dead the result is a lock, and this launch is the one that goes on.
    ASSERT_NE(lock, nullptr);
    const LinkListener listener(folder, [](std::string) {});
    EXPECT_TRUE(listener.isListening());
}

/// A connection to the folder's socket that sends nothing; -1 when the socket takes no more.
int connectIdly(const std::filesystem::path& folder) {
    // Non-blocking, so that connecting to a socket whose queue is full fails at once instead of
    // waiting for room. The caller owns the descriptor returned and has to close it.
    const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // At most one byte less than the array is copied into zeroed memory, so the path stays
    // terminated. The folder's path must be short enough to fit.
    platform::desktop::linkSocketPath(folder).native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    if (connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return connection;
    close(connection);
    return -1;
}

TEST(LinkHandOver, ALinkIsTakenPastManyIdleSendersAndWhatIsNoSocketAtTheSocketsPlace) {
    const TemporaryFolder parent;
    const std::string folder = parent.path() + "data/";
    const auto socketPath = platform::desktop::linkSocketPath(folder);
    // A folder with something in it cannot be removed by a plain unlink or rmdir, so the listener
    // has to deal with more than a stale file here.
    std::filesystem::create_directories(socketPath / "planted");
    RunningApp running(folder);
    std::vector<int> idle;
    // The pause spreads the connections out, and an attempt that finds the queue full is simply
    // left out of the list.
    for (int count = 0; count < 40; ++count) {
        if (const int connection = connectIdly(folder); connection >= 0) idle.push_back(connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app::takeDataFolder(folder, worksheet), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(running.readLine(), worksheet);
    // Closed only after the link has arrived, so that the idle senders were in the way all along.
    for (const int connection : idle) close(connection);
    EXPECT_TRUE(std::filesystem::is_socket(socketPath));
    const auto beside = std::filesystem::directory_iterator(folder);
    // What stood in the socket's place is moved aside under a new name with its content kept, not
    // deleted.
    EXPECT_TRUE(std::ranges::any_of(beside, [](const auto& entry) {
        return entry.path().filename().string().starts_with("link.socket.not-a-socket-") &&
               std::filesystem::exists(entry.path() / "planted");
    }));
}

/// The senders refused in the log's lines that count them, and the number of those lines.
std::pair<int, int> refusalsIn(const std::string& logFile) {
    // Static, as the log is read again and again while a test waits for it. Log lines that count 3
    // and 5 senders give {8, 2}; a log that cannot be opened gives {0, 0}.
    static const std::regex counted("refused links from other launches: ([0-9]+)");
    std::ifstream log(logFile);
    int senders = 0, lines = 0;
    for (std::string line; std::getline(log, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, counted)) continue;
        senders += std::stoi(match[1]);
        ++lines;
    }
    return {senders, lines};
}

TEST(LinkHandOver, TheTextOfASenderCutShortIsNoLinkOneGoneEndsNothingAndRefusalsAreCountedOnceASecond) {
    const TemporaryFolder parent;
    const std::string folder = parent.path() + "data/";
    const std::string logFile = parent.path() + "listener.log";
    RunningApp running(folder, {}, logFile);
    // Shows that the listener is up before the raw connections below, which do not try again.
    EXPECT_EQ(app::takeDataFolder(folder, worksheet), nullptr);
    EXPECT_EQ(running.readLine(), worksheet);

    // A process that has sent the start of a link and ends, and one that sends a whole link but does not wait for
    // the answer.
    const auto start = std::chrono::steady_clock::now();
    for (const std::string text : {"h", "https://link.zumbo.example/wsv1k3\n"}) {
        if (const pid_t sender = fork(); sender == 0) {
            const int connection = connectIdly(folder);
            (void)!write(connection, text.data(), text.size());
            // Leaves without running destructors; an ordinary return would run those of the copied
            // RunningApp and TemporaryFolder, killing the real child and removing the folder.
            _exit(connection < 0 ? 1 : 0);
        } else {
            int status = -1;
            waitpid(sender, &status, 0);
            ASSERT_EQ(status, 0);
        }
    }
    // The very next line is the second sender's link, so the lone "h" was not passed on.
    EXPECT_EQ(running.readLine(), "https://link.zumbo.example/wsv1k3");
    const std::string other = worksheet + "x";
    EXPECT_EQ(app::takeDataFolder(folder, other), nullptr);
    EXPECT_EQ(running.readLine(), other);

    // Many more than are served at once, each crowded out or out of time.
    int refused = 1;
    std::vector<int> idle;
    for (int count = 0; count < 200; ++count) {
        if (const int connection = connectIdly(folder); connection >= 0) idle.push_back(connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    refused += int(idle.size());
    const auto counted = [&] { return refusalsIn(logFile).first >= refused; };
    // Waits up to 5 s, 50 times 100 ms, for the log to catch up.
    for (int wait = 0; wait < 50 && !counted(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const int connection : idle) close(connection);
    const auto [senders, lines] = refusalsIn(logFile);
    EXPECT_EQ(senders, refused);
    // One line a second at the most, plus one for the second begun: after 2.4 s up to 3 lines are
    // allowed.
    EXPECT_LE(lines, 1 + int(seconds)) << "in " << seconds << " s";
}

TEST(LinkHandOver, ALinkThatComesWhileTheAppStartsWaitsForItToListen) {
    const TemporaryFolder parent;
    const std::string folder = parent.path() + "data/";
    // The constructor returns before these 300 ms begin to count, so the launch below finds the
    // folder locked and nobody listening yet.
    RunningApp starting(folder, std::chrono::milliseconds(300));
    EXPECT_EQ(app::takeDataFolder(folder, worksheet), nullptr);
    EXPECT_EQ(starting.readLine(), worksheet);
}

TEST(LinkHandOver, ASenderGivesUpOnASocketThatTakesNoMoreConnections) {
    const TemporaryFolder folder;
    const int full = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    platform::desktop::linkSocketPath(folder.path()).native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(full, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    // Nothing ever accepts here, so connections stay in the queue until it is full.
    ASSERT_EQ(listen(full, 0), 0);
    std::vector<int> waiting;
    while (waiting.size() < 8) {
        const int connection = connectIdly(folder.path());
        if (connection < 0) break;
        waiting.push_back(connection);
    }
    ASSERT_LT(waiting.size(), 8U) << "the socket takes every connection";

    // Apart, so that a sender that waits for ever fails the test rather than holding it.
    auto handed = std::make_shared<std::promise<Handover>>();
    // The promise is shared and the path copied, because the detached thread may outlive this
    // test.
    std::thread([handed, path = folder.path()] {
        handed->set_value(platform::desktop::sendLink(path, worksheet));
    }).detach();
    auto outcome = handed->get_future();
    ASSERT_EQ(outcome.wait_for(std::chrono::seconds(3)), std::future_status::ready);
    EXPECT_EQ(outcome.get(), Handover::Refused);
    for (const int connection : waiting) close(connection);
    close(full);
}

TEST(LinkHandOver, TheListenerRefusesWhatIsNoLinkAndIsNotHeldUpByASilentSender) {
    const TemporaryFolder folder;
    std::vector<std::string> received;
    // Declared after the list that its call-back fills, so the listener is gone before the list
    // is.
    const LinkListener listener(folder.path(), [&](std::string link) { received.push_back(std::move(link)); });
    ASSERT_TRUE(listener.isListening());
    const auto socketPath = platform::desktop::linkSocketPath(folder.path());
    EXPECT_EQ(std::filesystem::status(socketPath).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    socketPath.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const std::string tooLong(platform::desktop::longestHandedLink + 1, 'k');
    for (const std::string& text : {std::string(), std::string("https://link.zumbo.example/a\nb"), tooLong}) {
        EXPECT_EQ(platform::desktop::sendLink(folder.path(), text), Handover::Refused) << text.size();
    }
    EXPECT_EQ(platform::desktop::sendLink(folder.path(), worksheet), Handover::Taken);
    // Exactly as long as is allowed, the counterpart of the text one character longer that was
    // refused above.
    const std::string longest = worksheet + std::string(platform::desktop::longestHandedLink - worksheet.size(), 'k');
    EXPECT_EQ(platform::desktop::sendLink(folder.path(), longest), Handover::Taken);
    // Its time up, the silent sender is let go of, with no newer sender crowding it out.
    pollfd hungUp{.fd = silent, .events = POLLIN, .revents = 0};
    // A closed connection also counts as readable; the read of 0 bytes below tells it from an
    // answer.
    ASSERT_EQ(poll(&hungUp, 1, 2000), 1);
    char byte = 0;
    EXPECT_EQ(read(silent, &byte, 1), 0);
    close(silent);
    EXPECT_THAT(received, testing::ElementsAre(worksheet, longest));
}

TEST(LinkHandOver, AnotherUsersProcessIsRefusedEvenWhereItCanReachTheSocket) {
    // The socket open to anyone, and an app that serves another user: this process is then the stranger.
    const TemporaryFolder folder;
    std::vector<std::string> received;
    const auto take = [&](std::string link) { received.push_back(std::move(link)); };
    {
        // The last argument is the user whose processes are served, here one other than our own.
        const LinkListener listener(folder.path(), take, geteuid() + 1);
        // With folder and socket open to all, the refusal can come only from the listener's own
        // check, not from the file system.
        std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
        std::filesystem::permissions(platform::desktop::linkSocketPath(folder.path()), std::filesystem::perms::all);
        EXPECT_EQ(platform::desktop::sendLink(folder.path(), worksheet), Handover::Refused);
        EXPECT_THAT(received, testing::IsEmpty());
    }
    const LinkListener own(folder.path(), take);
    EXPECT_EQ(platform::desktop::sendLink(folder.path(), worksheet), Handover::Taken);
    EXPECT_THAT(received, testing::ElementsAre(worksheet));
}

TEST(LinkHandOver, AHandedLinkReachesTheRunningAppAsOneItWasStartedWith) {
    const TemporaryFolder folder;
    Driver driver({.dataFolder = folder.path()});
    app::Application::launch();
    driver.step();
    // The call-back only posts the link, so receiveLink runs when the engine works through its
    // tasks, which waitUntil below lets it do.
    const LinkListener listener(
        folder.path(), [](std::string link) { engine::post([link = std::move(link)] { app::receiveLink(link); }); });
    // The scheme in front is taken off on the way: what is stored below is the bare worksheet
    // link.
    ASSERT_EQ(platform::desktop::sendLink(folder.path(), "zumbo-math:" + worksheet), Handover::Taken);
    driver.waitUntil([] { return !TWDefault::getInstance()->getStringForKey("key.qrcode.scan.received").empty(); });
    EXPECT_EQ(TWDefault::getInstance()->getStringForKey("key.qrcode.scan.received"), worksheet);
}

}  // namespace
