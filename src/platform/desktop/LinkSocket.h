#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace platform::desktop {

/// The longest link that one launch hands to another.
constexpr std::size_t longestHandedLink = 4096;

/// The socket in the data folder on which the app that holds the folder listens for links.
std::filesystem::path linkSocketPath(const std::filesystem::path& dataFolder);

/// Listens on the data folder's socket, on a thread of its own, for as long as it lives, and hands each link that a
/// process of the user (by default the one that runs it) sends to the receiver, on that thread. A sender sends the link
/// and a line's end, and closes its side: what ends otherwise, such as the text of a sender cut short, is no link.
/// Several senders are served at once, each for a moment at most; how many were refused is logged at most once a
/// second. Only the holder of the folder's lock may make one: it takes the place of a socket that a dead app left, and
/// moves aside, with a log line, anything else there. Where the socket cannot be made, it logs why and listens to
/// nothing.
class LinkListener {
public:
    using Receiver = std::function<void(std::string link)>;

    LinkListener(const std::filesystem::path& dataFolder, Receiver receiver, uid_t user = geteuid());
    LinkListener(const LinkListener&) = delete;
    LinkListener& operator=(const LinkListener&) = delete;
    ~LinkListener();

    bool isListening() const { return _socket >= 0; }

private:
    struct Sender;
    enum class Read { Waiting, Taken, NoLink };

    void serve();
    /// Reads what the sender has sent so far, and when it has sent all, hands on its link.
    Read read(Sender& sender);

    std::filesystem::path _path;
    Receiver _receiver;
    uid_t _user;
    int _socket = -1;
    int _stop[2] = {-1, -1};
    std::thread _thread;
};

enum class Handover {
    Taken,
    /// No app listens in the data folder.
    NoListener,
    /// One is there but did not take the link: it is no link, the app is not this user's, or it did not answer in time.
    Refused,
};

/// Hands the link to the app that listens in the data folder, and waits a moment for it to be taken.
Handover sendLink(const std::filesystem::path& dataFolder, std::string_view link);

}  // namespace platform::desktop
