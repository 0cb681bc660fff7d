#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Node.h"
#include "engine/media/AnimationAsset.h"

namespace engine {

/// Shows an animation. It has the stage's size, its anchor is the top left corner, and it stands on frame 0 until
/// started. A handler may restart, stop or remove the object, and replace any handler.
class AnimationObject : public Node {
public:
    /// Null when the file is missing or damaged.
    static AnimationObject* create(std::string_view file);

    /// Without an asset it draws nothing, and has one frame.
    explicit AnimationObject(AnimationAsset* asset = nullptr);

    AnimationAsset* getAsset() const { return _asset; }
    int getTotalFrameCount() const;
    const AnimationSequences& getSequences() const;
    bool hasSequence(std::string_view name) const { return getSequences().contains(name); }
    int getFps() const { return _fps; }
    void setFps(int fps);

    /// Makes a stopped object run from its first frame, which is the sequence's while one is set.
    void start();
    /// Makes a running object stand on its first frame. No handler is called.
    void stop();
    /// Holds the frame. For a running object this reports the end of the animation.
    void pauseAnimation();
    void resumeAnimation() { setRunning(true); }
    bool isAnimationRunning() const { return _running; }
    void setLooped(bool looped) { _looped = looped; }

    int getCurrentFrameIndex() const { return _frame; }
    /// Shows a frame, and goes on from there when running. False, and no change, when there is no such frame.
    bool setFrame(int frame);
    /// Shows a frame, stands, and reports the end of the animation.
    bool gotoAndStop(int frame);

    /// Limits play to a sequence and shows its first frame. An empty or unknown name changes nothing and gives false.
    bool playSequence(std::string_view name, bool looped = false, bool startNow = true);
    void clearSequence();

    /// Hears that the last frame of a sequence is shown: on every pass, and for each sequence that the whole animation
    /// runs through.
    void onSequenceEnd(std::function<void(const std::string& name)> handler) { _sequenceHandler = std::move(handler); }
    /// Hears the end of what does not loop, after the sequence handler; also see pauseAnimation and gotoAndStop.
    void onFinished(Callback handler) { _finishedHandler = std::move(handler); }
    /// Hears that a loop has wrapped to its first frame.
    void onNextLoop(Callback handler) { _nextLoopHandler = std::move(handler); }

protected:
    void tick(float seconds) override;
    void draw(DrawList& list, const DrawState& state) override;

private:
    void setRunning(bool running);
    void showFrame(int frame);
    void advance();
    void reportSequenceEnds();
    void reportEnd();

    Ref<AnimationAsset> _asset;
    std::function<void(const std::string&)> _sequenceHandler;
    Callback _finishedHandler;
    Callback _nextLoopHandler;
    /// The frames that play is limited to, and their name.
    AnimationSequence _range;
    std::string _sequence;
    int _fps = 30;
    int _frame = 0;
    /// How much of the shown frame's time has passed, from 0 to 1.
    float _fraction = 0;
    /// Counts the orders given, so that a step can tell that a handler gave one.
    unsigned _orders = 0;
    bool _running = false;
    bool _looped = false;
    bool _frameIsReported = false;
    bool _isReportingEnd = false;
};

}  // namespace engine
