#pragma once

#include <chrono>

#include "engine/Http.h"

/// A second for a test whose server must answer while another of its handlers still waits. The thread sanitizer stops
/// the second handler's thread at the first race that it matches against its suppressions (one between two workers of
/// the HTTP library's server) while it reads the program's debug information: a few hundred milliseconds, longer than
/// deadlines of seconds of 25 ms allow.
#if defined(__SANITIZE_THREAD__)
inline constexpr std::chrono::milliseconds secondWhileAHandlerWaits{150};
#else
inline constexpr std::chrono::milliseconds secondWhileAHandlerWaits{25};
#endif

/// Makes each second of the requests' deadlines so long, for as long as it lives, so that a test meets the deadlines
/// of minutes in moments.
class ShortSeconds {
public:
    explicit ShortSeconds(std::chrono::milliseconds length = std::chrono::milliseconds(25)) {
        engine::http::setSecondLength(length);
    }
    ShortSeconds(const ShortSeconds&) = delete;
    ShortSeconds& operator=(const ShortSeconds&) = delete;
    ~ShortSeconds() { engine::http::setSecondLength(std::chrono::seconds(1)); }
};
