#pragma once

#include <chrono>
#include <vector>

#include "tools/play/Session.h"

namespace bench {

/// A length of time as the costs give it.
double milliseconds(std::chrono::nanoseconds length);

/// What the UI thread spent on a frame: the step of logic, and the draw list. Drawing it is left out.
struct FrameCost {
    double processorMs = 0;
    double wallMs = 0;
    int drawCalls = 0;
};

/// While it lives, builds the draw list after each step of the app, as the main loop does, and notes the costs.
class FrameWatch {
public:
    enum class Keep { Worst, All };
    /// With a real renderer it can also draw every so many frames, for the memory that drawing takes.
    FrameWatch(play::Session& app, Keep keep, int drawEvery = 0);
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;
    ~FrameWatch();

    /// Only with Keep::All.
    const std::vector<FrameCost>& frames() const { return _frames; }
    /// The longest of the frames, by each clock.
    double worstWallMs() const { return _worstWallMs; }
    double worstProcessorMs() const { return _worstProcessorMs; }
    /// Where it draws, the most that the process held of its own and of files' pages after a drawn frame, in MiB.
    double ownPeakMib() const { return _ownPeakMib; }
    double filesPeakMib() const { return _filesPeakMib; }

private:
    void watchStep();

    play::Session& _app;
    Keep _keep;
    int _drawEvery;
    int _count = 0;
    std::vector<FrameCost> _frames;
    double _worstWallMs = 0;
    double _worstProcessorMs = 0;
    double _ownPeakMib = 0;
    double _filesPeakMib = 0;
};

}  // namespace bench
