/*
 * Serves users' JSON trees over HTTP and streams their changes. Each request passes through
 * authorized(), which checks the credentials before a handler reaches the store. One mutex guards
 * the store, a revision number and the stop flag. A write raises the revision and wakes the
 * streams; each then reads its own node again and sends it only if the text differs from what it
 * sent last.
 */
#include "server/tree/TreeService.h"

#include <fmt/format.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "server/tree/TreeStore.h"

namespace server {
namespace {

using namespace std::chrono_literals;

constexpr size_t maxBodyBytes = 4 << 20;
/// How often a quiet stream sends a comment, by which each end learns that the other is still there.
constexpr auto keepAliveEvery = 10s;
/// How often a stream looks whether its client has hung up.
constexpr auto hangUpCheckEvery = 250ms;

enum Status { NoContent = 204, BadRequest = 400, Unauthorized = 401, Forbidden = 403, Failed = 500, Busy = 503 };

/// The node that a request names, once its credentials have been found to open it.
struct Target {
    std::int64_t userId = 0;
    TreePath path;
    TreeService::Credentials credentials;
};

// The reason goes into the JSON unescaped, so it must hold no quotes, backslashes or control
// characters.
void refuse(httplib::Response& response, Status status, std::string_view reason) {
    response.status = status;
    response.set_content(fmt::format(R"({{"error":"{}"}})", reason), "application/json");
}

// A missing header gives an empty text. So does another scheme than "Bearer ", and authorized()
// refuses an empty token without asking the authenticator.
TreeService::Credentials credentialsOf(const httplib::Request& request) {
    constexpr std::string_view scheme = "Bearer ";
    const std::string header = request.get_header_value("Authorization");
    return {.token = header.starts_with(scheme) ? header.substr(scheme.size()) : std::string(),
            .deviceId = request.get_header_value("Device-Id"),
            .deviceSecret = request.get_header_value("Device-Secret")};
}

rapidjson::Document parseBody(const httplib::Request& request) {
    if (request.body.size() > maxBodyBytes) throw TreeError("The body is too large");
    rapidjson::Document body;
    // The iterative parser keeps its own stack, so deeply nested input cannot exhaust the
    // thread's. The encoding is checked because names and texts are stored as they come.
    body.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(request.body);
    if (body.HasParseError()) throw TreeError("The body is not JSON");
    return body;
}

}  // namespace

class TreeService::Impl {
public:
    Impl(const std::filesystem::path& file, Authenticator authenticate)
        : _authenticate(std::move(authenticate)), _store(file) {}

    void mount(httplib::Server& http, const std::string& prefix, int maxStreams) {
        _maxStreams = maxStreams;
        // The lengths are bounded because the regular expression library recurses on every character.
        const std::string pattern = prefix + R"(users/(\d{1,18})(/.{0,1000})?\.json)";
        http.Get(pattern, authorized(&Impl::get));
        http.Put(pattern, authorized(&Impl::change<&TreeStore::put>));
        http.Patch(pattern, authorized(&Impl::change<&TreeStore::patch>));
    }

    // The flag is never cleared: waiting streams wake and end, and one opened later ends on its
    // first pass.
    void stop() {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _changed.notify_all();
    }

    /// Changes the store, and wakes the streams.
    void write(const std::function<void(TreeStore&)>& change) {
        // When the change throws, the revision stays as it was and no stream wakes. The mutex is
        // not recursive, so a change must not call write() itself.
        const std::lock_guard lock(_mutex);
        change(_store);
        ++_revision;
        _changed.notify_all();
    }

private:
    using Handler = void (Impl::*)(const Target&, const httplib::Request&, httplib::Response&);

    httplib::Server::Handler authorized(Handler handler) {
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            // "users/7/profiles/3.json" gives user 7 and the path {profiles, 3}; "users/7.json"
            // gives an empty path, the root. Eighteen digits always fit in 64 bits, so stoll does
            // not throw.
            const Target target{std::stoll(request.matches[1]), splitTreePath(request.matches[2].str()),
                                credentialsOf(request)};
            // Runs without _mutex, so a slow authenticator does not hold up the store.
            const auto owner = target.credentials.token.empty() ? std::nullopt : _authenticate(target.credentials);
            if (!owner) return refuse(response, Unauthorized, "The token is not known");
            if (*owner != target.userId) return refuse(response, Forbidden, "The tree is another user's");
            try {
                (this->*handler)(target, request, response);
            } catch (const TreeError& error) {
                refuse(response, BadRequest, error.what());
            } catch (const SQLite::Exception&) {
                refuse(response, Failed, "The tree's database has failed");
            }
        };
    }

