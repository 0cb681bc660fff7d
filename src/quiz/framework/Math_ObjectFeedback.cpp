// How an object answers with sound and motion.
#include "core/Palette.h"
#include "core/media/GAFAnimation.h"
#include "engine/Engine.h"
#include "engine/draw/ClipNode.h"
#include "engine/draw/DrawNode.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/widgets/ImageView.h"
#include "quiz/content/media/AnimationHelper.h"
#include "quiz/content/media/GAFAnimationPool.h"
#include "quiz/content/model/Image.h"
#include "quiz/framework/Feedback.h"
#include "quiz/framework/Math_Object.h"

using namespace engine;
namespace feedback = math::feedback;

namespace {

// Answers right and wrong moves, drops, taps and selection with sound and motion. Right and wrong
// answers both pass through judge, which waits out the delay on its own timer; a right one ends in
// dim, which may cross the object out. Pops share one resting scale, _baseScale, and replace each
// other by tag, so that one cutting in on another still settles at the proper size. Glitter and
// fill both come from addShapeFill, as animations clipped to the picture or the value.
constexpr int effectZ = topZ - 1;

void discard(Ref<Node>& node) {
    if (node) node->removeFromParent();
    node = nullptr;
}

}  // namespace

void Math_Object::onTouchObject(bool right, float delay, int opacity) {
    judge(right, delay, opacity, [this] { feedback::playBurst(this, getGuidePoint(), effectZ); });
}

void Math_Object::onTouchObjectSounding(int rightSound, float delay) {
    judge(
        true, delay, 255, [this] { feedback::playBurst(this, getGuidePoint(), effectZ); }, rightSound);
}

void Math_Object::onTouchObjectTick(bool right, float delay, int opacity) {
    judge(right, delay, opacity, [this] { feedback::playTick(this, _tick); });
}

// The visible part and the scale are read after the delay, when the feedback plays. A wrong answer
// returns before the pop, so the opacity counts for a right one only.
void Math_Object::judge(bool right, float delay, int opacity, Callback rightEffect, int rightSound) {
    _judging.after(delay, [=, this] {
        if (!right) return feedback::showWrong(this, _image->isVisible() ? _image : _background, _untint);
        feedback::playRightSound(rightSound);
        rightEffect();
        // A pop that starts inside another would settle too large.
        if (!hasAction(popTag)) _baseScale = getScale();
        stopAction(popTag);
        run(sequence(feedback::pop(_baseScale), call([this, opacity] { dim(opacity); })), popTag);
    });
}

void Math_Object::dim(int opacity) {
    // Only being below 255 counts: 0 and 254 both give the fixed fading of showTakenAway.
    if (opacity < 255) return showTakenAway();
    for (Node* part : std::initializer_list<Node*>{_image, _label, _background}) part->setOpacity(opacity);
}

void Math_Object::showTakenAway(float seconds) {
    if (std::exchange(_takenAway, true)) return;
    // Faded enough to tell apart from what is left, and still plain to see as the thing that it is.
    constexpr std::uint8_t faded = 110;
    // The box is in the object's space, where the cross is added. A picture of 200 by 100 gives an
    // inset of 20 and a stroke of 6; one of 40 by 40 would get 2.4 and takes the minimum of 3.
    const Rect box = _image->getBoundingBox();
    const float side = std::min(box.size.width, box.size.height);
    const float inset = 0.2f * side;
    const float stroke = std::max(3.f, 0.06f * side);
    auto* cross = make<DrawNode>();
    cross->drawSegment({box.minX() + inset, box.minY() + inset}, {box.maxX() - inset, box.maxY() - inset}, stroke,
                       palette::coral);
    cross->drawSegment({box.minX() + inset, box.maxY() - inset}, {box.maxX() - inset, box.minY() + inset}, stroke,
                       palette::coral);
    addChild(cross, _image->getZ() + 1);
    if (seconds <= 0) {
        _image->setOpacity(faded);
        return;
    }
    _image->run(fadeTo(seconds, faded));
    cross->setOpacity(0);
    cross->run(fadeTo(seconds, 255));
}

