#include "platform/desktop/LinkSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/Unicode.h"

using namespace engine;

namespace platform::desktop {
namespace {

/// How long the listener waits for a sender to finish, and a sender for its link to be taken.
constexpr auto listenerPatience = std::chrono::milliseconds(500);
constexpr auto senderPatience = std::chrono::seconds(3);
/// A listener that is there takes a connection at once.
constexpr auto connectPatience = std::chrono::seconds(1);
/// Senders served at once; a newer one takes the place of the oldest beyond that.
constexpr std::size_t mostSenders = 32;
constexpr char taken = '1';
/// What a sender sends after its link.
constexpr char messageEnd = '\n';
/// The shortest time between two log lines of refused senders: a flood of them would fill the log.
constexpr auto refusalLogPause = std::chrono::seconds(1);

using Clock = std::chrono::steady_clock;

std::optional<sockaddr_un> addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& name = path.native();
    if (name.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::ranges::copy(name, address.sun_path);
    return address;
}

/// Whether the process at the other end is the user's.
bool isOfUser(int connection, uid_t user) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == user;
}

bool waitFor(int descriptor, short events, std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{.fd = descriptor, .events = events, .revents = 0};
    return poll(&watched, 1, int(left.count())) == 1;
}

bool isLink(std::string_view text) {
    return !text.empty() && !unicode::hasControlCharacter(text);
}

struct Descriptor {
    int value;
    explicit Descriptor(int value) : value(value) {}
    Descriptor(Descriptor&& other) noexcept : value(std::exchange(other.value, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(value, other.value);
        return *this;
    }
    ~Descriptor() {
        if (value >= 0) close(value);
    }
};

/// Moves aside what is at the socket's place but is no socket, so that the socket can be made there.
bool clearPlace(const std::filesystem::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || S_ISSOCK(status.st_mode)) return true;
    const std::filesystem::path aside = path.string() + fmt::format(".not-a-socket-{}", time(nullptr));
    if (rename(path.c_str(), aside.c_str()) != 0) {
        logWarning("links from other launches are not taken: {} is no socket, and cannot be moved aside ({})",
                   path.string(), std::strerror(errno));
        return false;
    }
    logWarning("moved {}, which is no socket, aside to {}", path.string(), aside.string());
    return true;
}

enum class Refusal { Late, NoLink, Stranger, Crowded, Count };

/// Counts refused senders, and logs their count and why at most once a second.
class RefusalLog {
public:
    void count(Refusal why, Clock::time_point now) {
        ++_counts[std::size_t(why)];
        writeIfDue(now);
    }

    /// Logs what has been counted since the last line, when the pause after it is over.
    void writeIfDue(Clock::time_point now) {
        const int total = std::accumulate(_counts.begin(), _counts.end(), 0);
        if (total == 0 || now < _nextLine) return;
        constexpr std::array<const char*, std::size_t(Refusal::Count)> reasons = {"late", "no link", "of another user",
                                                                                  "crowded out"};
        std::string why;
        for (std::size_t index = 0; index < _counts.size(); ++index) {
            if (_counts[index] == 0) continue;
            why += fmt::format("{}{} {}", why.empty() ? "" : ", ", _counts[index], reasons[index]);
        }
        logWarning("refused links from other launches: {} ({})", total, why);
        _counts = {};
        _nextLine = now + refusalLogPause;
    }

    /// When writeIfDue() would log what is counted; none while nothing is.
    std::optional<Clock::time_point> due() const {
        if (std::ranges::all_of(_counts, [](int count) { return count == 0; })) return std::nullopt;
        return _nextLine;
    }

private:
    std::array<int, std::size_t(Refusal::Count)> _counts{};
    Clock::time_point _nextLine;
};

}  // namespace

/// A sender whose link is being read.
struct LinkListener::Sender {
    Descriptor connection;
    std::chrono::steady_clock::time_point deadline;
    std::string link;
};

std::filesystem::path linkSocketPath(const std::filesystem::path& dataFolder) {
    return dataFolder / "link.socket";
}

