/*
 * Drives a child video player and keeps a state beside it, which decides whether the end of the
 * film counts. play() arms the callback and the player's listener fires it. Leaving the stage
 * pauses a playing film and leaves a mark for the return.
 */
#include "core/media/VideoWrapper.h"

#include "engine/widgets/VideoPlayer.h"

using namespace engine;

VideoWrapper* VideoWrapper::create(std::string_view file) {
    return make<VideoWrapper>(file);
}

VideoWrapper::VideoWrapper(std::string_view file) : _file(file) {
    _player = add<VideoPlayer>();
    _player->setFileName(_file);
    _player->setKeepAspectRatio(true);
    _player->setCloseButtonShown(false);
    _player->setTouchEnabled(false);
    _player->setEventListener([this](VideoPlayer& player, VideoPlayer::Event event) {
        if (event != VideoPlayer::Event::Completed || player.isLooping() || _state != State::Playing) return;
        // Set before the callback runs, so that it finds the film idle.
        _state = State::Idle;
        _playing = false;
        _done(this);
    });
}

void VideoWrapper::play(bool loop, PlayCallback done) {
    // Idle during the set-up, so an end reported before the film has started does not run the new
    // callback.
    _state = State::Idle;
    _player->setLooping(loop);
    _done = std::move(done);
    _player->play();
    _playing = true;
    _state = State::Playing;
}

void VideoWrapper::stop(bool remove) {
    _playing = false;
    // Set ahead of the player's own stop, so a completion that it reports is ignored.
    _state = State::Stopped;
    _player->stop();
    if (remove) removeFromParent();
}

void VideoWrapper::pause() {
    _state = State::Paused;
    _player->pause();
}

void VideoWrapper::resume() {
    _state = State::Playing;
    _player->resume();
}

void VideoWrapper::showThumb(int seconds) {
    // A still counts as idle, so coming back to the stage does not set it going.
    _state = State::Idle;
    _player->play();
    _player->seekTo(static_cast<float>(seconds));
    _player->pause();
}

void VideoWrapper::fullscreenEnabled() {
    _player->setFullScreen(true);
}

void VideoWrapper::windowEnabled(Rect rectangle) {
    _player->setFullScreen(false);
    _player->setContentSize(rectangle.size);
    _player->setPosition({0, 0});
    setPosition(rectangle.origin + rectangle.size.center());
}

void VideoWrapper::onEnter() {
    Node::onEnter();
    // Reading the mark clears it. A film that was already paused when it left gets no mark and
    // stays paused.
    if (std::exchange(_pausedByExit, false)) resume();
}

void VideoWrapper::onExit() {
    if (_state == State::Playing) {
        pause();
        _pausedByExit = true;
    }
    Node::onExit();
}
