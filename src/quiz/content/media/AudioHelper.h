#pragma once

#include <functional>
#include <string>

#include "engine/Object.h"

namespace libs {
class SequenceAudio;
}

namespace math {

/// Which stored volume a sound plays at.
enum class SoundType { EFFECT = 0, VOICE = 1, MUSIC = 2 };

/// The app's sound player. It keeps the volumes in the settings, and owns five channels that each hold one sound:
/// home music, lesson music, game music, the last effect and the mascot's voice.
class AudioHelper {
public:
    static constexpr int noSound = -1;

    static AudioHelper* getInstance();
    AudioHelper();

    /// Exactly 1 starts the home music; any other volume stops it.
    void setMusicVol(float volume);
    /// The volume of voices.
    void setSoundVol(float volume);
    void setEffectVol(float volume);
    float getMusicVol() const { return _musicVolume; }
    float getSoundVol() const { return _voiceVolume; }
    float getEffectVol() const { return _effectVolume; }

    /// A sound outside the channels, which the caller handles by the id.
    int play(const std::string& path, bool loop = false, SoundType type = SoundType::VOICE);
    void pause(int id);
    void resume(int id);
    float getDuration(int id) const;
    /// Reads the file through, so that it is at hand when it is played.
    void preload(const std::string& path);

    void playMusicHome();
    void stopMusicHome();
    /// Kept and stored, but no sound plays at it: the home music plays at the music volume.
    void setMusicHomeVol(float volume);
    float getMusicHomeVol() const { return _homeMusicVolume; }
    void pauseMusicHome() { pause(_homeMusic); }
    void resumeMusicHome() { resume(_homeMusic); }

    /// The lesson's music.
    void playMusic();
    void stopMusic();
    void pauseMusic() { pause(_lessonMusic); }
    void resumeMusic() { resume(_lessonMusic); }

    /// Takes the place of the lesson's music, which stopMusicGame brings back.
    void playMusicGame(const std::string& path);
    void stopMusicGame();

    /// Stops the effect before it.
    void playEffect(const std::string& path);
    void stopEffect();
    void pauseEffect() { pause(_effect); }
    void resumeEffect() { resume(_effect); }

    /// A line of the mascot. It cuts off the line before it, whose end is then never reported.
    int playDodEroza(const std::string& path);
    int playDodEroza(const std::string& path, const engine::Owner& owner,
                     std::function<void(const std::string&)> onEnd);
    void pauseDodEroza();
    void resumeDodEroza();
    /// The sound of the mascot's line that plays; noSound before any.
    int getDodErozaID() const;
    void stopDodEroza();

private:
    float volumeOf(SoundType type) const;
    void stopChannel(int& channel);
    int startMascot(libs::SequenceAudio* line);

    int _lessonMusic = noSound;
    int _homeMusic = noSound;
    int _gameMusic = noSound;
    int _effect = noSound;
    engine::Ref<libs::SequenceAudio> _mascot;
    float _musicVolume;
    float _homeMusicVolume;
    float _voiceVolume;
    float _effectVolume;
};

}  // namespace math
