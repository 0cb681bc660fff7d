/*
 * Builds form requests, sends them under a deadline and turns each outcome into a Reply for the
 * caller's handler. exchange gives the body to a parser, such as parseEnvelope, on a worker and
 * passes on what it returns. The answer and the deadline share a flag that tells the timer whether
 * it still has anything to report. Transfers and timers belong to one shared owner, not to whoever
 * asked, so the report functions tie a completion to its own owner.
 */
#include "services/Exchange.h"

#include <sodium.h>

#include "core/DebugSwitches.h"
#include "core/kqhelper/Language.h"
#include "core/kqhelper/String.h"
#include "engine/Log.h"
#include "engine/Shared.h"
#include "engine/Tasks.h"
#include "platform/Config.h"
#include "platform/Platform.h"

using namespace engine;

namespace services {
namespace {

// 32 << 20 is 33,554,432 bytes, or 32 MiB.
constexpr std::int64_t maxReplyBytes = 32 << 20;
/// The servers answer these small requests within a second: one that has said nothing for this long is taken for
/// none, so that the child hears soon that it cannot be reached.
constexpr int firstByteSeconds = 4;

/// Owns the requests under way, and their time-outs.
struct Exchanges : Owner {};

}  // namespace

// Adding key "b" with value "x&y" to "a=1" gives "a=1&b=x%26y". The key goes in as it is, so it
// must hold no character that needs encoding.
void addParam(std::string& form, std::string_view key, std::string_view value) {
    if (!form.empty()) form += '&';
    form.append(key).append("=").append(kqhelper::string::urlencode(value));
}

std::string encodeForm(const Params& params) {
    std::string form;
    for (const auto& [key, value] : params) addParam(form, key, value);
    return form;
}

std::string standardBase64(std::string_view bytes) {
    // The length counts a closing zero: 3 bytes need 4 characters and so give 5. The zero is cut
    // off below, and even empty input has one to cut.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

http::Request formRequest(Method method, std::string url, std::string form) {
    if (method == Method::Get) {
        // The "?" is added in every case, so the address must come without a query of its own.
        return {.url = url + '?' + form, .firstByteSeconds = firstByteSeconds, .maxBytes = maxReplyBytes};
    }
    return {.url = std::move(url),
            .method = "POST",
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .body = std::move(form),
            .firstByteSeconds = firstByteSeconds,
            .maxBytes = maxReplyBytes};
}

namespace {

/// What a refused answer was refused for, in the log's words.
const char* reasonOf(int code) {
    switch (code) {
        case Unreadable: return "it is empty, not JSON, or has no envelope";
        case Refused: return "the server refused it";
        case NoData: return "it lacks what was asked for";
        default: return "the server refused it";
    }
}

}  // namespace

void exchange(http::Request request, float timeoutSeconds, Parser parse, ReplyHandler handle) {
    Exchanges& exchanges = shared<Exchanges>();
    // The query holds the device's ids, which the log does not.
    const std::string what = request.url.substr(0, request.url.find('?'));
    // The deadline is left to pass once the answer has come.
    const auto answered = std::make_shared<bool>(false);
    // The flag is set before the body is parsed, so a deadline that passes during parsing reports
    // nothing. This callback does not read the flag: after a time-out it is http::cancel that has
    // to keep it from running.
    const auto transfer = http::send(exchanges, std::move(request), [=, &exchanges](http::Response response) {
        *answered = true;
        // A server that sent more than is allowed has answered, with what cannot be taken.
        if (response.isTooLong) {
            // Tested before the status, so an oversized answer counts as answered whatever status
            // comes with it.
            logWarning("The answer of {} is refused: {}", what, response.error);
            return handle({.code = Unreadable});
        }
        if (response.status == 0) {
            logWarning("No answer from {}: {}", what, response.error);
            return handle({.code = NoResponse});
        }
        // The body is moved to the worker and the status is copied, since the response is gone
        // when the second function runs.
        runOnWorker(
            exchanges, [parse, body = std::move(response.body)] { return parse(body); },
            [what, handle, status = response.status](const Reply& reply) {
                // Codes below 100 are logged in the words of reasonOf, and higher ones with the
                // server's own message: 2 gives a warning, 205 an information line.
                if (!reply.ok && reply.code < 100) {
                    logWarning("The answer of {} (HTTP {}) is refused: {}", what, status, reasonOf(reply.code));
                } else if (!reply.ok) {
                    logInfo("{} refused the request with code {}: {}", what, reply.code, reply.message);
                }
                handle(reply);
            });
    });
    // This limits the whole transfer, so an answer that starts in time but trickles in is still
    // ended here.
    exchanges.after(timeoutSeconds, [transfer, handle, what, answered, timeoutSeconds] {
        if (std::exchange(*answered, true)) return;
        http::cancel(transfer);
        logWarning("No whole answer from {} within {} s", what, timeoutSeconds);
        handle({.code = TimedOut, .message = kqhelper::language::getDisplayTextForKey("common.error")});
    });
}

Reply parseEnvelope(const std::string& body) {
    const Json envelope = Json::fromText(body);
    if (!envelope.isObject() || !envelope.has("status")) return {.code = Unreadable};

    const Json status = envelope["status"];
    Reply reply{.code = envelope.getInt(0, "code"), .message = envelope.getRawString("", "message"), .data = envelope};
    if (status.isNumber()) {
        // Among numbers only 1 is a success. {"status": 0, "code": 12, "message": "busy"} gives
        // code 12, but without a text as message the code becomes Refused. Neither refusal carries
        // data.
        reply.ok = status.getInt(0) == 1;
        if (reply.ok) return reply;
        return {.code = envelope["message"].isString() ? reply.code : Refused, .message = reply.message};
    }
    if (status.getRawString("") != "success") return reply;
    // The envelope goes along as data, so the caller can still read its other fields.
    if (!envelope.has("data")) return {.code = NoData, .data = envelope};
    reply.ok = true;
    reply.data = envelope["data"];
    return reply;
}

// The same object owns the transfers of exchange.
const Owner& background() {
    return shared<Exchanges>();
}

ReplyHandler reportOutcome(const Owner& owner, Completion done) {
    // The owner's lifetime is taken now, so the owner must exist when the handler is made but may
    // be gone when it is called.
    return [done = bound(owner, std::move(done))](const Reply& reply) { done(reply.ok); };
}

ReplyHandler reportMessage(const Owner& owner, MessageCompletion done) {
    return [done = bound(owner, std::move(done))](const Reply& reply) { done(reply.ok, reply.message); };
}

ReplyHandler reportErrorMessage(const Owner& owner, MessageCompletion done) {
    return
        [done = bound(owner, std::move(done))](const Reply& reply) { done(reply.ok, reply.ok ? "" : reply.message); };
}

const platform::Hosts& hosts() {
    const platform::Config& config = platform::config();
    // The test environment wins when both switches are on.
    if (DebugSwitches::isTestEnvironment()) return config.testHosts;
    return DebugSwitches::isDevEnvironment() ? config.developmentHosts : config.hosts;
}

Params::value_type deviceProof() {
    return {"device_secret", platform::device().secret()};
}

std::string resolveUrl(const std::string& url) {
    return resolveUrl(url, hosts().files);
}

// `files` must not end in a slash: "/a.zip" is appended to it as it stands, and the comparison
// below adds a slash itself.
std::string resolveUrl(const std::string& url, const std::string& files) {
    // "//host/path" names a host, as a full address does, and is no path on the files host.
    if (url.starts_with('/') && !url.starts_with("//")) return files + url;
    // Without the slash, a longer host name that merely begins like the files host would match
    // too.
    if (url.starts_with(files + '/')) return url;
    // An empty address is taken as nothing to download and gives "" without a warning.
    if (!url.empty()) logWarning("refused to download \"{}\": downloads come only from the files host {}", url, files);
    return {};
}

}  // namespace services