void Math_Object::popAroundBase(float factor) {
    // Taken once and kept, because a scale read during a pop would be a swollen one. The pulse is
    // stopped below as it drives the scale too, and it is not started again here.
    if (_baseScale == 0) _baseScale = getScale();
    stopAction(popTag);
    stopAction(pulseTag);
    run(feedback::pop(_baseScale, factor), popTag);
}

void Math_Object::onDragObject() {
    feedback::playTouchSound();
}

void Math_Object::onDropObject(float delay, float pop) {
    _landing.after(delay, [this, pop] {
        feedback::playDropSound();
        // The effect follows the shorter side: an object of 150 by 80 gets a scale of 0.8.
        feedback::playEffect("drop_effect", this, getGuidePoint(), effectZ, std::min(getWidth(), getHeight()) / 100);
        popAroundBase(pop);
    });
}

void Math_Object::onTouched() {
    if (_locked) return;
    _image->setColor({255, 0, 0});
    // Runs on the picture, so stopping the object's own actions next does not leave it red.
    _image->run(sequence(delayFor(0.25f), tintTo(0, colors::white)));
    stopAllActions();
    if (const ObjectCallback tapped = _tapped) tapped(this);
}

void Math_Object::setSelected(bool selected, bool pulse) {
    if (std::exchange(_selected, selected) == selected) return;
    if (!selected) {
        // An object deselected within the 0.45 seconds would otherwise start to pulse afterwards.
        // The pulse also has to end before the state is restored, or it would go on changing the
        // scale.
        _pulseStart.cancel();
        stopAction(pulseTag);
        restoreCapturedState();
        discard(_glitter);
        return;
    }
    captureState();
    if (pulse) _pulseStart.after(0.45f, [this] { run(math::animation::Helper::scale(), pulseTag); });
    discard(_glitter);
    _glitter = addShapeFill("effect_6", getContentSize().center() + Vec2{-200, 200}, 1, effectZ);
}

void Math_Object::setAnimationFilled(const std::string& animation) {
    // A fill that is showing is only restarted, whatever name is passed. Another animation needs
    // removeAnimationFilled first.
    if (_filling) {
        for (const Ref<Node>& child : _filling->getChildren()) {
            if (auto* filling = dynamic_cast<GAFAnimation*>(child.get())) {
                filling->stopAnimation();
                filling->play(true);
            }
        }
        return;
    }
    // Under the glitter of a selected picture; a value's fill is drawn as its glitter is.
    _filling = addShapeFill(animation, {0, getHeight()}, 1.2f, _image->isVisible() ? effectZ - 1 : effectZ);
}

void Math_Object::removeAnimationFilled() {
    discard(_filling);
}

/// The position is that of the animation's top left corner.
Node* Math_Object::addShapeFill(const std::string& animation, Vec2 position, float scale, int z) {
    GAFAnimation* filling = GAFAnimationPool::getInstance()->getGAFO(animation);
    // Tested before anything is added, so the object stays as it was; the callers store the null,
    // which discard accepts.
    if (!filling) return nullptr;
    Node* shape;
    if (_image->isVisible()) {
        shape = make<Sprite>(_image->getPicture());
        shape->setContentSize(_image->getContentSize() * 1.025f);
        shape->setPosition(_image->getPosition());
    } else {
        auto* letters = make<Label>();
        letters->copyTextProperties(*_label);
        letters->setPosition(_label->getPosition());
        shape = letters;
    }
    auto* clip = make<ClipNode>(shape);
    clip->setAlphaThreshold(0.05f);
    clip->setCascadeOpacity(true);
    addChild(clip, z);
    filling->setCascadeOpacity(true);
    filling->setPosition(position);
    filling->setScale(scale);
    clip->addChild(filling);
    filling->play(true);
    return clip;
}

void Math_Object::playAudio(std::string_view key, Callback done) {
    // When nothing is spoken, for want of a picture or because the object is speaking, done is
    // dropped uncalled.
    if (_imageSource && !_voice.isSpeaking()) _voice.speak(this, _imageSource->getAudios(key), std::move(done));
}
