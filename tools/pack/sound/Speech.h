#pragma once

#include "tools/pack/sound/Clip.h"

namespace pack {

/// A spoken line.
struct Speech {
    /// "Words", or an object with "say" or "phones".
    explicit Speech(const Json& source);

    /// Trimmed, and at the loudness of all voices. Any thread may call it.
    Clip speak() const;
    Product mp3() const;

    std::string words;
    std::string phones;
    bool vietnamese = false;
    double pitch = 1;
    double speed = 1;
    Origin origin;
};

}  // namespace pack
