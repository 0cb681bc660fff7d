/*
 * Runs a video's clock and state: time passes only while it plays, and enterState alone changes
 * the state, switches ticking and tells the listener.
 */
#include "engine/media/VideoPlayer.h"

namespace engine {

void VideoPlayer::play() {
    _time = 0;
    enterState(VideoEvent::Playing);
}

void VideoPlayer::pauseVideo() {
    if (isPlaying()) enterState(VideoEvent::Paused);
}

void VideoPlayer::resumeVideo() {
    if (_state == VideoEvent::Paused) enterState(VideoEvent::Playing);
}

void VideoPlayer::stop() {
    _time = 0;
    if (_state != VideoEvent::Stopped) enterState(VideoEvent::Stopped);
}

void VideoPlayer::tick(float seconds) {
    _time += seconds;
    if (_time < _duration) return;
    // A loop restarts at 0, dropping any overshoot, and reports nothing.
    _time = _looping ? 0 : _duration;
    if (!_looping) enterState(VideoEvent::Completed);
}

void VideoPlayer::enterState(VideoEvent state) {
    _state = state;
    setTicking(isPlaying());
    // Called last, so a listener already sees the new state.
    if (const auto listener = _eventListener) listener(state);
}

}  // namespace engine
