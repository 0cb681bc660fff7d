// Lays blocks out in a rectangle of their parent. The blocks are anchored at their centres.
#pragma once

#include <concepts>
#include <initializer_list>
#include <ranges>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
}

namespace math::func {

/// An argument that takes a list of any kind of node, or a few nodes in braces.
struct Nodes : std::vector<engine::Node*> {
    Nodes() = default;
    Nodes(std::initializer_list<engine::Node*> nodes) : vector(nodes) {}
    template <std::ranges::range List>
    requires std::convertible_to<std::ranges::range_reference_t<const List>, engine::Node*> Nodes(const List& nodes)
        : vector(nodes.begin(), nodes.end()) {}
};

/// How the nodes of one row line up.
enum class ListVAlign { middle, bottom, top };
/// How the rows line up. The block that they form is always centred.
enum class ListHAlign { center, left, right };
/// Which edges of unequal nodes line up in a grid.
enum class CellAlign { center, bottom, left };
/// The corner from which a grid is filled, row by row.
enum class FillOrder { topLeft, topRight, bottomLeft, bottomRight };

/// Balanced, evenly spread rows. While they are too high the nodes' content sizes shrink, so blocks are to be refitted
/// afterwards (fitObjectSize and its kin).
void setPositions(const Nodes& nodes, engine::Rect rect, float gap = 20, ListVAlign vertical = ListVAlign::middle,
                  ListHAlign horizontal = ListHAlign::center);

/// A loose scatter of equal nodes around the rectangle's centre; four and five form a pattern as on a die.
void setPositionsRandom(const Nodes& nodes, engine::Rect rect);

/// A grid whose last row is centred. A rectangle at most 2 wide is in fractions of `frame`.
void setPositionList(const Nodes& nodes, int columns, engine::Rect rect, bool animate = false,
                     CellAlign align = CellAlign::center, engine::Size frame = {1, 1});

/// Fills a grid of fixed cells and returns the centres of all its cells. Nodes beyond the last cell stay put.
std::vector<engine::Vec2> setPositionListOnFrame(const Nodes& nodes, int columns, int rows, engine::Size cell,
                                                 engine::Vec2 center, FillOrder order = FillOrder::topLeft);

/// Random centres inside the rectangle, `spacing` item widths apart, or closer when they do not fit.
std::vector<engine::Vec2> scatter(engine::Size item, engine::Rect rect, int count, float spacing);

}  // namespace math::func
