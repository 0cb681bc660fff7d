#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Node.h"
#include "engine/draw/DrawList.h"

namespace engine {

/// Shapes with smooth edges, kept until clear(). A `width` is a line's whole width, in points.
class DrawNode : public Node {
public:
    void clear();
    bool isEmpty() const { return _corners.empty(); }

    /// A filled circle.
    void drawDot(Vec2 center, float radius, Color color);
    /// A line with round ends, which reaches `radius` to each side.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color color);
    /// A line with square ends.
    void drawLine(Vec2 from, Vec2 to, float width, Color color);
    void drawPolyline(std::span<const Vec2> points, float width, Color color, bool closed = false);
    void drawQuadCurve(Vec2 from, Vec2 control, Vec2 to, float width, Color color);
    /// Every corner must be in sight of the first, as in a convex shape or a slice of a pie that starts at its tip.
    void drawSolidPolygon(std::span<const Vec2> points, Color color);

protected:
    void draw(DrawList& list, const DrawState& state) override;

private:
    /// Edges fade over one pixel, whose size is known only when drawing.
    struct Corner {
        Vec2 position;
        /// How far to move, in pixels.
        Vec2 feather;
        Color color;
    };
    /// Few enough corners for 16-bit indices.
    struct Chunk {
        std::size_t firstCorner = 0;
        std::vector<std::uint16_t> indices;
    };

    /// Makes room for a shape, and gives the index of its first corner.
    int beginShape(std::size_t cornerCount);
    void addTriangle(int a, int b, int c);
    void addQuad(int a, int b, int c, int d);

    std::vector<Corner> _corners;
    std::vector<Chunk> _chunks;
    std::vector<MeshVertex> _mesh;
    float _meshPixelSize = 0;
};

}  // namespace engine
