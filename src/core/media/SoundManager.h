#pragma once

#include "core/BaseSingleton.h"
#include "engine/Audio.h"

/// The interface's sounds, by name. A callback runs when its sound ends, or on the next step if it cannot be played.
class SoundManager : public BaseSingleton<SoundManager> {
public:
    void playTapDigitsEffect();
};
