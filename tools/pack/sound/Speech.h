#pragma once

#include "tools/pack/sound/Clip.h"

namespace pack {

/// A spoken line.
struct Speech {
    /// "Words", or an object with "say" or "phones".
    explicit Speech(const Json& source);

    /// Trimmed, and at the loudness of all voices. Any thread may call it.
    Clip speak() const;
    /// The same at the speech program's own sample rate.
    Product mp3() const;
    /// What the speech program gave, as it gave it: what a listener compares the shipped voice with.
    Product wav() const;

    std::string words;
    std::string phones;
    bool vietnamese = false;
    double pitch = 1;
    double speed = 1;
    Origin origin;

private:
    /// All that decides what is said.
    std::string recipe() const;
};

}  // namespace pack