    void get(const Target& target, const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(_mutex);
        // Read before the kind of reply is chosen, so that a bad path is answered with 400 for a
        // stream too, while a status can still be sent.
        const std::string json = _store.get(target.userId, target.path);
        if (request.get_header_value("Accept") != "text/event-stream") {
            return response.set_content(json, "application/json");
        }
        // Tested and raised under the lock, so two requests cannot both take the last place. The
        // count is atomic because it is lowered without the lock, when the reply is over.
        if (_openStreams >= _maxStreams) return refuse(response, Busy, "Too many streams are open");
        ++_openStreams;
        response.set_chunked_content_provider(
            "text/event-stream",
            [this, target](size_t, httplib::DataSink& sink) {
                // Runs after get() has returned and released _mutex, which stream() locks for
                // itself.
                stream(target, sink);
                sink.done();
                return true;
            },
            [this](bool) { --_openStreams; });
    }

    /// Puts or patches the node with the request's body.
    template <void (TreeStore::*apply)(std::int64_t, const TreePath&, const rapidjson::Value&)>
    void change(const Target& target, const httplib::Request& request, httplib::Response& response) {
        // Parsed before write() takes the lock, so a large body does not keep others waiting.
        const auto body = parseBody(request);
        write([&](TreeStore& store) { (store.*apply)(target.userId, target.path, body); });
        response.status = NoContent;
    }

    /// Sends the node now and whenever it changes, until the client, its token or the service is gone.
    void stream(const Target& target, httplib::DataSink& sink) try {
        // Empty at first, so it differs from any revision: the first pass does not wait, and sends
        // the node as it stands.
        std::optional<std::uint64_t> seen;
        std::string sent;
        auto lastWrite = std::chrono::steady_clock::now();
        while (sink.is_writable()) {
            std::unique_lock lock(_mutex);
            // A timeout is no error: the pass goes on with nothing new, and the loop then tests
            // the client again.
            _changed.wait_for(lock, hangUpCheckEvery, [&] { return _stopping || seen != _revision; });
            if (_stopping) return;
            // The store is read only when the revision has moved. If it went from 5 to 7
            // meanwhile, there is one read, and only the latest state is sent.
            const std::string json =
                std::exchange(seen, _revision) == _revision ? sent : _store.get(target.userId, target.path);
            // Released before the network is used, so a slow client does not block writers.
            lock.unlock();

            const auto now = std::chrono::steady_clock::now();
            // A revision also moves for other nodes and users; the same text is then not sent
            // again.
            if (json == sent && now - lastWrite < keepAliveEvery) continue;
            // A line that begins with ":" is a comment to an event stream's reader. The JSON holds
            // no raw line breaks, so one data line carries it.
            const std::string event = json == sent ? ":\n\n" : "event: put\ndata: " + json + "\n\n";
            // The credentials are checked before each send, so a token that stops being valid ends
            // the stream at its next event or keep-alive.
            if (_authenticate(target.credentials) != target.userId || !sink.write(event.data(), event.size())) return;
            sent = json;
            lastWrite = now;
        }
    } catch (const std::exception&) {
        // The reply has begun, so all that is left is to end it. The client will ask again.
    }

    const Authenticator _authenticate;
    int _maxStreams = 0;
    std::atomic<int> _openStreams = 0;

    /// Guards the members below.
    std::mutex _mutex;
    std::condition_variable _changed;
    TreeStore _store;
    std::uint64_t _revision = 0;
    bool _stopping = false;
};

TreeService::TreeService(const std::filesystem::path& file, Authenticator authenticate)
    : _impl(std::make_unique<Impl>(file, std::move(authenticate))) {}

// Defined here, where Impl is complete, as unique_ptr needs in order to delete it.
TreeService::~TreeService() = default;

void TreeService::mount(httplib::Server& http, const std::string& prefix, int maxStreams) {
    _impl->mount(http, prefix, maxStreams);
}

void TreeService::stop() {
    _impl->stop();
}

void TreeService::removeUser(std::int64_t userId) {
    _impl->write([&](TreeStore& store) { store.removeUser(userId); });
}

void TreeService::removeProfile(std::int64_t userId, std::int64_t profileId) {
    _impl->write([&](TreeStore& store) {
        // A null value deletes the node with all below it, and write() lets open streams see that.
        store.put(userId, {"profiles", std::to_string(profileId)}, rapidjson::Value());
    });
}

}  // namespace server
