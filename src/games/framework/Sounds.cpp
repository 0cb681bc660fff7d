/*
 * Short sounds and sequences go straight to the shared players, while a looped sound starts and
 * stops as its node enters and leaves the stage.
 */
#include "games/framework/Sounds.h"

#include "core/media/SequenceAudio.h"
#include "quiz/content/media/AudioHelper.h"

using namespace engine;
using math::AudioHelper;

namespace commongames {

audio::SoundId playSound(const std::string& file) {
    return AudioHelper::getInstance()->play(file);
}

void playEffect(const std::string& file) {
    AudioHelper::getInstance()->playEffect(file);
}

void stopEffect() {
    AudioHelper::getInstance()->stopEffect();
}

void speak(std::vector<std::string> files, const Owner& owner, Callback done) {
    libs::SequenceAudio::speak(std::move(files), owner, std::move(done));
}

void LoopedSound::setLevel(float level) {
    // Kept so that onEnter can give the level to the new sound that each entry starts.
    _level = level;
    audio::setVolume(_sound, level * AudioHelper::getInstance()->getSoundVol());
}

void LoopedSound::onEnter() {
    _sound = AudioHelper::getInstance()->play(_file, true);
    setLevel(_level);
}

void LoopedSound::onExit() {
    audio::stop(_sound);
}

}  // namespace commongames
