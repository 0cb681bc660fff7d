// The steps around the play that the level and sentence games share.
#pragma once

#include "games/framework/Guidance.h"

class TWGameBase;
namespace engine {
class Node;
}

namespace commongames {

/// Counts a play of the game in the counter's setting once the game has been on the screen for so long, so that a run
/// that ends sooner is not counted. The timer is the game's own, and ends with it.
void countPlayAfter(engine::Node& game, const GuideCounter& counter, float seconds);

/// Ends the game as finished after a pause, with its last sound effect cut short.
void closeAfter(TWGameBase& game, float seconds);

}  // namespace commongames
