#pragma once

#include <string>
#include <string_view>

#include "core/media/Completion.h"
#include "engine/Node.h"

namespace engine {
class VideoPlayer;
}

/// A film as the animations are handled: played with a loop flag and a callback, stopped, paused and resumed, or shown
/// as a still. It pauses when it leaves the stage and goes on when it comes back; its timers and actions do not pause.
class VideoWrapper : public engine::Node {
public:
    enum class State { Idle = 0, Playing = 1, Paused = 2, Stopped = 3 };
    using PlayCallback = Completion<VideoWrapper*>;

    static VideoWrapper* create(std::string_view file);
    explicit VideoWrapper(std::string_view file);

    /// The callback runs at the end of a film that does not loop, which leaves it idle.
    void play(bool loop, PlayCallback done = {});
    /// Removed with clean-up when asked.
    void stop(bool remove = false);
    void pause() override;
    void resume() override;
    /// The picture at that time, paused.
    void showThumb(int seconds);
    void fullscreenEnabled();
    /// Fills the rectangle of the parent.
    void windowEnabled(engine::Rect rectangle);

    virtual bool getPlaying() const { return _playing; }
    virtual void setPlaying(bool playing) { _playing = playing; }
    State getState() const { return _state; }
    const std::string& getFileName() const { return _file; }
    engine::VideoPlayer* getPlayer() const { return _player; }

    void onEnter() override;
    void onExit() override;

private:
    bool _playing = true;
    std::string _file;
    engine::VideoPlayer* _player = nullptr;
    PlayCallback _done;
    State _state = State::Idle;
    bool _pausedByExit = false;
};
