/*
 * Tests a point against triangles, circles, ellipses, polygons and the opaque pixels of a picture.
 * Both polygon forms end in the same ray count, the ring being first unrolled into a list of
 * corners. Picture taps are scaled from node units to pixels before the alpha is read.
 */
#include "quiz/content/geometry/Shape2DHitUtility.h"

#include "engine/draw/Bitmap.h"
#include "engine/draw/Texture.h"

using namespace engine;

bool Shape2DHitUtility::isSameSide(Vec2 a, Vec2 b, Vec2 p1, Vec2 p2) {
    // The cross products have the same sign on the same side; a point on the line gives 0, which
    // passes, so edges count as hits.
    return (a - b).cross(p1 - a) * (a - b).cross(p2 - a) >= 0;
}

bool Shape2DHitUtility::tapsOnTriangle2D(Vec2 a, Vec2 b, Vec2 c, Vec2 point) {
    // Each edge compares the point with the opposite corner, so the corners may run either way
    // round.
    return isSameSide(b, c, a, point) && isSameSide(c, a, b, point) && isSameSide(a, b, c, point);
}

bool Shape2DHitUtility::tapsOnCircle2D(Vec2 center, float radius, Vec2 point) {
    return center.distanceTo(point) <= radius;
}

bool Shape2DHitUtility::tapsOnElipse2D(Vec2 center, float radiusX, float radiusY, Vec2 point) {
    // Dividing by the radii turns the ellipse into a circle of radius 1; neither radius may be 0.
    const Vec2 onUnitCircle{(point.x - center.x) / radiusX, (point.y - center.y) / radiusY};
    return onUnitCircle.dot(onUnitCircle) <= 1;
}

/// Counts the edges that a ray from the point to the right crosses.
Shape2DHitUtility::Where Shape2DHitUtility::PointInPolygon(Vec2 point, std::span<const Vec2> corners) {
    bool inside = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec2 from = corners[i] - point;
        const Vec2 to = corners[(i + 1) % corners.size()] - point;
        // A product of two floats is exact in double, so the comparison with 0 below is not
        // blurred by multiplying.
        const double turn = double{from.x} * to.y - double{to.x} * from.y;
        // In line with both ends and not beyond either: the point is on the edge or on a corner.
        if (turn == 0 && from.dot(to) <= 0) return Where::Border;
        // An end level with the point counts as above it, so a ray through a corner is not counted
        // twice where the outline passes on. The second test keeps only edges to the right. Parts
        // that a self-crossing outline encloses twice come out as Outside.
        if ((from.y < 0) != (to.y < 0) && (turn > 0) == (to.y > from.y)) inside = !inside;
    }
    return inside ? Where::Inside : Where::Outside;
}

bool Shape2DHitUtility::tapsOnPolygon2D(Vec2 point, std::span<const Vec2> corners) {
    return PointInPolygon(point, corners) != Where::Outside;
}

std::optional<VertexPoint> Shape2DHitUtility::convertToVertexPoint(std::span<const Vec2> corners) {
    // A ring thus has at least one corner, which the modulo in next and prev relies on.
    if (corners.empty()) return std::nullopt;
    return VertexPoint(std::make_shared<const std::vector<Vec2>>(corners.begin(), corners.end()), 0);
}

Shape2DHitUtility::Where Shape2DHitUtility::PointInPolygon(Vec2 point, const VertexPoint& corner) {
    std::vector<Vec2> corners{corner.point()};
    // Corners are equal only within one shared ring, so the walk must start and end on the same
    // one; a ring of one corner stops at once.
    for (VertexPoint each = corner.next(); !(each == corner); each = each.next()) corners.push_back(each.point());
    return PointInPolygon(point, corners);
}

bool Shape2DHitUtility::tapsOnPolygon2D(Vec2 point, const VertexPoint& corner) {
    return PointInPolygon(point, corner) != Where::Outside;
}

bool Shape2DHitUtility::isZeroPixel(Color pixel) {
    return pixel == Color{0, 0, 0, 0};
}

bool Shape2DHitUtility::tapsOnNonTransparent(Vec2 point, const Bitmap& picture) {
    const int width = picture.getWidth();
    const int height = picture.getHeight();
    if (!Rect{0, 0, width, height}.contains(point)) return false;
    const int column = std::min(static_cast<int>(point.x), width - 1);
    // Pixel rows count from the top, points from the bottom: in a height of 100, y 100 is row 0,
    // and y 0 would be row 100, so it is held at 99.
    const int row = std::min(static_cast<int>(height - point.y), height - 1);
    return picture.getPixel(column, row).a > 0;
}

bool Shape2DHitUtility::touchOnImage(std::string_view file, Size size, Vec2 point) {
    const TextureRef texture = textures::get(file);
    // Also keeps the division below from meeting a zero size.
    if (!texture || size.isEmpty()) return false;
    const auto picture = texture->getBitmap();
    return tapsOnNonTransparent(
        {point.x * picture->getWidth() / size.width, point.y * picture->getHeight() / size.height}, *picture);
}
