/*
 * Sends queued writes one at a time, then the waiting reads, and keeps one event stream open.
 * Writes enter the outbox first; sendNext takes the oldest of the signed-in user, and
 * onWriteAnswered removes it and calls sendNext again until none is left, when the reads go out. A
 * failed write stays queued, fails the waiting reads and is retried after a growing pause. The
 * stream runs beside this queue, but its news is dropped while the outbox holds a write for the
 * same path.
 */
#include "data/cloud/TreeClient.h"

#include "core/PlatformConfig.h"
#include "data/Connector.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Tasks.h"
#include "platform/Platform.h"

using namespace engine;

namespace kq::cloud {
namespace {

/// The wait after a failure doubles from one second up to this power of two.
constexpr int maxRetryDoublings = 6;
constexpr float reconnectSeconds = 10;
/// Longer than the pause between a stream's keep-alive comments.
constexpr int timeoutSeconds = 30;
/// For the whole answer to a read or a write: one that trickles in must not hold the screens that wait for it.
constexpr int replySeconds = 15;
// 32 shifted by 20 bits is 33,554,432 bytes, or 32 MiB.
constexpr size_t maxAnswerBytes = 32 << 20;

enum Status { BadRequest = 400, Unauthorized = 401, Forbidden = 403, TooLarge = 413 };

int signedInUserId() {
    return db::Connector::getInstance()->getUser().user_id;
}

}  // namespace

TreeClient::TreeClient() {
    try {
        _outbox.emplace(files::writableFolder() + "cloud_outbox.sqlite");
    } catch (const std::runtime_error& error) {
        // Without an outbox the client still reads and listens, but enqueue can store no write.
        logError("{}", error.what());
    }
}

TreeClient::~TreeClient() {
    stopListening();
}

void TreeClient::connect(std::string baseUrl) {
    _baseUrl = std::move(baseUrl);
    // Writes left on disk by an earlier run go out now, without waiting for a new one.
    sendNext();
    // listen may have been called before the address was known; its stream is opened here.
    if (_stream) openStream();
}

http::Request TreeClient::requestFor(int userId, const std::string& path) const {
    // The base address must end in a slash. For user 7 the path "a/b" gives "users/7/a/b.json",
    // and the empty path gives "users/7.json".
    return {.url = fmt::format("{}users/{}{}{}.json", _baseUrl, userId, path.empty() ? "" : "/", path),
            // The token opens the tree only with the device that its session is.
            .headers = {{"Authorization", "Bearer " + db::Connector::getInstance()->getAccessToken()},
                        {"Device-Id", PlatformConfig::getInstance()->getDeviceId()},
                        {"Device-Secret", platform::device().secret()}},
            .timeoutSeconds = timeoutSeconds,
            .replySeconds = replySeconds,
            .maxBytes = maxAnswerBytes};
}

void TreeClient::put(int userId, const std::string& path, const Value& value, Callback done) {
    enqueue({.userId = userId, .method = "PUT", .path = path, .body = value.toJson()}, std::move(done));
}

void TreeClient::patch(int userId, const std::string& path, const ValueMap& leaves, Callback done) {
    enqueue({.userId = userId, .method = "PATCH", .path = path, .body = Value(leaves).toJson()}, std::move(done));
}

void TreeClient::enqueue(Write write, Callback done) {
    // Id 0 means that nobody is signed in, so such a write has no tree to go to and is not queued.
    const auto serial = _outbox && write.userId > 0 ? _outbox->push(write) : std::nullopt;
    if (!serial) {
        // The callback runs even when nothing was stored, so that a caller waiting for it is not
        // left hanging.
        if (done) post(_owner, std::move(done));
        return;
    }
    // The waiter must carry the stored serial, as onWriteAnswered compares it to tell which
    // callbacks an answer settles.
    write.serial = *serial;
    if (done) _waiters.push_back({std::move(write), std::move(done)});
    // A pending timer may be a retry pause, which a new write leaves as it is; otherwise a burst
    // of writes would defeat the growing delay.
    if (!_send.pending()) _send.after(0, [this] { sendNext(); });
}

void TreeClient::get(const std::string& path, http::Completion done) {
    _reads.push_back({path, std::move(done)});
    // Somebody is waiting, so a pause between retries is cut short.
    _send.after(0, [this] { sendNext(); });
}

void TreeClient::sendNext() {
    // onWriteAnswered clears the flag and goes on with the queue, so whatever arrives meanwhile is
    // not forgotten. A second request now would send the same front write twice.
    if (_sending) return;
    // Queued writes stay on disk until there is an address, but reads are failed at once rather
    // than kept waiting.
    if (_baseUrl.empty()) return failReads();
    const int userId = signedInUserId();
    const auto write = _outbox ? _outbox->front(userId) : std::nullopt;
    // Reads leave only when this user has no write waiting; writes of other users do not hold them
    // up.
    if (!write) return sendReads(userId);

    http::Request request = requestFor(userId, write->path);
    request.method = write->method;
    request.body = write->body;
    request.headers.emplace_back("Content-Type", "application/json");
    _sending = true;
    http::send(_owner, std::move(request),
               [this, write](const http::Response& response) { onWriteAnswered(*write, response); });
}

void TreeClient::onWriteAnswered(const Write& write, const http::Response& response) {
    _sending = false;
    // Such a write would be refused every time, and hold up all those behind it.
    const bool refused = response.status == BadRequest || response.status == Forbidden || response.status == TooLarge;
    if (refused) logWarning("The server refused a write to \"{}\" with status {}", write.path, response.status);
    if (response.status == 0) logWarning("No whole answer to a write to \"{}\": {}", write.path, response.error);
    // Other failures, 401 among them, leave the write queued. A failed removal is treated the same
    // way, since the write would still be at the front; it is then sent once more.
    if (!(response.isSuccess() || refused) || !_outbox->remove(write.serial)) {
        // The count is raised after its use: the first failure waits 1 second, the second 2, the
        // third 4, and from the seventh on 64.
        const auto pause = static_cast<float>(1 << std::min(_failuresInARow++, maxRetryDoublings));
        _send.after(pause, [this] { sendNext(); });
        return failReads();
    }

    _failuresInARow = 0;
    // A confirmed write also settles the ones it replaced. If 5 and 8 went to the same path and 8
    // is confirmed, both callbacks run; if 5 is confirmed while 8 still waits, only the callback
    // of 5 does.
    std::erase_if(_waiters, [&](const Waiter& waiter) {
        const bool served = waiter.write.userId == write.userId && waiter.write.path == write.path &&
                            waiter.write.serial <= write.serial;
        if (served) post(_owner, waiter.done);
        return served;
    });
    sendNext();
}

void TreeClient::sendReads(int userId) {
    // The list is emptied before anything is sent, so each read is handed over once. Reads do not
    // wait for one another.
    for (Read& read : std::exchange(_reads, {})) {
        http::send(_owner, requestFor(userId, read.path),
                   [userId, path = read.path, done = std::move(read.done)](http::Response response) {
                       if (response.status == 0) {
                           logWarning("No whole answer to a read of \"{}\": {}", path, response.error);
                       }
                       // One user's tree must not reach the next user's data.
                       done(userId == signedInUserId() ? std::move(response)
                                                       : http::Response{.error = "The user has changed"});
                   });
    }
}

void TreeClient::failReads() {
    for (Read& read : std::exchange(_reads, {})) {
        post(_owner, [done = std::move(read.done)] { done({.error = "The server cannot be reached"}); });
    }
}

void TreeClient::listen(int userId, std::string path, Listener listener) {
    // The old transfer has to be cancelled while _stream still holds its id, before the new stream
    // takes its place.
    stopListening();
    _stream = {userId, std::move(path), std::move(listener)};
    openStream();
}

void TreeClient::stopListening() {
    _reconnect.cancel();
    if (_stream && _stream->transfer) http::cancel(*_stream->transfer);
    _stream.reset();
}

void TreeClient::openStream() {
    if (_stream->userId != signedInUserId()) return stopListening();
    // _stream is kept, so that connect can open it later.
    if (_baseUrl.empty()) return;
    if (_stream->transfer) http::cancel(*_stream->transfer);
    // Half a line from the broken connection would otherwise be joined to the first line of the
    // new one.
    _stream->buffer.clear();

    http::Request request = requestFor(_stream->userId, _stream->path);
    request.headers.emplace_back("Accept", "text/event-stream");
    // It stays open; the pause between its keep-alive comments is its deadline.
    request.replySeconds = 0;
    // Both callbacks use _stream unchecked, which relies on stopListening cancelling the transfer
    // before it resets _stream.
    _stream->transfer = http::stream(
        _owner, std::move(request), [this](std::string_view data) { onStreamData(data); },
        [this](const http::Response& response) {
            _stream->transfer.reset();
            // Retrying with refused credentials would not help, so listening ends. After any other
            // end, a normal one included, the stream is reopened in ten seconds.
            if (response.status == Unauthorized || response.status == Forbidden) return stopListening();
            _reconnect.after(reconnectSeconds, [this] { openStream(); });
        });
}

void TreeClient::onStreamData(std::string_view data) {
    constexpr std::string_view dataField = "data: ";
    std::string& buffer = _stream->buffer.append(data);
    std::optional<std::string> latest;
    // A chunk can end in mid-line, so only whole lines are taken and the rest waits in the buffer.
    // Of several data lines in one chunk only the last is kept, as it is the newest.
    for (size_t end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
        if (buffer.starts_with(dataField)) latest = buffer.substr(dataField.size(), end - dataField.size());
        buffer.erase(0, end + 1);
    }
    if (!latest || _stream->userId != signedInUserId()) return;
    // What this device has yet to send is newer than anything that the server can say.
    if (_outbox && _outbox->hasWriteAt(_stream->userId, _stream->path)) return;
    // The copy keeps the function alive if it calls listen or stopListening, which destroy the one
    // in _stream.
    const Listener listener = _stream->listener;
    listener(*latest);
}

}  // namespace kq::cloud
