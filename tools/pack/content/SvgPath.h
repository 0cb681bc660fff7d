#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "tools/pack/Json.h"

namespace pack::content {

/// The points along one line, curve or arc of a path, from its start to its end.
using PathPiece = std::vector<engine::Vec2>;
/// What is drawn without lifting the pen.
using Stroke = std::vector<PathPiece>;

/// Reads the "d" of an SVG path. Each "M" starts a stroke.
std::vector<Stroke> readSvgPath(const Json& data);

}  // namespace pack::content