LinkListener::LinkListener(const std::filesystem::path& dataFolder, Receiver receiver, uid_t user)
    : _path(linkSocketPath(dataFolder)), _receiver(std::move(receiver)), _user(user) {
    const auto address = addressOf(_path);
    if (!address) {
        logWarning("links from other launches are not taken: the data folder's path is too long for a socket");
        return;
    }
    _socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0 || pipe2(_stop, O_CLOEXEC) != 0) {
        logWarning("links from other launches are not taken: no socket ({})", std::strerror(errno));
        return;
    }
    if (!clearPlace(_path)) {
        close(std::exchange(_socket, -1));
        return;
    }
    unlink(_path.c_str());
    if (bind(_socket, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        chmod(_path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(_socket, int(mostSenders)) != 0) {
        logWarning("links from other launches are not taken: cannot listen on {} ({})", _path.string(),
                   std::strerror(errno));
        close(std::exchange(_socket, -1));
        return;
    }
    _thread = std::thread([this] { serve(); });
}

LinkListener::~LinkListener() {
    if (_thread.joinable()) {
        const char stop = 0;
        (void)!write(_stop[1], &stop, 1);
        _thread.join();
    }
    if (_socket >= 0) {
        close(_socket);
        unlink(_path.c_str());
    }
    for (const int end : _stop) {
        if (end >= 0) close(end);
    }
}

void LinkListener::serve() {
    std::vector<Sender> senders;
    RefusalLog refused;
    while (true) {
        std::vector<pollfd> watched{{.fd = _socket, .events = POLLIN, .revents = 0},
                                    {.fd = _stop[0], .events = POLLIN, .revents = 0}};
        for (const Sender& sender : senders) watched.push_back({.fd = sender.connection.value, .events = POLLIN});
        std::optional<Clock::time_point> wake = refused.due();
        if (!senders.empty()) {
            const auto first = std::ranges::min_element(senders, {}, &Sender::deadline)->deadline;
            wake = std::min(wake.value_or(first), first);
        }
        int wait = -1;
        if (wake) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - Clock::now());
            wait = int(std::max<std::int64_t>(left.count(), 0));
        }
        if (poll(watched.data(), watched.size(), wait) < 0 && errno != EINTR) return;
        if (watched[1].revents != 0) return;

        // A sender that is done, or out of time, leaves the list.
        const auto now = Clock::now();
        std::vector<Sender> waiting;
        for (std::size_t index = 0; index < senders.size(); ++index) {
            Sender& sender = senders[index];
            const Read state = watched[index + 2].revents != 0 ? read(sender) : Read::Waiting;
            if (state == Read::NoLink) refused.count(Refusal::NoLink, now);
            if (state != Read::Waiting) continue;
            if (sender.deadline > now) {
                waiting.push_back(std::move(sender));
            } else {
                refused.count(Refusal::Late, now);
            }
        }
        senders = std::move(waiting);
        refused.writeIfDue(now);

        if (watched[0].revents == 0) continue;
        Descriptor connection{accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)};
        if (connection.value < 0) continue;
        if (!isOfUser(connection.value, _user)) {
            refused.count(Refusal::Stranger, now);
            continue;
        }
        if (senders.size() == mostSenders) {
            refused.count(Refusal::Crowded, now);
            senders.erase(senders.begin());
        }
        senders.push_back({std::move(connection), now + listenerPatience, {}});
    }
}

LinkListener::Read LinkListener::read(Sender& sender) {
    char buffer[512];
    while (true) {
        const ssize_t count = ::read(sender.connection.value, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Waiting;
        if (count > 0) sender.link.append(buffer, std::size_t(count));
        // The link and its line's end.
        if (count > 0 && sender.link.size() <= longestHandedLink + 1) continue;
        // Only a whole message is a link: a sender that ends before the line's end was cut short.
        if (count != 0 || !sender.link.ends_with(messageEnd)) return Read::NoLink;
        sender.link.pop_back();
        if (!isLink(sender.link)) return Read::NoLink;
        _receiver(sender.link);
        // A sender that has gone would end the app with a broken pipe.
        (void)!send(sender.connection.value, &taken, 1, MSG_NOSIGNAL);
        return Read::Taken;
    }
}

Handover sendLink(const std::filesystem::path& dataFolder, std::string_view link) {
    const auto address = addressOf(linkSocketPath(dataFolder));
    if (!address) return Handover::NoListener;
    const Descriptor connection{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)};
    if (connection.value < 0) return Handover::NoListener;
    // A socket whose listener takes no more connections would hold a blocking connect for ever.
    const auto start = std::chrono::steady_clock::now();
    while (connect(connection.value, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        if (errno != EAGAIN && errno != EINTR) return Handover::NoListener;
        if (std::chrono::steady_clock::now() - start > connectPatience) return Handover::Refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!isOfUser(connection.value, geteuid())) return Handover::Refused;
    const auto deadline = std::chrono::steady_clock::now() + senderPatience;
    const std::string message = std::string(link) + messageEnd;
    for (std::string_view left = message; !left.empty();) {
        if (!waitFor(connection.value, POLLOUT, deadline)) return Handover::Refused;
        const ssize_t count = send(connection.value, left.data(), left.size(), MSG_NOSIGNAL);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) return Handover::Refused;
        left.remove_prefix(std::size_t(count));
    }
    shutdown(connection.value, SHUT_WR);
    char reply = 0;
    const bool isTaken =
        waitFor(connection.value, POLLIN, deadline) && read(connection.value, &reply, 1) == 1 && reply == taken;
    return isTaken ? Handover::Taken : Handover::Refused;
}

}  // namespace platform::desktop
