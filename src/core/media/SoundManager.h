#pragma once

#include "core/BaseSingleton.h"
#include "engine/Audio.h"
#include "engine/Object.h"

/// The interface's sounds, by name. A callback runs when its sound ends, or on the next step if it cannot be played.
class SoundManager : public BaseSingleton<SoundManager> {
public:
    /// No setting switches the interface's sounds off.
    bool isSoundEffectEnable() const { return true; }
    bool isMusicEffectEnable() const { return true; }

    void playClickedEffect(const engine::Owner& owner, engine::Callback done);
    void playClickedEffect();
    void playCloseWindowsEffect(const engine::Owner& owner, engine::Callback done);
    void playTapDigitsEffect();
    void playStartEffect();
    void playAppearEffect();
    void playAppearHiddenMenuEffect();
    void playDisappearEffect();
    void playChooseEffect();
    void playProgressBarEffect();
    void preloadSoundEffectAndMusic();

    // Of every sound of the app. The music is a sound like the others, so pausing it, or resuming the effects, has
    // nothing of its own to do.
    void pauseAllBackgroundMusics() {}
    void pauseAllSoundEffects() { engine::audio::pauseAll(); }
    void resumeAllBackgroundMusics() { engine::audio::resumeAll(); }
    void resumeAllSoundEffects() {}
    void stopAllBackgroundMusics() { engine::audio::stopAll(); }
    void stopAllSoundEffects() { engine::audio::stopAll(); }
};
