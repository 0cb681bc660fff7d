#pragma once

#include "core/BaseSingleton.h"
#include "engine/Audio.h"

/// The interface's sounds, by name. A callback runs when its sound ends, or on the next step if it cannot be played.
class SoundManager : public BaseSingleton<SoundManager> {
public:
    bool isSoundEffectEnable() const { return true; }
    bool isMusicEffectEnable() const { return true; }

    void playClickedEffect();
    void playClickedEffect(const engine::Owner& owner, engine::Callback done);
    void playTapDigitsEffect();

    // Music and effects are not told apart: of each pair, one acts on every sound.
    void pauseAllBackgroundMusics() {}
    void pauseAllSoundEffects() { engine::audio::pauseAll(); }
    void resumeAllBackgroundMusics() { engine::audio::resumeAll(); }
    void resumeAllSoundEffects() {}
    void stopAllBackgroundMusics() { engine::audio::stopAll(); }
    void stopAllSoundEffects() { engine::audio::stopAll(); }
};
