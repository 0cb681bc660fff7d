#include "core/media/GAFAnimation.h"

using namespace engine;
using libs::SequenceAudio;

GAFAnimation* GAFAnimation::create(AnimationAsset* asset) {
    return asset ? make<GAFAnimation>(asset) : nullptr;
}

GAFAnimation::GAFAnimation(AnimationAsset* asset) : _object(add<AnimationObject>(asset)) {
    _object->onNextLoop(guarded([this] { tellPlayer(&SequenceAudio::replay); }));
}

void GAFAnimation::play(bool loop, PlayCallback done, int startFrame) {
    if (_state == State::Playing) return;
    rewind({});
    _object->setLooped(loop);
    _object->setFrame(startFrame);
    _object->onFinished(guarded([this, done = std::move(done)] {
        // A pause is reported as an end too.
        if (_state == State::Playing) {
            done(this);
            if (_animationPlayer) _animationPlayer->stop();
        }
        _state = State::Idle;
    }));
    beginPlaying();
}

void GAFAnimation::playSequence(std::string name, bool loop, SequenceCallback done) {
    if (_state == State::Playing) return;
    rewind(std::move(name));
    _object->playSequence(_sequence, loop);
    _object->onSequenceEnd(guarded([this, done = std::move(done)](const std::string&) {
        done(this, std::string(_sequence));
        tellPlayer(&SequenceAudio::stop);
        _state = State::Idle;
    }));
    beginPlaying();
}

void GAFAnimation::rewind(std::string sequence) {
    _sequence = std::move(sequence);
    _object->onFinished({});
    _object->onSequenceEnd({});
    _object->clearSequence();
    _object->stop();
    _object->start();
}

void GAFAnimation::beginPlaying() {
    _playing = true;
    _state = State::Playing;
    tellPlayer(&SequenceAudio::play);
}

void GAFAnimation::showThumb(int frame) {
    _state = State::Idle;
    _sequence.clear();
    _object->gotoAndStop(frame);
}

void GAFAnimation::stopAnimation(bool remove) {
    _playing = false;
    _state = State::Stopped;
    _object->onFinished({});
    _object->onSequenceEnd({});
    _object->gotoAndStop(0);
    tellPlayer(&SequenceAudio::stop);
    _sequence.clear();
    if (!remove) return;

    if (_animationPlayer) _animationPlayer->stop();
    for (const auto& [name, player] : _sequencePlayers) player->stop();
    _sequencePlayers.clear();
    removeFromParent(Cleanup::No);
}

void GAFAnimation::pauseAnimation() {
    if (_state == State::Paused) return;
    _state = State::Paused;
    _object->pauseAnimation();
    tellPlayer(&SequenceAudio::pause);
}

void GAFAnimation::resumeAnimation() {
    if (_state == State::Playing) return;
    _state = State::Playing;
    _object->resumeAnimation();
    tellPlayer(&SequenceAudio::resume);
}

void GAFAnimation::tellPlayer(void (SequenceAudio::*order)()) const {
    if (SequenceAudio* player = _sequence.empty() ? _animationPlayer.get() : getAudioPlayer(_sequence)) {
        (player->*order)();
    }
}

float GAFAnimation::secondsOf(int frames) const {
    return static_cast<float>(frames) / static_cast<float>(_object->getFps());
}

float GAFAnimation::getAnimationLength() const {
    return secondsOf(_object->getTotalFrameCount());
}

float GAFAnimation::getSequenceLength(std::string_view name) const {
    const auto found = _object->getSequences().find(name);
    return found == _object->getSequences().end() ? 0 : secondsOf(found->second.end - found->second.start);
}

float GAFAnimation::getDuration(std::string_view name) const {
    return name.empty() ? getAnimationLength() : getSequenceLength(name);
}

int GAFAnimation::getFrameAtTime(float seconds) const {
    if (seconds >= getAnimationLength()) return _object->getTotalFrameCount();
    return static_cast<int>(std::lround(static_cast<float>(_object->getFps()) * std::max(0.f, seconds)));
}

float GAFAnimation::getTimeAtFrame(int frame) const {
    const int frames = _object->getTotalFrameCount();
    return secondsOf(frame < 0 || frame > frames ? frames : frame);
}

void GAFAnimation::addAudio(std::string file) {
    if (!_animationPlayer) _animationPlayer = SequenceAudio::create({}, "gaf audio");
    auto files = _animationPlayer->getListAudios();
    files.push_back(std::move(file));
    _animationPlayer->setListAudios(std::move(files));
}

void GAFAnimation::setAudioForSequence(std::string file, const std::string& sequence) {
    auto& player = _sequencePlayers[sequence];
    if (!player) player = SequenceAudio::create({}, sequence);
    player->setListAudios({std::move(file)});
}

SequenceAudio* GAFAnimation::getAudioPlayer(std::string_view sequence) const {
    const auto found = _sequencePlayers.find(sequence);
    return found == _sequencePlayers.end() ? nullptr : found->second.get();
}
