/*
 * Adds the cost of building the draw list to that of the step before it, and keeps the worst frame
 * or every frame. The watch hooks itself into the session when it is made and unhooks when it is
 * destroyed, so the session must outlive it. Where it also draws, it samples the process's memory
 * after each drawn frame.
 */
#include "tools/bench/Frames.h"

#include <algorithm>

#include "engine/Measure.h"
#include "engine/backend/Display.h"
#include "engine/draw/DrawList.h"
#include "tools/bench/Processes.h"

namespace bench {

double milliseconds(std::chrono::nanoseconds length) {
    return std::chrono::duration<double, std::milli>(length).count();
}

FrameWatch::FrameWatch(play::Session& app, Keep keep, int drawEvery) : _app(app), _keep(keep), _drawEvery(drawEvery) {
    _app.setStepObserver([this] { watchStep(); });
    _app.measureProcessor(true);
}

FrameWatch::~FrameWatch() {
    _app.setStepObserver({});
    _app.measureProcessor(false);
}

void FrameWatch::watchStep() {
    const engine::Driver::StepCost step = _app.lastStepCost();
    const auto processorStart = engine::threadProcessorTime();
    const auto wallStart = std::chrono::steady_clock::now();
    engine::Runtime& runtime = _app.runtime();
    const engine::DrawList& list = runtime.buildFrame();
    // Both clocks are read here, before any drawing or reading of memory, so that neither enters
    // the frame's cost.
    const FrameCost frame{
        .processorMs = milliseconds(step.processor + (engine::threadProcessorTime() - processorStart)),
        .wallMs = milliseconds(step.wall + (std::chrono::steady_clock::now() - wallStart)),
        .drawCalls = list.getDrawCallCount()};
    // Through the frame that the main loop keeps, for its memory, and all of it, for every picture's.
    const engine::Rect stage({}, engine::visibleSize());
    // The count rises before the test: with 4, frames 4, 8 and 12 are drawn. With 0 nothing is
    // counted or drawn.
    if (_drawEvery > 0 && ++_count % _drawEvery == 0) {
        runtime.display().presentChanges(list, {&stage, 1});
        const ResidentParts parts = residentParts();
        _ownPeakMib = std::max(_ownPeakMib, parts.own);
        _filesPeakMib = std::max(_filesPeakMib, parts.files);
    }
    _worstWallMs = std::max(_worstWallMs, frame.wallMs);
    _worstProcessorMs = std::max(_worstProcessorMs, frame.processorMs);
    if (_keep == Keep::All) _frames.push_back(frame);
}

}  // namespace bench
