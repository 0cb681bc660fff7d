#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Object.h"

/// The HTTP client. Plain HTTP reaches only this machine; anything else must be HTTPS with a good certificate.
/// Every callback runs on the UI thread, never inline, and is dropped when its owner is gone.
namespace engine::http {

struct Request {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// Real seconds without a byte after which the transfer fails; 0 for never.
    int timeoutSeconds = 90;
    /// When above 0, a transfer that gains fewer bytes than this a second, counted over each span of `timeoutSeconds`
    /// from its start, fails as too slow to be waited for.
    std::int64_t leastBytesPerSecond = 0;
    /// Real seconds in which the first byte must come, or the transfer fails as if no server were there, so that one
    /// that takes connections and never answers is not waited for as for a slow answer; 0 for never.
    int firstByteSeconds = 10;
    /// Real seconds from the start in which the whole answer must have come, however steadily it trickles in, or the
    /// transfer fails; 0 for never, for a stream that stays open.
    int replySeconds = 60;
    /// A longer answer fails, at its headers where they state its length.
    std::int64_t maxBytes = 256 << 20;
};

struct Response {
    /// 0 when no whole answer came; `error` then says why, as it does for a redirect that was not followed.
    int status = 0;
    std::string body;
    std::string error;
    /// The answer was longer than the request allowed.
    bool isTooLong = false;
    /// It did not come in time: the server sent nothing, too little, or not all within the whole answer's deadline.
    bool isOverdue = false;

    bool isSuccess() const { return status >= 200 && status < 300; }
};

using TransferId = int;
using Completion = std::function<void(Response)>;
/// `expected` is 0 while the length is unknown.
using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;

TransferId send(const Owner& owner, Request request, Completion done);
/// Saves the body of a successful answer. The file takes its name only when it is whole.
TransferId download(const Owner& owner, Request request, std::string path, Progress progress, Completion done);
/// Hands on the body of a successful answer as it comes, for as long as the server keeps sending.
TransferId stream(const Owner& owner, Request request, std::function<void(std::string_view)> received, Completion done);
/// Ends a transfer without calling back.
void cancel(TransferId id);

/// How long each second of the requests' deadlines lasts: tests shorten it, so that deadlines pass in moments.
void setSecondLength(std::chrono::milliseconds length);

}  // namespace engine::http
