#include "core/media/JxAudioEngine.h"

#include <algorithm>
#include <utility>

#include "engine/Files.h"
#include "engine/Tasks.h"

using namespace engine;

namespace {

std::string_view withoutLeadingSlashes(std::string_view path) {
    return path.substr(std::min(path.size(), path.find_first_not_of('/')));
}

bool namesFile(std::string_view path) {
    return !path.empty() && !path.ends_with('/');
}

}  // namespace

JxAudioEngine::SoundId JxAudioEngine::playEffect(std::string_view path, bool loop, float gain) {
    return namesFile(path) ? audio::play(path, loop, gain) : audio::noSound;
}

JxAudioEngine* JxAudioEngine::getInstance() {
    if (std::exchange(_resetAsked, false)) resetAudioSecsson();
    return BaseSingleton::getInstance();
}

void JxAudioEngine::resetAudioSecsson() {
    JxAudioEngine& player = *BaseSingleton::getInstance();
    player._sounds.clear();
    player._music = audio::noSound;
}

void JxAudioEngine::preloadEffect(std::string_view path) {
    if (namesFile(path) && files::exists(path)) audio::lengthOf(path);
}

unsigned JxAudioEngine::getDuration(SoundId id) const {
    return static_cast<unsigned>(std::max(audio::getDuration(id), 0.f));
}

void JxAudioEngine::playBackgroundMusic(std::string_view path, float volume) {
    if (path.empty()) return;
    audio::stop(_music);
    _music = audio::play(path, true, volume);
}

void JxAudioEngine::stopAllAudio() {
    audio::stopAll();
    _sounds.clear();
}

JxAudioEngine::SoundId JxAudioEngine::play(std::string_view path, bool loop, float volume, const Owner& owner,
                                           Callback done) {
    const SoundId id = playEffect(path, loop, volume);
    if (!done) return id;
    if (id == audio::noSound) {
        post(owner, std::move(done));
    } else {
        audio::onEnd(id, owner, std::move(done));
    }
    return id;
}

JxAudioEngine::SoundId JxAudioEngine::playingId(std::string_view path) const {
    const auto found = _sounds.find(withoutLeadingSlashes(path));
    const bool plays = found != _sounds.end() && audio::getState(found->second) != audio::State::Stopped;
    return plays ? found->second : audio::noSound;
}

JxAudioEngine::SoundId JxAudioEngine::playSound(std::string_view path, bool loop, const Owner& owner, Callback done,
                                                float volume) {
    if (const SoundId playing = playingId(path); playing != audio::noSound) return playing;
    const SoundId id = playEffect(withoutLeadingSlashes(path), loop, volume);
    if (id == audio::noSound) {
        if (done) done();
        return id;
    }
    _sounds[std::string(withoutLeadingSlashes(path))] = id;
    if (done) audio::onEnd(id, owner, std::move(done));
    return id;
}

void JxAudioEngine::playChain(std::vector<std::string> paths, const Owner& owner, Callback done, float volume,
                              int index) {
    if (index < 0 || index >= std::ssize(paths)) {
        if (done) done();
        return;
    }
    const auto playRest = [=, this, &owner] { playChain(paths, owner, done, volume, index + 1); };
    if (playingId(paths[index]) != audio::noSound) return playRest();
    playSound(paths[index], false, owner, playRest, volume);
}

void JxAudioEngine::stopSound(std::string_view path) {
    const auto found = _sounds.find(withoutLeadingSlashes(path));
    if (found == _sounds.end()) return;
    audio::stop(found->second);
    _sounds.erase(found);
}

void JxAudioEngine::stopAllSound() {
    for (const auto& [path, id] : std::exchange(_sounds, {})) audio::stop(id);
}

JxAudioEngine::SoundId JxAudioEngine::playClickedEffect(const Owner& owner, Callback done) {
    return play(clickedEffect, false, 1, owner, std::move(done));
}
