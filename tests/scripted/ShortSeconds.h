#pragma once

#include <chrono>

#include "engine/Http.h"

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
