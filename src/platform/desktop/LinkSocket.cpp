#include "platform/desktop/LinkSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "engine/Log.h"
#include "platform/Unicode.h"

using namespace engine;

namespace platform::desktop {
namespace {

/// How long the listener waits for a sender to finish, and a sender for its link to be taken: long enough for the
/// listener to give up on another sender first.
constexpr auto listenerPatience = std::chrono::milliseconds(500);
constexpr auto senderPatience = std::chrono::seconds(3);
constexpr char taken = '1';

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

/// Everything that the other end sends until it stops, unless that is more than a link may be or takes too long.
std::optional<std::string> readLink(int connection) {
    const auto deadline = std::chrono::steady_clock::now() + listenerPatience;
    std::string link;
    char buffer[512];
    while (waitFor(connection, POLLIN, deadline)) {
        const ssize_t count = read(connection, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) return link;
        link.append(buffer, std::size_t(count));
        if (link.size() > longestHandedLink) return std::nullopt;
    }
    return std::nullopt;
}

bool isLink(std::string_view text) {
    return !text.empty() && !unicode::hasControlCharacter(text);
}

struct Descriptor {
    int value;
    ~Descriptor() {
        if (value >= 0) close(value);
    }
};

}  // namespace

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
    unlink(_path.c_str());
    if (bind(_socket, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        chmod(_path.c_str(), S_IRUSR | S_IWUSR) != 0 || listen(_socket, 4) != 0) {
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
    while (true) {
        pollfd watched[2]{{.fd = _socket, .events = POLLIN, .revents = 0},
                          {.fd = _stop[0], .events = POLLIN, .revents = 0}};
        if (poll(watched, 2, -1) < 0 && errno != EINTR) return;
        if (watched[1].revents != 0) return;
        if (watched[0].revents == 0) continue;
        const Descriptor connection{accept4(_socket, nullptr, nullptr, SOCK_CLOEXEC)};
        if (connection.value >= 0) answer(connection.value);
    }
}

void LinkListener::answer(int connection) {
    if (!isOfUser(connection, _user)) return logWarning("a link from another user's process was refused");
    const auto link = readLink(connection);
    if (!link || !isLink(*link)) return logWarning("a link from another launch was refused: it is no link");
    _receiver(*link);
    (void)!write(connection, &taken, 1);
}

bool sendLink(const std::filesystem::path& dataFolder, std::string_view link) {
    const auto address = addressOf(linkSocketPath(dataFolder));
    if (!address) return false;
    const Descriptor connection{socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (connection.value < 0 ||
        connect(connection.value, reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        !isOfUser(connection.value, geteuid()))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + senderPatience;
    while (!link.empty()) {
        if (!waitFor(connection.value, POLLOUT, deadline)) return false;
        const ssize_t count = send(connection.value, link.data(), link.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        link.remove_prefix(std::size_t(count));
    }
    shutdown(connection.value, SHUT_WR);
    char reply = 0;
    return waitFor(connection.value, POLLIN, deadline) && read(connection.value, &reply, 1) == 1 && reply == taken;
}

}  // namespace platform::desktop
