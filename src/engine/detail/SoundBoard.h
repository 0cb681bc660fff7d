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
    /// Whether a sound plays, or the device still holds the card: each step counts for them. A loop at no volume, such
    /// as music turned down to nothing, is not heard, and changes nothing until it is turned up.
    bool isHeard() const {
        return device->isHeld() || std::ranges::any_of(sounds, [](const auto& entry) { return isHeard(entry.second); });
    }
    static bool isHeard(const Sound& sound) { return !sound.paused && !(sound.loop && sound.volume <= 0); }
    /// How many steps can be taken before the step in which the first sound that plays to its end ends.
    int stepsBeforeEnd() const;

    std::unique_ptr<SoundDevice> device;
    std::map<audio::SoundId, Sound> sounds;
    audio::SoundId lastId = 0;
};

}  // namespace engine
