#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Bitmap;
}

/// One corner of a polygon kept as a closed ring: from any corner, `next` leads round the polygon and back to it, and
/// `prev` the other way. A corner keeps its ring alive.
class VertexPoint {
public:
    engine::Vec2 point() const { return (*_ring)[_index]; }
    VertexPoint next() const { return {_ring, (_index + 1) % _ring->size()}; }
    VertexPoint prev() const { return {_ring, (_index + _ring->size() - 1) % _ring->size()}; }
    bool operator==(const VertexPoint& other) const { return _ring == other._ring && _index == other._index; }

private:
    friend class Shape2DHitUtility;
    VertexPoint(std::shared_ptr<const std::vector<engine::Vec2>> ring, std::size_t index)
        : _ring(std::move(ring)), _index(index) {}

    std::shared_ptr<const std::vector<engine::Vec2>> _ring;
    std::size_t _index;
};

/// Whether a touch falls on a shape, or on a visible part of a picture. A border counts as a hit.
class Shape2DHitUtility {
public:
    using Vec2 = engine::Vec2;
    enum class Where { Border = -1, Outside = 0, Inside = 1 };

    /// The first corner of a ring of these corners, in order; none for no corners.
    static std::optional<VertexPoint> convertToVertexPoint(std::span<const Vec2> corners);
    /// Walks the ring from the corner until it is back.
    static Where PointInPolygon(Vec2 point, const VertexPoint& corner);
    static bool tapsOnPolygon2D(Vec2 point, const VertexPoint& corner);

    /// Whether p1 and p2 lie on one side of the line through a and b.
    static bool isSameSide(Vec2 a, Vec2 b, Vec2 p1, Vec2 p2);
    static bool tapsOnTriangle2D(Vec2 a, Vec2 b, Vec2 c, Vec2 point);
    static bool tapsOnCircle2D(Vec2 center, float radius, Vec2 point);
    static bool tapsOnElipse2D(Vec2 center, float radiusX, float radiusY, Vec2 point);
    /// The polygon may be concave, and may cross itself.
    static Where PointInPolygon(Vec2 point, std::span<const Vec2> corners);
    static bool tapsOnPolygon2D(Vec2 point, std::span<const Vec2> corners);

    /// Whether all four of the pixel's bytes are 0. The taps go by the alpha alone (docs/quiz-types.md), so a pixel
    /// that is not a zero pixel may still take no touch.
    static bool isZeroPixel(engine::Color pixel);
    /// The point is in pixels, from the picture's lower left corner.
    static bool tapsOnNonTransparent(Vec2 point, const engine::Bitmap& picture);
    /// The point is within a node of that size which shows the whole file.
    static bool touchOnImage(std::string_view file, engine::Size size, Vec2 point);
};
