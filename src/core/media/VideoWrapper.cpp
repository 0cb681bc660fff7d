#include "core/media/VideoWrapper.h"

using namespace engine;

VideoWrapper::VideoWrapper(std::string file) : _player(add<VideoPlayer>(std::move(file))) {
    _player->setKeepAspectRatio(true);
    _player->onEvent(guarded([this](VideoEvent event) {
        if (event == VideoEvent::Completed) _done(this);
    }));
}

void VideoWrapper::play(bool loop, Completion<VideoWrapper*> done) {
    _done = std::move(done);
    _playing = true;
    _player->setLooping(loop);
    _player->play();
}

void VideoWrapper::stop(bool remove) {
    _playing = false;
    _player->stop();
    if (remove) removeFromParent();
}

void VideoWrapper::showThumb(int seconds) {
    _player->play();
    _player->seekTo(static_cast<float>(seconds));
    _player->pauseVideo();
}
