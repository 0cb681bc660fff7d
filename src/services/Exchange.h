// What the two server clients share: form encoding, the time-out and the reply envelope.
//
// Every request class has a static `call` that takes an owner, its arguments and a completion, which may be empty.
// The completion runs once, on the UI thread, never inline, and is dropped when the owner is gone. What a reply
// stores on the device is stored before that, and also when the owner is gone.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Json.h"
#include "engine/Http.h"

namespace platform {
struct Hosts;
}

namespace services {

/// The codes of failures that the clients find themselves. Any other code is the server's.
enum Error : int {
    NoResponse = 1,
    /// Empty, not JSON, or no envelope.
    Unreadable = 2,
    Refused = 3,
    /// A success that lacks what was asked for.
    NoData = 4,
    TimedOut = 6,
};

/// How a request ended.
struct Reply {
    bool ok = false;
    int code = 0;
    std::string message;
    Json data;

    /// Whether a server answered, whatever it said.
    bool isAnswered() const { return code != NoResponse && code != TimedOut; }
};

using ReplyHandler = std::function<void(const Reply&)>;
using Completion = std::function<void(bool ok)>;
using MessageCompletion = std::function<void(bool ok, const std::string& message)>;
/// The completion of a step that a server may refuse: on a failure, `isRefused` says that a server answered, but with
/// what the client cannot take, rather than that none could be reached.
using StepCompletion = std::function<void(bool ok, bool isRefused)>;

using Params = std::vector<std::pair<std::string, std::string>>;

enum class Method { Get, Post };

/// Appends key=value, after an "&" unless the form is empty. Only the value is percent-encoded.
void addParam(std::string& form, std::string_view key, std::string_view value);
std::string encodeForm(const Params& params);

/// The base64 of RFC 4648.
std::string standardBase64(std::string_view bytes);

/// The longest that a download may take, however steadily it comes: the course's common archive, or a lesson's.
constexpr int downloadSeconds = 600;

/// A GET has the form as its query, a POST as its body.
engine::http::Request formRequest(Method method, std::string url, std::string form);

/// Turns a body into a reply. It runs on a worker.
using Parser = Reply (*)(const std::string& body);

/// Sends the request and calls `handle` exactly once, on the UI thread. The HTTP status is not looked at.
void exchange(engine::http::Request request, float timeoutSeconds, Parser parse, ReplyHandler handle);

/// Reads {"status", "code", "message", "data"}. A status of 1 gives the whole envelope as data, and "success" gives
/// its "data". A refusal has the envelope's own code and, unless its status is a number, the whole envelope as data.
Reply parseEnvelope(const std::string& body);

/// The owner of work that goes on when whoever asked for it is gone. It lives as long as the engine.
const engine::Owner& background();

/// The completion as a function that may always be called: it does nothing when it was empty or the owner is gone.
template <class... Arguments>
std::function<void(Arguments...)> bound(const engine::Owner& owner, std::function<void(Arguments...)> done) {
    return [alive = owner.lifetime(), done = std::move(done)](Arguments... arguments) {
        if (done && !alive.expired()) done(arguments...);
    };
}

/// Handlers that pass on no more of a reply than its outcome, or that and its message.
ReplyHandler reportOutcome(const engine::Owner& owner, Completion done);
ReplyHandler reportMessage(const engine::Owner& owner, MessageCompletion done);
/// The message of a success is dropped.
ReplyHandler reportErrorMessage(const engine::Owner& owner, MessageCompletion done);

/// The device's secret, which the servers need with whatever only this device may do: its id is shown on screens, so
/// it proves nothing alone. Reports mask it.
Params::value_type deviceProof();

/// The hosts of the environment in use.
const platform::Hosts& hosts();

/// Where to download what a server names. It gives addresses with no host, which stay good when its port changes,
/// and these are fetched from the configured files host. A reply may not send the app elsewhere: a full address is
/// kept only when it lies on that host, and any other gives "" and a line in the log.
std::string resolveUrl(const std::string& url);
/// The same on another files host.
std::string resolveUrl(const std::string& url, const std::string& files);

}  // namespace services
