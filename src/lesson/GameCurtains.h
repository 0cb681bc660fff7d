// What covers the screen while a game comes and goes. The callback is a timer of the view.
#pragma once

#include "engine/Node.h"

namespace lesson {

/// The sea rises over the screen and sinks again. Calls back while all is covered.
void playGameOpening(engine::Node& view, engine::Callback covered);
/// Two thickets close over the screen and part again; for a finished game a cheer comes between. Calls back while all
/// is covered.
void playGameClosing(engine::Node& view, bool finished, engine::Callback covered);
/// Only the animation of a game's coming, or of its end, once over the middle of the view, with no curtain.
void playGameAnimation(engine::Node& view, bool coming);

}  // namespace lesson
