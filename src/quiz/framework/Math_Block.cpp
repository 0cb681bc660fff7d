#include "quiz/framework/Math_Block.h"

#include "engine/Engine.h"
#include "engine/widgets/LayoutLoader.h"

using namespace engine;
using math::animation::ObjectShowType;

namespace {

constexpr float motionSeconds = 0.5f;
constexpr float fadeSeconds = 0.25f;
constexpr float turnSeconds = 0.4f;
constexpr float halfTurn = 180;

/// Zero for a type that does not slide.
Vec2 sideOf(ObjectShowType type) {
    switch (type) {
        case ObjectShowType::bottom: return {0, -1};
        case ObjectShowType::top: return {0, 1};
        case ObjectShowType::right: return {1, 0};
        case ObjectShowType::left: return {-1, 0};
        default: return {};
    }
}

Action callIfSet(Callback function) {
    return function ? call(std::move(function)) : Action();
}

}  // namespace

Math_Block::Math_Block(std::string_view layoutFile, std::string name, int tag) {
    loadLayout(*this, layoutFile);
    setName(std::move(name));
    setTag(tag);
    setAnchorPoint(anchor::center);
}

void Math_Block::captureState() {
    _restPosition = getPosition();
    _restScale = getScale();
    _restRotation = getRotation();
}

void Math_Block::restoreCapturedState(bool animated) {
    if (animated) {
        run(spawn(moveTo(0.1f, _restPosition), scaleTo(0.1f, _restScale), rotateTo(0.1f, _restRotation)));
        return;
    }
    setPosition(_restPosition);
    setScale(_restScale);
    setRotation(_restRotation);
}

void Math_Block::playEntrance(float delay, ShowType type, Manner manner, Callback done) {
    // An entrance that is replaced before it has moved must not leave its starting pose as the resting one.
    if (hasAction(entranceTag) && getPosition() == _restPosition + _entranceOffset) restoreCapturedState();
    stopAllActions();
    captureState();
    setOpacity(0);
    _entranceOffset = sideOf(type) * manner.slideDistance;

    Action motion = fadeIn(manner.plainFade);
    if (sideOf(type) != Vec2{}) {
        if (manner.slideFade == 0) setOpacity(255);
        setPosition(_restPosition + _entranceOffset);
        motion = spawn(fadeIn(manner.slideFade), easeBackOut(moveTo(motionSeconds, _restPosition)));
    } else if (type != ShowType::fade) {
        setScale(0);
        motion = spawn(fadeIn(fadeSeconds), easeBackOut(scaleTo(motionSeconds, 1)));
        if (type == ShowType::rotate) {
            setRotation(halfTurn);
            motion = spawn(motion, rotateTo(turnSeconds, 0));
        }
    }
    run(sequence(delayFor(delay), motion, callIfSet(std::move(done))), entranceTag);
}

void Math_Block::playExit(float delay, ShowType type, Manner manner, Callback done) {
    stopAllActions();
    captureState();
    const Action lateFade = sequence(delayFor(motionSeconds - fadeSeconds), fadeOut(fadeSeconds));

    Action motion = fadeOut(manner.plainFade);
    if (sideOf(type) != Vec2{}) {
        motion = easeBackIn(moveBy(motionSeconds, sideOf(type) * manner.slideDistance));
        if (manner.slideFade > 0) motion = spawn(motion, lateFade);
    } else if (type == ShowType::scale) {
        motion = spawn(lateFade, easeBackIn(scaleTo(motionSeconds, 0)));
    } else if (type == ShowType::rotate) {
        motion = spawn(lateFade, scaleTo(motionSeconds, 0), rotateTo(turnSeconds, halfTurn));
    }
    run(sequence(delayFor(delay), motion, callIfSet(std::move(done)), removeSelf()));
}

std::vector<float> math::animation::waveDelays(std::size_t count) {
    constexpr std::size_t mostWaves = 5;
    const std::size_t perWave = (count + mostWaves - 1) / mostWaves;
    std::vector<float> delays;
    for (std::size_t rank = 0; rank < count; ++rank) delays.push_back(0.1f * (rank / perWave));
    if (count > mostWaves) shuffleList(delays);
    return delays;
}
