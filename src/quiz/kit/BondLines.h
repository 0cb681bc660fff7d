// The lines of a number bond, drawn as they grow from the parts down to the whole.
#pragma once

#include <vector>

#include "quiz/kit/Quiz.h"

namespace engine {
class DrawNode;
}

namespace kit {

/// Adds the lines from each part to the whole as scenery of the quiz, in its content space. After the delay they grow
/// out of the parts, and reach the whole when the seconds are over; the last drawing stays until the scenery leaves.
engine::DrawNode* growBondLines(Quiz& quiz, const std::vector<engine::Vec2>& parts, engine::Vec2 whole, float delay,
                                float seconds);

}  // namespace kit
