// Lines that the child draws from one thing to another.
#pragma once

#include <optional>

#include "engine/Object.h"
#include "engine/draw/DrawNode.h"

namespace kit {

/// The line that follows the finger from the thing where it started, redrawn at every move of the finger, and the
/// lines that stay once a line has reached its other thing. Each is on a sheet of its own, which the quiz places.
class DrawnLine {
public:
    struct Look {
        float radius = 6;
        engine::Color color;
        /// With a second colour, the lines that stay are dashes of the two colours in turn, each `dash` long.
        std::optional<engine::Color> dashes = std::nullopt;
        float dash = 50;
    };

    explicit DrawnLine(Look look);

    /// The sheet of the lines that stay, and the one of the line that follows the finger, in that order.
    std::vector<engine::Node*> sheets() const { return {_kept.get(), _following.get()}; }

    /// Draws the line from the thing to the finger, in place of the one before.
    void follow(engine::Vec2 from, engine::Vec2 finger);
    /// Draws the line that follows the finger as a curve through the control point, in place of the one before.
    void bend(engine::Vec2 from, engine::Vec2 control, engine::Vec2 to, float width);
    /// Takes the line that follows the finger away.
    void drop() { _following->clear(); }
    /// Draws a line that stays, with a dot at each end when it is dashed.
    void keep(engine::Vec2 from, engine::Vec2 to);
    /// Takes every line away.
    void clear();

private:
    Look _look;
    engine::Ref<engine::DrawNode> _kept;
    engine::Ref<engine::DrawNode> _following;
};

}  // namespace kit
