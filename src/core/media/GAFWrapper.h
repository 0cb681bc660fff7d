#pragma once

#include <string>
#include <string_view>

#include "core/media/Completion.h"
#include "engine/media/AnimationObject.h"
#include "engine/widgets/Layout.h"

/// The widget through which games show an animation. It has the animation's size, is anchored at its centre, and
/// stands on the first frame until played. Every play starts over, and its callback runs once, on a timer, even when
/// it loops. No callback runs after the widget has left the stage.
class GAFWrapper : public engine::Layout {
public:
    /// Both also take a function of no arguments.
    using PlayCallback = Completion<engine::AnimationObject*>;
    using SequenceCallback = Completion<engine::AnimationObject*, const std::string&>;

    /// Never null: a missing file is recorded, and gives a widget that draws nothing.
    static GAFWrapper* createGAF(std::string_view file);
    static GAFWrapper* createGAF(engine::AnimationAsset* asset);
    /// Takes the position and the anchor of the placeholder, joins its parent, and hides it.
    static GAFWrapper* createGAF(std::string_view file, Node* placeholder);

    explicit GAFWrapper(std::string_view file);
    explicit GAFWrapper(engine::AnimationAsset* asset);

    engine::AnimationObject* getAnimationObject() const { return _object; }

    /// Calls back five frames after the end of the first pass, unless another play comes first.
    void play(bool loop = false, PlayCallback done = {});
    /// Calls back at the end of the first pass, unless another playSequence comes first. An unknown name is recorded
    /// as missing, and never calls back.
    void playSequence(std::string name, bool loop = false, SequenceCallback done = {});
    /// Stands on the first frame, and drops the callbacks.
    virtual void reset();

    /// Hands the callback to the animation itself: it runs at the end of what does not loop, and also whenever the
    /// animation is paused, until the next play or reset.
    void forceLoop(bool loop, PlayCallback done);
    /// Shows the last frame.
    void goToEndFrame() { _object->gotoAndStop(_object->getTotalFrameCount() - 1); }
    void pauseAnimation() { _object->pauseAnimation(); }
    void resumeAnimation() { _object->resumeAnimation(); }
    void setFps(int fps) { _object->setFps(fps); }
    int getFps() const { return _object->getFps(); }

    /// An override calls this one.
    void onExit() override;

protected:
    void onSizeChanged() override;

private:
    void rewind();
    float secondsOf(int frames) const;

    engine::Ref<engine::AnimationObject> _object;
    engine::Timer _played{*this};
    engine::Timer _sequencePlayed{*this};
};
