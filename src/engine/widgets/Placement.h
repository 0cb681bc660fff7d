#pragma once

#include <memory>
#include <optional>

#include "engine/Geometry.h"

namespace engine {

class Node;
struct LayoutFile;

/// A share of the parent's size, and some points.
struct Length {
    float share = 0;
    float points = 0;

    float of(float whole) const { return whole * share + points; }
};

/// What a layout file says of a node's place and size along one axis.
struct AxisRules {
    std::optional<Length> position;
    std::optional<Length> size;
    /// The gaps to the parent's left or bottom edge, and to its right or top edge.
    std::optional<Length> lowGap;
    std::optional<Length> highGap;
    /// The size of a scroll view's container.
    std::optional<Length> inner;
};

/// What a node keeps of the layout file that it came from.
struct Placement {
    AxisRules x;
    AxisRules y;
    /// The scale that the file gives.
    Vec2 scale{1, 1};
    /// How far timelines have moved the node from its resting place.
    Vec2 offset;
    /// Plain points are applied only until this is set.
    bool isPlaced = false;
    /// Set on a file's root.
    std::shared_ptr<const LayoutFile> file;
};

/// The node's placement, which is made if it has none.
Placement& placementOf(Node& node);
/// Sizes and places a node by its rules, but not its children.
void place(Node& node, Size parent);

}  // namespace engine
