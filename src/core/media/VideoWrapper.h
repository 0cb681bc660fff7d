#pragma once

#include <string>

#include "core/media/Completion.h"
#include "engine/media/VideoPlayer.h"

/// Gives a video the same controls as GAFAnimation. The engine's player keeps the states, and shows no pictures.
class VideoWrapper final : public engine::Node {
public:
    explicit VideoWrapper(std::string file);

    engine::VideoPlayer* getPlayer() const { return _player; }

    /// Calls back at the end, which a loop never reaches.
    void play(bool loop = false, Completion<VideoWrapper*> done = {});
    void stop(bool remove = false);
    /// These hold the video, not the node's timers and actions.
    void pause() override { _player->pauseVideo(); }
    void resume() override { _player->resumeVideo(); }
    /// Stands on the picture at that time.
    void showThumb(int seconds);

    /// True from the start, and after each play, until stop.
    bool getPlaying() const { return _playing; }
    void setPlaying(bool playing) { _playing = playing; }

private:
    engine::Ref<engine::VideoPlayer> _player;
    Completion<VideoWrapper*> _done;
    bool _playing = true;
};
