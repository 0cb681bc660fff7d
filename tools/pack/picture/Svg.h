#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>

#include "tools/pack/Color.h"

// Work on a tree of SVG elements.
namespace pack::svg {

/// Parses `elements` into `parent`.
void append(pugi::xml_node parent, std::string_view elements, const Origin& origin);
/// The children of `parent` as text.
std::string textOf(pugi::xml_node parent);

/// Every element below `root`, parents first.
std::vector<pugi::xml_node> elementsBelow(pugi::xml_node root);

/// Turns the palette's names and "top>bottom" gradients into plain SVG paint.
void resolvePaints(pugi::xml_node root, const Origin& origin);
/// Replaces every colour of every fill, stroke and gradient below `root`.
void recolor(pugi::xml_node root, const std::function<Color(Color)>& change);
/// Renames the ids below `root` after its content, so that they cannot clash with those of another layer.
void isolateIds(pugi::xml_node root);

}  // namespace pack::svg
