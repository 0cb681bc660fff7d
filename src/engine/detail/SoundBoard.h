#pragma once

#include <algorithm>
#include <map>
#include <memory>

#include "engine/Audio.h"
#include "engine/backend/SoundDevice.h"
#include "engine/detail/Service.h"

namespace engine {

/// Keeps the time of every sound on the logic clock, and tells the device what to make heard.
class SoundBoard : public Service<SoundBoard> {
public:
    struct Sound {
        double duration = 0;
        double time = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool pausedWithAll = false;
        Callback onEnd;
    };

    explicit SoundBoard(std::unique_ptr<SoundDevice> device) : device(std::move(device)) {}

    void step();
    /// Whether a sound plays, or the device still holds the card: each step counts for them.
    bool isHeard() const {
        return device->isHeld() || std::ranges::any_of(sounds, [](const auto& entry) { return !entry.second.paused; });
    }

    std::unique_ptr<SoundDevice> device;
    std::map<audio::SoundId, Sound> sounds;
    audio::SoundId lastId = 0;
};

}  // namespace engine
