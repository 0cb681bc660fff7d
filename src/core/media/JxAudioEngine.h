#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseSingleton.h"
#include "engine/Audio.h"

/// Plays the sounds of the app's own interface. A callback runs when its sound has played to the end, or when it
/// could not start; it does not run for a sound that was stopped, nor once its owner is gone.
class JxAudioEngine : public BaseSingleton<JxAudioEngine>, private engine::Owner {
public:
    using SoundId = engine::audio::SoundId;

    SoundId playEffect(std::string_view path, bool loop = false, float gain = 1);
    void stopEffect(SoundId id) { engine::audio::stop(id); }

    SoundId play(std::string_view path, bool loop, float volume, const engine::Owner& owner, engine::Callback done);
    /// A named sound plays only once at a time: while it plays this gives its id, and drops the callback.
    SoundId playSound(std::string_view path, bool loop, const engine::Owner& owner, engine::Callback done,
                      float volume = 1);
    /// Plays named sounds one after another, passing over those that are playing already or cannot start.
    void playChain(std::vector<std::string> paths, const engine::Owner& owner, engine::Callback done, float volume = 1,
                   int index = 0);

private:
    SoundId playingId(std::string_view path) const;

    std::map<std::string, SoundId, std::less<>> _sounds;
};
