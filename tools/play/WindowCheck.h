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
/// drawn partly outside the window or, in a quiz, under the question bar, or that a layer of the activity drawn over
/// it hides, such as a bar over a card placed in a box that stands on the bar, or, in a quiz, a picture to tap that
/// lies over another, so that a child cannot tell or touch each. A quiz's pieces are its objects, slots, groups and
/// answers with their texts; a game's are what takes touches, what is dragged and what it writes. A piece is judged at
/// rest, when it stands where it stood at the last look, and by what it draws: the clear margin of a picture may reach
/// out, and so may a piece that says that it may reach past the edge, with all that it holds. One wholly outside the
/// window is hidden, not cut. Nothing is judged while the child cannot see the activity at play: while it is paused or
/// frozen, or a popup drawn after it, and not inside it, covers it. Each cut piece is recorded once as missing, with
/// its box and how far it is drawn out.
class WindowCheck {
public:
    enum class Moment {
        /// The activity waits for the child: every piece is judged.
        waiting,
        /// The child has moved, and the activity goes on without waiting, as when the last card placed solves a
        /// quiz: a placed piece is judged only on whether it is seen where it lies, and a text that a game writes
        /// only on whether it stands whole in the window.
        afterMove,
    };

    /// To be called at the moments when the activity waits for the child, and after a move until it waits again. True
    /// when a piece stands where it was not seen at the last look, so that another look a step later may judge it.
    bool look(engine::Node& activity, Moment moment = Moment::waiting);

private:
    std::map<const engine::Node*, engine::Rect> _lastBoxes;
    /// The pieces found cut, and those found whole where they stand now.
    std::set<const engine::Node*> _reported;
    std::map<const engine::Node*, engine::Rect> _whole;
    /// Those found seen where they stand now after a move, while nothing else of them was judged.
    std::map<const engine::Node*, engine::Rect> _unhidden;
    std::pair<const Math_Question*, int> _measuredBar{nullptr, 0};
    float _barFoot = 0;
};

}  // namespace play
