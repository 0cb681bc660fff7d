#pragma once

#include "tools/play/Session.h"

namespace play {

/// Goes from a first launch to a finished lesson by touches alone, and reports a line for each step.
void playFirstRun(const Options& options, const Report& report);

}  // namespace play
