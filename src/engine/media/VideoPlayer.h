#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

enum class VideoEvent { Playing, Paused, Stopped, Completed };

/// The controls, states and events of a video. Nothing is decoded or drawn, so a video is as long as it is said to be.
class VideoPlayer : public Widget {
public:
    VideoPlayer() = default;
    explicit VideoPlayer(std::string file) : _file(std::move(file)) {}

    const std::string& getFile() const { return _file; }
    void setFile(std::string file) { _file = std::move(file); }
    /// Seconds. With the default, 0, a video that does not loop completes on its first step.
    void setDuration(float seconds) { _duration = seconds; }
    void setLooping(bool looping) { _looping = looping; }
    bool isLooping() const { return _looping; }
    void setFullScreen(bool fullScreen) { _fullScreen = fullScreen; }
    bool isFullScreen() const { return _fullScreen; }
    void setKeepAspectRatio(bool keep) { _keepAspectRatio = keep; }
    bool keepsAspectRatio() const { return _keepAspectRatio; }

    /// From the beginning.
    void play();
    void pauseVideo();
    void resumeVideo();
    void stop();
    void seekTo(float seconds) { _time = std::max(0.f, seconds); }
    float getTime() const { return _time; }
    bool isPlaying() const { return _state == VideoEvent::Playing; }

    void onEvent(std::function<void(VideoEvent)> listener) { _eventListener = std::move(listener); }

protected:
    void tick(float seconds) override;

private:
    void enterState(VideoEvent state);

    std::string _file;
    std::function<void(VideoEvent)> _eventListener;
    VideoEvent _state = VideoEvent::Stopped;
    float _duration = 0;
    float _time = 0;
    bool _looping = false;
    bool _fullScreen = false;
    bool _keepAspectRatio = false;
};

}  // namespace engine
