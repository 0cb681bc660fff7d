/*
 * Turns a list of sound files into one chain: playNext() starts a clip and registers itself for
 * that clip's end, so each clip starts the one after it. When the list runs out, endPass() reports
 * and, for a loop, begins again. The state decides which calls act, and play() works from Idle
 * alone. While clips sound, a shared list holds a reference to the player; preloading walks the
 * files by a chain of its own.
 */
#include "core/media/SequenceAudio.h"

#include "engine/Audio.h"
#include "engine/Shared.h"

using namespace engine;

namespace libs {
namespace {

/// Holds the players whose clips are under way, for the callers that keep none.
class RunningPlayers {
public:
    // The list is pruned here and nowhere else, so a finished player may stay referenced until
    // some later clip starts.
    void hold(SequenceAudio* player) {
        // Nobody tells a player that its clip was stopped by id, or with all the others.
        std::erase_if(_players, [player](const Ref<SequenceAudio>& each) {
            return each == player || audio::getState(each->getCurrentAudioId()) == audio::State::Stopped;
        });
        _players.emplace_back(player);
    }

private:
    std::vector<Ref<SequenceAudio>> _players;
};

}  // namespace

SequenceAudio* SequenceAudio::create(std::vector<std::string> files, std::string name) {
    auto* player = make<SequenceAudio>();
    player->setListAudios(std::move(files));
    player->setName(std::move(name));
    return player;
}

SequenceAudio* SequenceAudio::create(std::vector<std::string> files, std::string name, const Owner& owner,
                                     Callback callback) {
    SequenceAudio* player = create(std::move(files), std::move(name));
    player->setCallback(owner, std::move(callback));
    return player;
}

SequenceAudio* SequenceAudio::speak(std::vector<std::string> files, const Owner& owner, engine::Callback done) {
    SequenceAudio* player = create(std::move(files), {}, owner, [done = std::move(done)](const std::string&) {
        if (done) done();
    });
    player->play();
    return player;
}

// _hasOwner tells a player that was given no owner from one whose owner is gone; just the latter
// counts as orphaned.
void SequenceAudio::setCallback(const Owner& owner, Callback callback) {
    _callback = std::move(callback);
    _owner = owner.lifetime();
    _hasOwner = true;
}

void SequenceAudio::play() {
    if (_state != State::Idle) return;
    _state = State::Playing;
    _nextIndex = 0;
    _passWasHeard = false;
    playNext();
}

void SequenceAudio::setVolumn(float volume) {
    _volume = volume;
    if (isEnable()) audio::setVolume(_audioId, volume);
}

void SequenceAudio::stop() {
    if (!isEnable()) return;
    _state = State::Idle;
    audio::stop(_audioId);
}

void SequenceAudio::replay() {
    stop();
    play();
}

void SequenceAudio::pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    audio::pause(_audioId);
}

void SequenceAudio::resume() {
    if (_state != State::Paused) return;
    _state = State::Playing;
    audio::resume(_audioId);
}

// stop() has to come before the change of state, since it does nothing for a preloader and the
// clip would play on.
void SequenceAudio::preload() {
    if (_state == State::Preloader) return;
    stop();
    _state = State::Preloader;
    _nextIndex = 0;
    preloadNext();
}

void SequenceAudio::preloadNext() {
    if (_nextIndex == _files.size()) return report();
    // The player lives until its last clip is read, also where nobody holds it.
    audio::preload(_files[_nextIndex++], *this, [self = Ref<SequenceAudio>(this)] { self->preloadNext(); });
}

void SequenceAudio::playNext() {
    if (isOrphaned()) return stop();
    // The index moves on before the file is tried, so a failure cannot be tried twice. With "a",
    // "" and "b", the end of "a" finds the index at 1, skips the empty name, plays "b" and leaves
    // it at 3; the end of "b" then ends the pass.
    while (_nextIndex < _files.size()) {
        const std::string& file = _files[_nextIndex++];
        _audioId = file.empty() ? audio::noSound : audio::play(file, false, _volume);
        if (_audioId == audio::noSound) continue;
        _passWasHeard = true;
        shared<RunningPlayers>().hold(this);
        audio::onEnd(_audioId, *this, [this] { playNext(); });
        return;
    }
    endPass();
}

// The state is Idle before the report, so the callback may call play() itself; the loop's own
// play() then does nothing. The flag is copied first because such a play() resets it. Without it,
// a loop with no playable file would call itself without end. _loop is read after the report, so a
// callback can still end the loop.
void SequenceAudio::endPass() {
    const Ref<SequenceAudio> self = this;
    const bool wasHeard = _passWasHeard;
    _state = State::Idle;
    report();
    if (_loop && wasHeard) play();
}

void SequenceAudio::report() {
    // The callback may replace itself.
    if (const Callback callback = _callback; callback && !isOrphaned()) callback(std::string(_name));
}

}  // namespace libs
