/*
 * Plays sounds through the engine's audio calls, at volumes that are read from the settings when
 * the player is made and written back at each change. Starting a channel first stops what it held
 * and then keeps the new id, which later calls to pause or stop it use. Lesson and game music take
 * turns, while the mascot's line is held as an object, and its id is asked for when needed.
 */
#include "quiz/content/media/AudioHelper.h"

#include <fmt/format.h>

#include "core/TWDefault.h"
#include "core/media/SequenceAudio.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Shared.h"

namespace math {

using namespace engine;

namespace {

constexpr std::string_view musicKey = "key.user.music.volume";
constexpr std::string_view homeMusicKey = "key.user.music.home.volume";
constexpr std::string_view voiceKey = "key.user.voice.volume";
constexpr std::string_view effectKey = "key.user.fx.volume";

/// Music stays in the background of voices. A game's own music is part of its play, and is louder.
constexpr float musicLevel = 0.2f;
constexpr float gameMusicLevel = 0.5f;

// Home music draws from track 1 on and lesson music from track 3 on, so both can land on the same
// file.
constexpr int firstLessonTrack = 3;
constexpr int lastTrack = 4;

float storedVolume(std::string_view key) {
    return TWDefault::getInstance()->getFloatForKey(key, 1);
}

float store(std::string_view key, float volume) {
    TWDefault::getInstance()->setFloatForKey(key, volume);
    return volume;
}

std::string anyTrackFrom(int first) {
    return fmt::format("bgmusic/bg_{}.mp3", randomInt(first, lastTrack));
}

}  // namespace

AudioHelper* AudioHelper::getInstance() {
    return &shared<AudioHelper>();
}

AudioHelper::AudioHelper()
    : _musicVolume(storedVolume(musicKey)),
      _homeMusicVolume(storedVolume(homeMusicKey)),
      _voiceVolume(storedVolume(voiceKey)),
      _effectVolume(storedVolume(effectKey)) {}

void AudioHelper::setMusicHomeVol(float volume) {
    _homeMusicVolume = store(homeMusicKey, volume);
}

void AudioHelper::setMusicVol(float volume) {
    // The new volume must be in place first, since volumeOf reads it here and again when the home
    // music starts.
    _musicVolume = store(musicKey, volume);
    audio::seek(_lessonMusic, 0);
    audio::setVolume(_lessonMusic, volumeOf(SoundType::MUSIC));
    // Setting 1 a second time starts the home music over with a newly drawn track.
    if (volume == 1) {
        playMusicHome();
    } else {
        stopMusicHome();
    }
}

void AudioHelper::setSoundVol(float volume) {
    _voiceVolume = store(voiceKey, volume);
}

void AudioHelper::setEffectVol(float volume) {
    _effectVolume = store(effectKey, volume);
}

int AudioHelper::play(const std::string& path, bool loop, SoundType type) {
    return audio::play(path, loop, volumeOf(type));
}

void AudioHelper::pause(int id) {
    audio::pause(id);
}

void AudioHelper::resume(int id) {
    audio::resume(id);
}

float AudioHelper::getDuration(int id) const {
    return audio::getDuration(id);
}

void AudioHelper::playMusicHome() {
    stopMusicHome();
    _homeMusic = play(anyTrackFrom(1), true, SoundType::MUSIC);
}

void AudioHelper::stopMusicHome() {
    stopChannel(_homeMusic);
}

void AudioHelper::playMusic() {
    stopMusic();
    _lessonMusic = play(anyTrackFrom(firstLessonTrack), true, SoundType::MUSIC);
}

void AudioHelper::stopMusic() {
    stopChannel(_lessonMusic);
}

void AudioHelper::preload(const std::string& path) {
    audio::preload(path);
}

// Calls the engine directly, because volumeOf would give the lower background level: at a music
// volume of 0.5 a game plays at 0.25, other music at 0.1.
void AudioHelper::playMusicGame(const std::string& path) {
    stopMusic();
    stopChannel(_gameMusic);
    // A parent who switched the music off meant all of it: a game's music follows the switch like every other track.
    _gameMusic = audio::play(path, true, gameMusicLevel * _musicVolume);
}

// The lesson's music does not go on where it was cut off: a track is drawn anew and starts, even
// if none played before the game.
void AudioHelper::stopMusicGame() {
    playMusic();
    stopChannel(_gameMusic);
}

void AudioHelper::playEffect(const std::string& path) {
    stopEffect();
    _effect = play(path, false, SoundType::EFFECT);
}

void AudioHelper::stopEffect() {
    stopChannel(_effect);
}

int AudioHelper::playDodEroza(const std::string& path) {
    return startMascot(libs::SequenceAudio::create({path}));
}

int AudioHelper::playDodEroza(const std::string& path, const Owner& owner,
                              std::function<void(const std::string&)> onEnd) {
    return startMascot(libs::SequenceAudio::create({path}, "Vaz sound", owner, std::move(onEnd)));
}

void AudioHelper::pauseDodEroza() {
    if (_mascot) _mascot->pause();
}

void AudioHelper::resumeDodEroza() {
    if (_mascot) _mascot->resume();
}

int AudioHelper::getDodErozaID() const {
    return _mascot ? _mascot->getCurrentAudioId() : noSound;
}

void AudioHelper::stopDodEroza() {
    if (_mascot) _mascot->stop();
}

float AudioHelper::volumeOf(SoundType type) const {
    switch (type) {
        case SoundType::EFFECT: return _effectVolume;
        case SoundType::MUSIC: return musicLevel * _musicVolume;
        default: return _voiceVolume;
    }
}

void AudioHelper::stopChannel(int& channel) {
    // The channel is emptied as it is stopped, so that a later pause, resume or stop does not
    // reach for the old id.
    audio::stop(std::exchange(channel, noSound));
}

int AudioHelper::startMascot(libs::SequenceAudio* line) {
    // The old line has to be stopped before _mascot is replaced, as nothing else here refers to
    // it. The id is read only after play().
    stopDodEroza();
    _mascot = line;
    line->play();
    return line->getCurrentAudioId();
}

}  // namespace math
