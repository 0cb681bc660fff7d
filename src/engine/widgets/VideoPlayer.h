#pragma once

#include <functional>
#include <string>

#include "engine/widgets/Widget.h"

namespace engine {

/// A video file on the screen, centred on its position. The app decodes no video: this player keeps what it is asked
/// to do and where it stands in the film, and a platform that plays films reports their ends through `reportEvent`.
class VideoPlayer : public Widget {
public:
    enum class Event { Playing, Paused, Stopped, Completed };
    enum class State { Stopped, Playing, Paused };

    VideoPlayer();

    void setFileName(std::string file) { _file = std::move(file); }
    const std::string& getFileName() const { return _file; }
    void setKeepAspectRatio(bool keep) { _keepAspectRatio = keep; }
    bool keepsAspectRatio() const { return _keepAspectRatio; }
    /// The button that leaves full screen.
    void setCloseButtonShown(bool shown) { _closeButtonShown = shown; }
    bool isCloseButtonShown() const { return _closeButtonShown; }
    void setLooping(bool looping) { _looping = looping; }
    bool isLooping() const { return _looping; }
    void setFullScreen(bool fullScreen) { _fullScreen = fullScreen; }
    bool isFullScreen() const { return _fullScreen; }

    /// From the start, or from where it was paused or sought.
    void play();
    void stop();
    /// Only while it plays.
    void pause();
    /// Only while it is paused.
    void resume();
    void seekTo(float seconds);
    /// Where it stands in the film, in seconds.
    float getTime() const { return _time; }
    State getState() const { return _state; }

    void setEventListener(std::function<void(VideoPlayer&, Event)> listener) { _listener = std::move(listener); }
    /// What the film did. A completed film that does not loop has stopped.
    void reportEvent(Event event);

private:
    std::string _file;
    bool _keepAspectRatio = false;
    bool _closeButtonShown = true;
    bool _looping = false;
    bool _fullScreen = false;
    float _time = 0;
    State _state = State::Stopped;
    std::function<void(VideoPlayer&, Event)> _listener;
};

}  // namespace engine
