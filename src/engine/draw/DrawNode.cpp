/*
 * Builds smooth-edged shapes as triangles. The drawing methods end in drawPolyline() or
 * drawSolidPolygon(), which append corners to one shared list and indices to the newest chunk. A
 * corner's feather is in pixels, so draw() works out the mesh once the scale is known and keeps it
 * for later frames. beginShape() must run before a shape's corners are added, since it takes the
 * list's length as the shape's start.
 */
#include "engine/draw/DrawNode.h"

namespace engine {
namespace {

constexpr std::size_t maxChunkCorners = 1 << 16;
/// A corner reaches out no more than this many half widths.
constexpr float maxMitre = 2;

/// Adds the points of an arc, both ends included, close enough to look round when it is enlarged.
void addArc(std::vector<Vec2>& points, Vec2 center, float radius, float fromRadians, float sweep) {
    // A radius of 4 gives 20 steps a circle, a radius of 100 gives 68, and from 400 upwards the
    // cap of 128 holds.
    const float stepsInCircle = std::min(128.f, 8 + 6 * std::sqrt(std::max(0.f, radius)));
    const int steps = std::ceil(stepsInCircle * sweep / (2 * pi));
    for (int i = 0; i <= steps; ++i)
        points.push_back(center + Vec2::forAngle(fromRadians + sweep * i / steps) * radius);
}

// Merges neighbours closer than about 0.003 points, as an edge without length has no direction for
// leftAt() to use.
std::vector<Vec2> withoutRepeats(std::span<const Vec2> points, bool closed) {
    const auto isSame = [](Vec2 a, Vec2 b) { return (a - b).dot(a - b) < 1e-5f; };
    std::vector<Vec2> distinct;
    std::ranges::unique_copy(points, std::back_inserter(distinct), isSame);
    if (closed && distinct.size() > 1 && isSame(distinct.front(), distinct.back())) distinct.pop_back();
    return distinct;
}

/// Where a point of the path goes when the path is moved one unit to its left.
Vec2 leftAt(const std::vector<Vec2>& path, int index, bool closed) {
    const int count = std::ssize(path);
    Vec2 before = (path[index] - path[(index + count - 1) % count]).normalized().perpendicular();
    Vec2 after = (path[(index + 1) % count] - path[index]).normalized().perpendicular();
    if (!closed && index == 0) before = after;
    if (!closed && index == count - 1) after = before;
    const Vec2 between = (before + after).normalized();
    // Dividing by the cosine of half the turn keeps the line's width round a corner: a right angle
    // gives 1 / 0.707, or 1.41 units. The lower bound of 0.5 stops a sharp corner from growing
    // into a long spike.
    return between / std::max(between.dot(after), 1 / maxMitre);
}

}  // namespace

void DrawNode::clear() {
    _corners.clear();
    _chunks.clear();
    _mesh.clear();
}

void DrawNode::drawDot(Vec2 center, float radius, Color color) {
    drawSegment(center, center, radius, color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color color) {
    const float heading = (to - from).angle();
    std::vector<Vec2> points;
    // One half turn round the far end and one round the near end join into a single outline. When
    // both ends are the same point they make a full circle, whatever the heading.
    addArc(points, to, radius, heading - pi / 2, pi);
    addArc(points, from, radius, heading + pi / 2, pi);
    drawSolidPolygon(points, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, float width, Color color) {
    drawPolyline(std::array{from, to}, width, color);
}

void DrawNode::drawQuadCurve(Vec2 from, Vec2 control, Vec2 to, float width, Color color) {
    constexpr int steps = 32;
    std::vector<Vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        points.push_back(from.lerp(control, t).lerp(control.lerp(to, t), t));
    }
    drawPolyline(points, width, color);
}

void DrawNode::drawPolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    const std::vector<Vec2> path = withoutRepeats(points, closed);
    const int count = std::ssize(path);
    // A shape has to fit in one chunk, so a path of more than 16384 distinct points draws nothing.
    if (count < 2 || path.size() * 4 > maxChunkCorners) return;

    const int first = beginShape(count * 4);
    for (int i = 0; i < count; ++i) {
        // The feather moves the clear corner half a pixel out and the solid one half a pixel in,
        // so the fade is centred on the line's true edge.
        const Vec2 left = leftAt(path, i, closed), reach = left * (width / 2), feather = left / 2;
        _corners.push_back({path[i] + reach, feather, color.withAlpha(0)});
        _corners.push_back({path[i] + reach, -feather, color});
        _corners.push_back({path[i] - reach, feather, color});
        _corners.push_back({path[i] - reach, -feather, color.withAlpha(0)});
    }
    for (int i = 0; i < (closed ? count : count - 1); ++i) {
        const int here = first + i * 4, next = first + (i + 1) % count * 4;
        for (int band = 0; band < 3; ++band) addQuad(here + band, next + band, next + band + 1, here + band + 1);
    }
}

void DrawNode::drawSolidPolygon(std::span<const Vec2> points, Color color) {
    const std::vector<Vec2> path = withoutRepeats(points, true);
    const int count = std::ssize(path);
    if (count < 3 || path.size() * 2 > maxChunkCorners) return;
    float anticlockwiseArea = 0;
    // The sum is twice the signed area, and its sign tells whether a corner's left points into the
    // shape or out of it.
    for (int i = 2; i < count; ++i) anticlockwiseArea += (path[i - 1] - path[0]).cross(path[i] - path[0]);

    const int first = beginShape(count * 2);
    for (int i = 0; i < count; ++i) {
        const Vec2 inwards = leftAt(path, i, true) * (anticlockwiseArea > 0 ? 0.5f : -0.5f);
        _corners.push_back({path[i], inwards, color});
        _corners.push_back({path[i], -inwards, color.withAlpha(0)});
        const int here = first + i * 2, next = first + (i + 1) % count * 2;
        addQuad(here, next, next + 1, here + 1);
        // The inner corners form a fan from the first one. The first and last edges already touch
        // that corner and add no triangle, so five points give three.
        if (i > 0 && i < count - 1) addTriangle(first, here, next);
    }
}

int DrawNode::beginShape(std::size_t cornerCount) {
    // A shape is never split: with 65530 corners in the chunk, a line's 8 would make 65538, so a
    // new chunk starts. Indices count from the chunk's first corner.
    if (_chunks.empty() || _corners.size() + cornerCount - _chunks.back().firstCorner > maxChunkCorners) {
        _chunks.push_back({_corners.size()});
    }
    return static_cast<int>(_corners.size() - _chunks.back().firstCorner);
}

void DrawNode::addTriangle(int a, int b, int c) {
    for (const int index : {a, b, c}) _chunks.back().indices.push_back(index);
}

void DrawNode::addQuad(int a, int b, int c, int d) {
    addTriangle(a, b, c);
    addTriangle(a, c, d);
}

void DrawNode::draw(DrawList& list, const DrawState& state) {
    const Transform& toWorld = state.toWorld;
    // A flat transform would make the scale 0 and the division below meaningless.
    if (!toWorld.isInvertible()) return;
    const float scale = std::sqrt(std::abs(toWorld.a * toWorld.d - toWorld.b * toWorld.c));
    const float pixelSize = 1 / (scale * list.getPixelsPerPoint());
    // A new pixel size moves all feathered corners, so the mesh is rebuilt. Otherwise the loop
    // converts just the corners added since the last draw, which is why clear() must empty both
    // lists.
    if (std::exchange(_meshPixelSize, pixelSize) != pixelSize) _mesh.clear();
    for (const Corner& corner : std::span(_corners).subspan(_mesh.size())) {
        _mesh.push_back({corner.position + corner.feather * pixelSize, {}, corner.color});
    }
    for (std::size_t i = 0; i < _chunks.size(); ++i) {
        const std::size_t first = _chunks[i].firstCorner;
        const std::size_t end = i + 1 < _chunks.size() ? _chunks[i + 1].firstCorner : _mesh.size();
        list.addMesh(state, nullptr, std::span(_mesh).subspan(first, end - first), _chunks[i].indices);
    }
}

}  // namespace engine
