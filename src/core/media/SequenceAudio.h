#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace libs {

/// Plays sound files one after another, passing over those that cannot be played, and reports the end of each pass.
///
/// A player keeps itself alive while it plays, so `create(...)->play()` is enough; hold a Ref to control it later.
/// A player that was given an owner stops calling back, and does not go on to its next file, once the owner is gone.
class SequenceAudio : public engine::Object {
public:
    /// Gets the player's name.
    using Callback = std::function<void(const std::string& name)>;

    static SequenceAudio* create(std::vector<std::string> files = {}, std::string name = {});
    static SequenceAudio* create(std::vector<std::string> files, std::string name, const engine::Owner& owner,
                                 Callback callback);
    /// Creates a player and starts it. When nothing can be played, `done` runs inside this call.
    static SequenceAudio* speak(std::vector<std::string> files, const engine::Owner& owner, engine::Callback done = {});

    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    const std::vector<std::string>& getListAudios() const { return _files; }
    void setListAudios(std::vector<std::string> files) { _files = std::move(files); }
    void setCallback(const engine::Owner& owner, Callback callback);
    const Callback& getCallback() const { return _callback; }
    bool getLoop() const { return _loop; }
    /// A loop ends after a pass in which nothing could be played.
    void setLoop(bool loop) { _loop = loop; }
    /// The clip that plays takes it at once, and the clips after it start with it.
    void setVolumn(float volume);

    /// Starts with the first file; does nothing while a pass runs or is paused. When nothing can be played, the
    /// callback runs inside this call.
    void play();
    /// Silences the player. No callback follows.
    void stop();
    void clear() { stop(); }
    void replay();
    /// The same as play: the delay is not waited for.
    void schedulePlay(float) { play(); }
    void pause();
    void resume();
    /// Reads the clips through, one after another, and then runs the callback. From then on the player is a
    /// preloader for good: it plays nothing, and is neither stopped, paused nor resumed.
    void preload();

    /// Running and not paused.
    bool isPlaying() const { return _state == State::Playing; }
    /// Running or paused.
    bool isEnable() const { return _state == State::Playing || _state == State::Paused; }
    /// -1 unless a pass runs or is paused.
    int getCurrentAudioId() const { return isEnable() ? _audioId : -1; }

private:
    enum class State { Idle, Playing, Paused, Preloader };

    bool isOrphaned() const { return _hasOwner && _owner.expired(); }
    void playNext();
    void preloadNext();
    void endPass();
    void report();

    std::string _name;
    std::vector<std::string> _files;
    Callback _callback;
    engine::Lifetime _owner;
    bool _hasOwner = false;
    bool _loop = false;
    bool _passWasHeard = false;
    float _volume = 1;
    State _state = State::Idle;
    int _audioId = -1;
    std::size_t _nextIndex = 0;
};

}  // namespace libs
