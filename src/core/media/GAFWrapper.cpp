#include "core/media/GAFWrapper.h"

using namespace engine;

namespace {

constexpr int framesBeforePlayCallback = 5;

}  // namespace

GAFWrapper* GAFWrapper::createGAF(std::string_view file) {
    return make<GAFWrapper>(file);
}

GAFWrapper* GAFWrapper::createGAF(AnimationAsset* asset) {
    return make<GAFWrapper>(asset);
}

GAFWrapper* GAFWrapper::createGAF(std::string_view file, Node* placeholder) {
    GAFWrapper* wrapper = createGAF(file);
    wrapper->setCascadeOpacity(false);
    wrapper->setPosition(placeholder->getPosition());
    wrapper->setAnchorPoint(placeholder->getAnchorPoint());
    if (Node* parent = placeholder->getParent()) parent->addChild(wrapper);
    placeholder->setVisible(false);
    return wrapper;
}

GAFWrapper::GAFWrapper(std::string_view file) : GAFWrapper(AnimationAsset::create(file)) {}

GAFWrapper::GAFWrapper(AnimationAsset* asset) : _object(add<AnimationObject>(asset)) {
    _object->setAnchorPoint(anchor::center);
    setAnchorPoint(anchor::center);
    setContentSize(_object->getContentSize());
}

void GAFWrapper::play(bool loop, PlayCallback done) {
    rewind();
    _object->setLooped(loop);
    _object->start();
    _played.after(secondsOf(_object->getTotalFrameCount() + framesBeforePlayCallback),
                  [this, done = std::move(done)] { done(_object); });
}

void GAFWrapper::playSequence(std::string name, bool loop, SequenceCallback done) {
    rewind();
    _sequencePlayed.cancel();
    if (!_object->playSequence(name, loop)) return;
    const AnimationSequence frames = _object->getSequences().at(name);
    _sequencePlayed.after(secondsOf(frames.end - frames.start),
                          [this, name = std::move(name), done = std::move(done)] { done(_object, name); });
}

void GAFWrapper::reset() {
    _object->onSequenceEnd({});
    _object->onFinished({});
    _object->gotoAndStop(0);
}

void GAFWrapper::forceLoop(bool loop, PlayCallback done) {
    _object->setLooped(loop);
    _object->onFinished([this, done = std::move(done)] { done(_object.get()); });
}

void GAFWrapper::onExit() {
    reset();
    _played.cancel();
    _sequencePlayed.cancel();
}

void GAFWrapper::onSizeChanged() {
    Layout::onSizeChanged();
    _object->setPosition(getContentSize().center());
}

void GAFWrapper::rewind() {
    _object->pauseAnimation();
    _object->clearSequence();
    reset();
}

float GAFWrapper::secondsOf(int frames) const {
    return static_cast<float>(frames) / static_cast<float>(_object->getFps());
}
