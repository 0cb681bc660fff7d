#include "engine/backend/Network.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Shortage.h"
#include "engine/detail/DiskFaults.h"

namespace engine {
namespace {

constexpr long mostRedirects = 5;
constexpr long connectSeconds = 15;

std::atomic<std::int64_t> millisecondsInASecond = 1000;

/// So many of the requests' seconds.
std::chrono::milliseconds seconds(std::int64_t count) {
    return std::chrono::milliseconds(count * millisecondsInASecond);
}

bool isLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) {
        return false;
    }
    const std::string host = text;
    curl_free(text);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr) >> 24 == 127;
    return host == "localhost" || host == "[::1]";
}

}  // namespace

/// One transfer in progress. It reports its end when it is destroyed.
class Network::Transfer {
public:
    Transfer(CURLM* multi, Order order) : _multi(multi), _order(std::move(order)), _draft(_order.path + ".part") {
        configure();
        curl_multi_add_handle(_multi, _easy);
    }

    ~Transfer() {
        curl_multi_remove_handle(_multi, _easy);
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
        if (_file) std::fclose(_file);
        if (!_order.path.empty()) std::remove(_draft.c_str());
        _order.onDone(std::move(_response));
    }

    bool is(const CURL* easy) const { return easy == _easy; }

    /// When the transfer's own deadlines are next to be looked at, if it has any.
    std::optional<Clock::time_point> dueAt() const {
        std::optional<Clock::time_point> due;
        if (const auto silence = silenceEnds()) due = silence;
        if (const auto span = spanEnds()) due = due ? std::min(*due, *span) : *span;
        return due;
    }

    /// Fails the transfer when, by now, its first byte is overdue or the span that ends has gained too little; a span
    /// that gained enough begins the next.
    bool failIfOverdue(Clock::time_point now) {
        const http::Request& request = _order.request;
        if (const auto silence = silenceEnds(); silence && *silence <= now) {
            fail("the server sent nothing");
        } else if (const auto span = spanEnds(); span && *span <= now) {
            if (_gained - _spanStartBytes >= request.leastBytesPerSecond * request.timeoutSeconds) {
                _spanStart = now;
                _spanStartBytes = _gained;
                return false;
            }
            fail(fmt::format("it came at less than {} bytes a second for {} s", request.leastBytesPerSecond,
                             request.timeoutSeconds));
        } else {
            return false;
        }
        _response.isOverdue = true;
        return true;
    }

    void finish(CURLcode code) {
        if (_writeError == 0 && code == CURLE_OK && !_order.path.empty() && isSuccess() && !keepFile()) {
            _writeError = errno != 0 ? errno : EIO;
        }
        if (_writeError != 0) {
            reportWriteFailure();
            fail("the file cannot be written");
        } else if (_isTooLong || code == CURLE_FILESIZE_EXCEEDED) {
            fail(fmt::format("the answer is longer than the {} bytes allowed", _order.request.maxBytes));
            _response.isTooLong = true;
        } else if (code != CURLE_OK && status() / 100 == 3) {
            // A redirect not taken, or one too many, is what the server answered: not a server that is not there.
            fail(code == CURLE_TOO_MANY_REDIRECTS ? fmt::format("it redirects more than {} times", mostRedirects)
                                                  : "a redirect is followed only to HTTPS");
            _response.status = status();
            noteRefusedRedirect(_response.error);
        } else if (code != CURLE_OK) {
            const bool refused = code == CURLE_UNSUPPORTED_PROTOCOL;
            fail(refused ? "only HTTPS is allowed to another machine" : curl_easy_strerror(code));
            _response.isOverdue = code == CURLE_OPERATION_TIMEDOUT;
        } else {
            _response.status = status();
            _response.error.clear();
            // A whole file has found room, so an older shortage no longer stands.
            if (!_order.path.empty() && isSuccess()) files::takeShortage();
            // Only a plain GET follows one.
            if (_response.status / 100 == 3) noteRefusedRedirect("a request of this kind follows none");
        }
    }

private:
    /// When the first byte is due, if it has not come yet. A body that is still being sent puts it off.
    std::optional<Clock::time_point> silenceEnds() const {
        if (_isHeard || _order.request.firstByteSeconds <= 0) return std::nullopt;
        return _lastSent + seconds(_order.request.firstByteSeconds);
    }

