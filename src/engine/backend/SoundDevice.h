#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Audio.h"

namespace engine {

/// Makes sounds heard. It keeps no time and reports nothing, so this base, which is silent, is the null device.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    virtual void start(audio::SoundId /*id*/, const std::string& /*path*/, bool /*loop*/, float /*volume*/) {}
    virtual void stop(audio::SoundId /*id*/) {}
    virtual void adjust(audio::SoundId /*id*/, bool /*paused*/, bool /*loop*/, float /*volume*/) {}
    virtual void seek(audio::SoundId /*id*/, double /*seconds*/) {}
    /// Holds everything while the window is minimised.
    virtual void suspend(bool /*suspended*/) {}
    /// Called between steps: a device that has made nothing heard for a moment lets the sound card go, and with it
    /// the thread that would mix silence; start() takes it again.
    virtual void settle() {}
    /// Whether the sound card is held.
    virtual bool isHeld() const { return false; }
};

/// The machine's sound card, or the null device when there is none.
std::unique_ptr<SoundDevice> openSoundDevice();

/// The length of an MP3 file in seconds; none when it cannot be decoded.
std::optional<double> measureSound(const std::string& path);

}  // namespace engine
