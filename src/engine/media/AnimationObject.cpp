/*
 * Plays an asset: tick() turns time into steps of advance(), handlers hear of ends and loops, and
 * draw() hands the frame and its fraction to the part tree. Orders pass through setRunning() and
 * showFrame(), which raise _orders. After calling a handler, the code compares that count with the
 * one it noted before, and gives up its own work if the handler has given a new order.
 */
#include "engine/media/AnimationObject.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/media/AnimationPart.h"

namespace engine {

/// Makes up for the rounding of steps that add up to exactly one frame.
constexpr float frameSlack = 1e-4f;

AnimationObject* AnimationObject::create(std::string_view file) {
    AnimationAsset* asset = AnimationAsset::create(file);
    return asset ? make<AnimationObject>(asset) : nullptr;
}

AnimationObject::AnimationObject(AnimationAsset* asset) : _asset(asset) {
    setAnchorPoint(anchor::topLeft);
    clearSequence();
    if (!asset) return;
    setContentSize(asset->getStageSize());
    _fps = asset->getFps();
}

int AnimationObject::getTotalFrameCount() const {
    return _asset ? _asset->getTotalFrameCount() : 1;
}

const AnimationSequences& AnimationObject::getSequences() const {
    static const AnimationSequences none;
    return _asset ? _asset->getSequences() : none;
}

void AnimationObject::setFps(int fps) {
    _fps = std::max(fps, 1);
}

void AnimationObject::setRunning(bool running) {
    ++_orders;
    _running = running;
    setTicking(running);
}

// Does not check the frame; callers do. Clearing _frameIsReported lets the next tick report a
// sequence's end even if the same frame is shown again.
void AnimationObject::showFrame(int frame) {
    ++_orders;
    _frame = frame;
    _fraction = 0;
    _frameIsReported = false;
}

void AnimationObject::start() {
    if (_running) return;
    showFrame(_range.start);
    setRunning(true);
}

void AnimationObject::stop() {
    if (!_running) return;
    showFrame(_range.start);
    setRunning(false);
}

void AnimationObject::pauseAnimation() {
    if (!_running) return;
    // Stops before reporting, so that a handler that starts the object again is not undone.
    setRunning(false);
    reportEnd();
}

bool AnimationObject::setFrame(int frame) {
    if (frame < 0 || frame >= getTotalFrameCount()) return false;
    showFrame(frame);
    return true;
}

bool AnimationObject::gotoAndStop(int frame) {
    if (!setFrame(frame)) return false;
    setRunning(false);
    reportEnd();
    return true;
}

bool AnimationObject::playSequence(std::string_view name, bool looped, bool startNow) {
    const auto found = getSequences().find(name);
    if (found == getSequences().end()) {
        if (_asset && !name.empty()) missing::report("sequence", fmt::format("{}: {}", _asset->getFile(), name));
        return false;
    }
    _sequence = name;
    // An empty range such as 10 to 10 becomes 10 to 11, so that at least one frame is shown.
    _range = {found->second.start, std::max(found->second.end, found->second.start + 1)};
    _looped = looped;
    showFrame(_range.start);
    setRunning(startNow);
    return true;
}

// Leaves the shown frame, the looping and the running as they are; play goes on to the end of the
// whole animation.
void AnimationObject::clearSequence() {
    _sequence.clear();
    _range = {0, getTotalFrameCount()};
}

void AnimationObject::tick(float seconds) {
    const unsigned orders = _orders;
    const auto undisturbed = [&] { return _orders == orders && isOnStage(); };
    _fraction += seconds * static_cast<float>(_fps);
    // Reports the frame already shown before moving on, since showFrame() itself calls no handler.
    reportSequenceEnds();
    // At 30 fps a tick of 0.05 s adds 1.5 to the fraction: one advance, and 0.5 stays for the next
    // tick. A long tick takes several steps, so no frame's report is skipped.
    while (undisturbed() && _fraction >= 1 - frameSlack) {
        // The slack lets a step begin at 0.9999, which would leave a fraction below zero.
        _fraction = std::max(0.f, _fraction - 1);
        advance();
        if (undisturbed()) reportSequenceEnds();
    }
}

void AnimationObject::advance() {
    const bool isLast = _frame + 1 >= _range.end;
    if (isLast && !_looped) {
        _fraction = 0;
        setRunning(false);
        return reportEnd();
    }
    _frame = isLast ? _range.start : _frame + 1;
    _frameIsReported = false;
    // Called through a copy, as the handler may replace itself while it runs.
    if (const Callback handler = isLast ? _nextLoopHandler : nullptr) handler();
}

void AnimationObject::reportSequenceEnds() {
    if (std::exchange(_frameIsReported, true) || !_sequenceHandler) return;
    const unsigned orders = _orders;
    for (const auto& [name, range] : getSequences()) {
        // A set sequence is compared by _range, which may have been widened. Without one, each
        // sequence ending here counts: on frame 19, those whose end is 20.
        const bool ends = _sequence.empty() ? range.end == _frame + 1 : name == _sequence && _range.end == _frame + 1;
        if (const auto handler = ends && _orders == orders ? _sequenceHandler : nullptr) handler(name);
    }
}

void AnimationObject::reportEnd() {
    // A handler that stops the object would otherwise call itself without end.
    const Callback handler = _finishedHandler;
    // The handler is tested first; otherwise the flag would stay set when there is none, and later
    // ends would go unreported.
    if (!handler || std::exchange(_isReportingEnd, true)) return;
    handler();
    _isReportingEnd = false;
}

void AnimationObject::draw(DrawList& list, const DrawState& state) {
    if (!_asset) return;
    const auto endsHere = [this](const auto& entry) { return entry.second.end == _frame + 1; };
    const bool endsPlay = _frame + 1 >= _range.end;
    const bool isLast = endsPlay || (_sequence.empty() && std::ranges::any_of(getSequences(), endsHere));
    // The cap keeps the drawn moment short of the next frame. The last value is also true where a
    // sequence ends but play runs on.
    _asset->getRootPart().draw(list, state, {_frame, std::min(_fraction, 0.99f), isLast, _looped || !endsPlay});
}

}  // namespace engine