    /// When the span in which the transfer must gain its least bytes ends, if it must.
    std::optional<Clock::time_point> spanEnds() const {
        const http::Request& request = _order.request;
        if (request.leastBytesPerSecond <= 0 || request.timeoutSeconds <= 0) return std::nullopt;
        return _spanStart + seconds(request.timeoutSeconds);
    }

    template <class T>
    void set(CURLoption option, T value) {
        curl_easy_setopt(_easy, option, value);
    }

    void configure() {
        const http::Request& request = _order.request;
        const bool local = isLoopback(request.url);
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, local ? "http,https" : "https");
        if (local) set(CURLOPT_PROXY, "");
        // Headers of our own carry tokens, and a redirect would hand them to whoever it names.
        set(CURLOPT_FOLLOWLOCATION, long{request.method == "GET" && request.headers.empty()});
        set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        set(CURLOPT_MAXREDIRS, mostRedirects);
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT_MS, long(seconds(connectSeconds).count()));
        // The library counts this one in whole seconds.
        const auto silence = std::chrono::ceil<std::chrono::seconds>(seconds(request.timeoutSeconds));
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, long(silence.count()));
        set(CURLOPT_TIMEOUT_MS, long(seconds(request.replySeconds).count()));
        set(CURLOPT_MAXFILESIZE_LARGE, curl_off_t{request.maxBytes});

        if (request.method != "GET") {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            set(CURLOPT_POSTFIELDS, request.body.data());
            set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        _headers = curl_slist_append(_headers, "Expect:");
        for (const auto& [name, value] : request.headers) {
            std::string line = name + ": " + value;
            std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
            _headers = curl_slist_append(_headers, line.c_str());
        }
        set(CURLOPT_HTTPHEADER, _headers);

        set(CURLOPT_NOPROGRESS, 0L);
        set(CURLOPT_XFERINFODATA, this);
        set(
            CURLOPT_XFERINFOFUNCTION, +[](void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
                static_cast<Transfer*>(self)->noteSent(sent);
                return 0;
            });
        set(CURLOPT_HEADERDATA, this);
        set(
            CURLOPT_HEADERFUNCTION, +[](char*, std::size_t, std::size_t count, void* self) {
                static_cast<Transfer*>(self)->_isHeard = true;
                return count;
            });
        set(CURLOPT_WRITEDATA, this);
        set(
            CURLOPT_WRITEFUNCTION, +[](char* bytes, std::size_t, std::size_t count, void* self) {
                return static_cast<Transfer*>(self)->receive({bytes, count}) ? count : 0;
            });
    }

    int status() const {
        long code = 0;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    bool isSuccess() const { return http::Response{status()}.isSuccess(); }

    void noteSent(curl_off_t sent) {
        if (sent == _sent) return;
        _sent = sent;
        _lastSent = Clock::now();
    }

    bool receive(std::string_view bytes) {
        _isHeard = true;
        _gained += static_cast<std::int64_t>(bytes.size());
        if (_order.onData && isSuccess()) {
            _order.onData(bytes);
            return true;
        }
        _received += static_cast<std::int64_t>(bytes.size());
        if (_received > _order.request.maxBytes) {
            _isTooLong = true;
            return false;
        }
        if (_order.path.empty() || !isSuccess()) {
            _response.body += bytes;
            return true;
        }
        if (!openFile() || !files::mayTake(files::DiskStep::Write) ||
            std::fwrite(bytes.data(), 1, bytes.size(), _file) != bytes.size()) {
            _writeError = errno != 0 ? errno : EIO;
            return false;
        }
        if (_order.onProgress) _order.onProgress(_received, expectedBytes());
        return true;
    }

    std::int64_t expectedBytes() const {
        curl_off_t expected = 0;
        curl_easy_getinfo(_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        return std::max<std::int64_t>(expected, 0);
    }

    // The draft goes when the transfer does, so nothing half written is left.
    void reportWriteFailure() const {
        logWarning("cannot write \"{}\": {}", _draft, std::strerror(_writeError));
        if (files::isShortage(_writeError)) {
            files::reportShortage({.path = _order.path, .neededBytes = std::max(expectedBytes(), _received)});
        }
    }

    bool openFile() {
        if (_file) return true;
        // Only the owner may read a download, as any other file of the data folder. One that a crash left behind
        // may have wider permissions.
        ::unlink(_draft.c_str());
        const int descriptor = ::open(_draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor >= 0 && !(_file = fdopen(descriptor, "wb"))) ::close(descriptor);
        return _file != nullptr;
    }

    bool keepFile() {
        errno = 0;
        return openFile() && std::fflush(_file) == 0 && files::mayTake(files::DiskStep::Sync) &&
               fdatasync(fileno(_file)) == 0 && files::rename(_draft, _order.path);
    }

    void fail(std::string reason) { _response = {.error = std::move(reason)}; }

    /// Says where a redirect that was not taken led, and why it was not taken.
    void noteRefusedRedirect(std::string_view why) const {
        const char* target = nullptr;
        long redirects = 0;
        curl_easy_getinfo(_easy, CURLINFO_REDIRECT_COUNT, &redirects);
        // Once one has been followed, the address where the transfer stopped is the refused one.
        const CURLINFO where = redirects > 0 ? CURLINFO_EFFECTIVE_URL : CURLINFO_REDIRECT_URL;
        if (curl_easy_getinfo(_easy, where, &target) != CURLE_OK || !target) return;
        // A query may hold the device's ids, which the log does not.
        const auto bare = [](std::string_view url) { return url.substr(0, url.find('?')); };
        logWarning("refused the redirect of \"{}\" to \"{}\": {}", bare(_order.request.url), bare(target), why);
    }

    CURLM* _multi;
    CURL* _easy = curl_easy_init();
    curl_slist* _headers = nullptr;
    Order _order;
    std::string _draft;
    std::FILE* _file = nullptr;
    std::int64_t _received = 0;
    Clock::time_point _lastSent = Clock::now();
    curl_off_t _sent = 0;
    /// Every byte of the answer so far, and so many at the start of the present span.
    std::int64_t _gained = 0;
    std::int64_t _spanStartBytes = 0;
    Clock::time_point _spanStart = Clock::now();
    bool _isHeard = false;
    bool _isTooLong = false;
    /// The errno of a write of the file that failed.
    int _writeError = 0;
    http::Response _response{.error = "cancelled"};
};

Network::Network() {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    _thread = std::thread([this] { loop(); });
}

Network::~Network() {
    std::unique_lock lock(_mutex);
    _stopping = true;
    lock.unlock();
    curl_multi_wakeup(_multi);
    _thread.join();
    _transfers.clear();
    curl_multi_cleanup(_multi);
}

void Network::start(http::TransferId id, Order order) {
    const std::scoped_lock lock(_mutex);
    _orders.emplace_back(id, std::move(order));
    curl_multi_wakeup(_multi);
}

void Network::cancel(http::TransferId id) {
    const std::scoped_lock lock(_mutex);
    _cancelled.push_back(id);
    curl_multi_wakeup(_multi);
}

void Network::loop() {
    constexpr Clock::duration longestSleep = std::chrono::seconds(60);
    while (takeOrders()) {
        int running = 0;
        curl_multi_perform(_multi, &running);
        finishTransfers();
        const Clock::time_point wake = endOverdueTransfers(Clock::now() + longestSleep);
        const auto sleep = std::chrono::ceil<std::chrono::milliseconds>(wake - Clock::now());
        curl_multi_poll(_multi, nullptr, 0, static_cast<int>(std::max<std::int64_t>(sleep.count(), 0)), nullptr);
    }
}

Network::Clock::time_point Network::endOverdueTransfers(Clock::time_point wake) {
    const Clock::time_point now = Clock::now();
    for (auto entry = _transfers.begin(); entry != _transfers.end();) {
        if (entry->second->failIfOverdue(now)) {
            entry = _transfers.erase(entry);
            continue;
        }
        if (const std::optional<Clock::time_point> due = entry->second->dueAt()) wake = std::min(wake, *due);
        ++entry;
    }
    return wake;
}

bool Network::takeOrders() {
    std::unique_lock lock(_mutex);
    auto orders = std::exchange(_orders, {});
    const auto cancelled = std::exchange(_cancelled, {});
    const bool stopping = _stopping;
    lock.unlock();

    for (auto& [id, order] : orders) _transfers[id] = std::make_unique<Transfer>(_multi, std::move(order));
    for (const http::TransferId id : cancelled) _transfers.erase(id);
    return !stopping;
}

void Network::finishTransfers() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(_multi, &left)) {
        const auto found =
            std::ranges::find_if(_transfers, [&](const auto& entry) { return entry.second->is(message->easy_handle); });
        if (message->msg != CURLMSG_DONE || found == _transfers.end()) continue;
        found->second->finish(message->data.result);
        _transfers.erase(found);
    }
}

namespace http {

void setSecondLength(std::chrono::milliseconds length) {
    millisecondsInASecond = length.count();
}

}  // namespace http
}  // namespace engine
