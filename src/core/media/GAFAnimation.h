#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/media/Completion.h"
#include "core/media/SequenceAudio.h"
#include "engine/media/AnimationObject.h"

/// The node through which quizzes and screens show an animation, with sound if wanted. Until an anchor is set, the
/// animation's top left corner lies at the node's position.
///
/// While it plays, and also while one of its callbacks runs, play and playSequence are ignored: call stopAnimation
/// first to start over.
class GAFAnimation : public engine::Node {
public:
    /// Both also take a function of no arguments.
    using PlayCallback = Completion<GAFAnimation*>;
    using SequenceCallback = Completion<GAFAnimation*, const std::string&>;

    /// Null without an asset.
    static GAFAnimation* create(engine::AnimationAsset* asset);
    /// Without an asset it draws nothing, and has one frame.
    explicit GAFAnimation(engine::AnimationAsset* asset = nullptr);

    engine::AnimationObject* getAnimationObject() const { return _object; }

    /// Calls back at the end, which a loop never reaches.
    void play(bool loop = false, PlayCallback done = {}, int startFrame = 0);
    /// Calls back at the end of every pass.
    void playSequence(std::string name, bool loop = false, SequenceCallback done = {});
    /// Stands on the first frame, silent, and with `remove` leaves the parent.
    void stopAnimation(bool remove = false);
    void pauseAnimation();
    void resumeAnimation();
    /// Stands still on that frame, as a picture of the animation; a play starts it again.
    void showThumb(int frame);

    /// True from the start, and after each play, until stopAnimation.
    bool getPlaying() const { return _playing; }
    void setPlaying(bool playing) { _playing = playing; }
    bool isAnimationRunning() const { return _object->isAnimationRunning(); }

    void setFlipX(bool flip) { _object->setScale(flip ? -1 : 1, 1); }
    /// Sets the anchor of the animation inside this node.
    void setAnchorPoint(engine::Vec2 anchor) override { _object->setAnchorPoint(anchor); }
    void setFps(int fps) { _object->setFps(fps); }
    int getFps() const { return _object->getFps(); }

    // Times are in seconds.
    float getAnimationLength() const;
    /// 0 for an unknown name.
    float getSequenceLength(std::string_view name) const;
    /// Of the sequence, or with an empty name of the whole animation.
    float getDuration(std::string_view name = {}) const;
    /// The nearest frame; from the end on, the number of frames.
    int getFrameAtTime(float seconds) const;
    /// When the frame is shown; a frame past the end, or below 0, stands for the end.
    float getTimeAtFrame(int frame) const;
    int getCurrentFrame() const { return _object->getCurrentFrameIndex(); }

    /// Adds a file to those that are played, one after another, with the whole animation.
    void addAudio(std::string file);
    /// Sets the one file that is played with the sequence.
    void setAudioForSequence(std::string file, const std::string& sequence);
    /// Null when the sequence has no sound.
    libs::SequenceAudio* getAudioPlayer(std::string_view sequence) const;

private:
    enum class State { Idle, Playing, Paused, Stopped };

    void rewind(std::string sequence);
    void beginPlaying();
    /// Tells the player of the current sequence, or of the whole animation, if there is one.
    void tellPlayer(void (libs::SequenceAudio::*order)()) const;
    float secondsOf(int frames) const;

    engine::Ref<engine::AnimationObject> _object;
    engine::Ref<libs::SequenceAudio> _animationPlayer;
    std::map<std::string, engine::Ref<libs::SequenceAudio>, std::less<>> _sequencePlayers;
    /// Empty while the whole animation, or nothing, plays.
    std::string _sequence;
    State _state = State::Idle;
    bool _playing = true;
};
