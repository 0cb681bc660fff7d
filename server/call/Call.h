#pragma once

#include "server/call/Json.h"
#include "server/call/Refusal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace server {

/// Lengths of time, in the seconds of `Call::now`.
inline constexpr std::int64_t kMinute = 60;
inline constexpr std::int64_t kHour = 60 * kMinute;
inline constexpr std::int64_t kDay = 24 * kHour;

/// One request to the content or account API, with no trace of HTTP.
struct Call {
    static constexpr std::size_t kMaxFieldLength = 256;
    /// For the longer texts: an address, a review, a message, a push token.
    static constexpr std::size_t kMaxTextLength = 8 * 1024;

    std::map<std::string, std::string, std::less<>> params;
    std::string token;
    std::string origin;  ///< Scheme, host and port as the app reached them.
    std::int64_t now = 0;

    /// Adds the pairs of a query or a form. Of two with one name the last counts.
    void addForm(std::string_view form);

    /// Empty when missing. Refuses a value that is too long or holds a zero byte.
    const std::string& text(std::string_view name, std::size_t maxLength = kMaxFieldLength) const;

    /// 0 when missing or empty. Refuses anything but a whole number.
    std::int64_t number(std::string_view name) const;

    bool isVietnamese() const;
    const char* localized(const Text& text) const { return isVietnamese() ? text.vi : text.en; }
};

/// What a handler answers with.
struct Reply {
    Reply(Json data = {}, int code = 200) : data(std::move(data)), code(code) {}

    /// A body that goes out as it is, with no envelope.
    static Reply raw(std::string contentType, std::string body);

    Json data;
    int code;
    std::string rawType;
    std::string rawBody;

    /// Runs once the handler's writes are committed and the database is free for others.
    std::function<void()> afterwards;
};

}  // namespace server
