#pragma once

#include "tools/play/Session.h"

namespace play {

/// Goes from a first launch to a finished lesson by touches alone, and reports a line for each step.
void playFirstRun(const Options& options, const Report& report);
/// Starts again on the data folder of a launch that may have ended at any moment, and goes on from the screen that
/// shows to a finished lesson, reporting a line for each step.
void carryOnFirstRun(const Options& options, const Report& report);

}  // namespace play
