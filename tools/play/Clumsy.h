#pragma once

#include "tools/play/Session.h"

namespace play {

/// One thoughtless move inside the activity: a tap, a double tap, or a drag that ends anywhere.
/// It keeps off the buttons that would leave the activity.
void blunder(Session& app, engine::Node& activity);

/// One tap or drag anywhere on the screen, and a short pause.
void touchAtRandom(Session& app);

}  // namespace play
