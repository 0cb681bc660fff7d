/*
 * Keeps the state and time of a film and tells the listener about changes of state. State and time
 * are set before the listener runs, so it can call play() or stop() from inside an event.
 */
#include "engine/widgets/VideoPlayer.h"

#include <algorithm>

namespace engine {

VideoPlayer::VideoPlayer() {
    setAnchorPoint(anchor::center);
}

void VideoPlayer::play() {
    _state = State::Playing;
    if (_listener) _listener(*this, Event::Playing);
}

void VideoPlayer::stop() {
    _state = State::Stopped;
    _time = 0;
    if (_listener) _listener(*this, Event::Stopped);
}

void VideoPlayer::pause() {
    if (_state != State::Playing) return;
    _state = State::Paused;
    if (_listener) _listener(*this, Event::Paused);
}

void VideoPlayer::resume() {
    if (_state != State::Paused) return;
    play();
}

void VideoPlayer::seekTo(float seconds) {
    _time = std::max(seconds, 0.f);
}

// A looping film keeps its state and time here, but its listener still hears Completed.
void VideoPlayer::reportEvent(Event event) {
    if (event == Event::Completed && !_looping) {
        _state = State::Stopped;
        _time = 0;
    }
    if (_listener) _listener(*this, event);
}

}  // namespace engine
