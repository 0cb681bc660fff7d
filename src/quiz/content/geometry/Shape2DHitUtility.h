#pragma once

#include <span>
#include <string_view>

#include "engine/Geometry.h"

namespace engine {
class Bitmap;
}

/// Whether a touch falls on a shape, or on a visible part of a picture. A border counts as a hit.
class Shape2DHitUtility {
public:
    using Vec2 = engine::Vec2;
    enum class Where { Border = -1, Outside = 0, Inside = 1 };

    /// Whether p1 and p2 lie on one side of the line through a and b.
    static bool isSameSide(Vec2 a, Vec2 b, Vec2 p1, Vec2 p2);
    static bool tapsOnTriangle2D(Vec2 a, Vec2 b, Vec2 c, Vec2 point);
    static bool tapsOnCircle2D(Vec2 center, float radius, Vec2 point);
    static bool tapsOnElipse2D(Vec2 center, float radiusX, float radiusY, Vec2 point);
    /// The polygon may be concave, and may cross itself.
    static Where PointInPolygon(Vec2 point, std::span<const Vec2> corners);
    static bool tapsOnPolygon2D(Vec2 point, std::span<const Vec2> corners);

    /// The point is in pixels, from the picture's lower left corner.
    static bool tapsOnNonTransparent(Vec2 point, const engine::Bitmap& picture);
    /// The point is within a node of that size which shows the whole file.
    static bool touchOnImage(std::string_view file, engine::Size size, Vec2 point);
};
