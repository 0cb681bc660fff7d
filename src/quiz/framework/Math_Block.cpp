/*
 * Runs a block's entrance and exit as one sequence of delay, motion and optional callback. Both
 * first stop whatever is running and record the present pose as the resting one. An exit also
 * takes the block off its parent, but only after the callback has run.
 */
#include "quiz/framework/Math_Block.h"

#include "engine/Engine.h"
#include "engine/widgets/LayoutLoader.h"

using namespace engine;

namespace {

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
    // The pose is captured before this call because it may move the block to a starting place. The
    // offset is kept so that the next entrance can tell a block that has not moved yet.
    const Action motion = math::animation::entrance(*this, type, manner);
    _entranceOffset = getPosition() - _restPosition;
    run(sequence(delayFor(delay), motion, callIfSet(std::move(done))), entranceTag);
}

void Math_Block::playExit(float delay, ShowType type, Manner manner, Callback done) {
    stopAllActions();
    captureState();
    const Action motion = math::animation::departure(type, manner);
    run(sequence(delayFor(delay), motion, callIfSet(std::move(done)), removeSelf()));
}

std::vector<float> math::animation::waveDelays(std::size_t count) {
    constexpr std::size_t mostWaves = 5;
    // Rounded up, so that five waves are enough: 12 blocks give (12 + 4) / 5 = 3 per wave and
    // delays from 0 to 0.3 s. For no blocks it is 0, but then the loop never divides.
    const std::size_t perWave = (count + mostWaves - 1) / mostWaves;
    std::vector<float> delays;
    for (std::size_t rank = 0; rank < count; ++rank) delays.push_back(0.1f * (rank / perWave));
    if (count > mostWaves) shuffleList(delays);
    return delays;
}
