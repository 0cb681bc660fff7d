#pragma once

#include <map>
#include <set>
#include <utility>

#include "engine/Geometry.h"

namespace engine {
class Node;
}  // namespace engine
class Math_Question;

namespace play {

/// Watches one play of an activity for a piece that the child must see or touch and cannot see whole: one that is
/// drawn partly outside the window or, in a quiz, under the question bar. A quiz's pieces are its objects, slots,
/// groups and answers with their texts; a game's are what takes touches, what is dragged and what it writes. A piece is
/// judged at rest, when it stands where it stood at the last look, and by what it draws: the clear margin of a picture
/// may reach out. One wholly outside the window is hidden, not cut. Each cut piece is recorded once as missing, with
/// its box and how far it is drawn out.
class WindowCheck {
public:
    /// To be called at the moments when the activity waits for the child. True when a piece stands where it was not
    /// seen at the last look, so that another look a step later may judge it.
    bool look(engine::Node& activity);

private:
    std::map<const engine::Node*, engine::Rect> _lastBoxes;
    /// The pieces found cut, and those found whole where they stand now.
    std::set<const engine::Node*> _reported;
    std::map<const engine::Node*, engine::Rect> _whole;
    std::pair<const Math_Question*, int> _measuredBar{nullptr, 0};
    float _barReach = 0;
};

}  // namespace play
