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

    /// The player. After a reset was asked for, it starts afresh: it knows none of the sounds that it played, nor its
    /// music, and stops none of them, as its first making stops nothing that plays, a lesson's voice among them.
    static JxAudioEngine* getInstance();
    /// Asks for a new player at the next getInstance().
    static void resetAudioEngine() { _resetAsked = true; }
    /// Forgets the sounds that it played and its music at once, without stopping them.
    static void resetAudioSecsson();

    SoundId playEffect(std::string_view path, bool loop = false, float gain = 1);
    /// The engine keeps no sounds in memory: this reads the file once, silently when it is missing.
    void preloadEffect(std::string_view path);
    void stopEffect(SoundId id) { engine::audio::stop(id); }
    void pauseEffects(SoundId id) { engine::audio::pause(id); }
    void resumEffects(SoundId id) { engine::audio::resume(id); }
    /// Every sound, this player's or not.
    void stopAllEffects() { engine::audio::stopAll(); }
    /// In whole seconds; 0 for a sound that is not playing.
    unsigned getDuration(SoundId id) const;

    /// One music at a time, looped: a new one stops the one before.
    void playBackgroundMusic(std::string_view path, float volume = 1);
    void pauseBackgroundMusic() { engine::audio::pause(_music); }
    void resumeBackgroundMusic() { engine::audio::resume(_music); }
    void stopBackgroundMusic() { engine::audio::stop(_music); }

    /// Every sound, this player's or not.
    void pauseAllAudio() { engine::audio::pauseAll(); }
    void resumAllAudio() { engine::audio::resumeAll(); }
    void stopAllAudio();

    SoundId play(std::string_view path, bool loop, float volume, const engine::Owner& owner, engine::Callback done);
    /// A named sound plays only once at a time: while it plays this gives its id, and drops the callback.
    SoundId playSound(std::string_view path, bool loop, const engine::Owner& owner, engine::Callback done,
                      float volume = 1);
    /// Plays named sounds one after another, passing over those that are playing already or cannot start.
    void playChain(std::vector<std::string> paths, const engine::Owner& owner, engine::Callback done, float volume = 1,
                   int index = 0);
    /// A named sound, until it plays again.
    void stopSound(std::string_view path);
    void stopAllSound();

    /// The interface's click.
    SoundId playClickedEffect(const engine::Owner& owner, engine::Callback done = {});

private:
    SoundId playingId(std::string_view path) const;

    static inline bool _resetAsked = false;

    std::map<std::string, SoundId, std::less<>> _sounds;
    SoundId _music = engine::audio::noSound;
};

constexpr std::string_view clickedEffect = "sounds/clicked_effect.mp3";
