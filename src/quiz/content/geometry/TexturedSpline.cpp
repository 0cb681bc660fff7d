/*
 * Draws a texture along a smooth curve through or near a list of points. The points are
 * interpolated into a path, each path point becomes a rib across the stroke, and the ribs go to
 * the underlying strip together with a matching content size. Texture, scale and repetition are
 * all worked into the ribs, so each setter rebuilds them.
 */
#include "quiz/content/geometry/TexturedSpline.h"

#include "engine/draw/Texture.h"

using namespace engine;

TexturedSpline* TexturedSpline::create(std::vector<Vec2> points, int segments, std::string_view textureFile,
                                       InterpolationType type) {
    return create(std::move(points), segments, textures::get(textureFile), type);
}

TexturedSpline* TexturedSpline::create(std::vector<Vec2> points, int segments, TextureRef texture,
                                       InterpolationType type) {
    if (!texture || points.size() < 4) return nullptr;
    return make<TexturedSpline>(std::move(points), segments, std::move(texture), type);
}

TexturedSpline::TexturedSpline(std::vector<Vec2> points, int segments, TextureRef texture, InterpolationType type)
    : TexturedStrip(std::move(texture)), _points(std::move(points)), _segments(segments), _type(type) {
    setAnchorPoint(anchor::center);
    rebuild();
}

void TexturedSpline::setTexture(TextureRef texture) {
    // The new texture must be in place first, as the rebuild takes the stroke's width from its
    // size.
    TexturedStrip::setTexture(std::move(texture));
    rebuild();
}

void TexturedSpline::setStrokeScale(float scale) {
    _strokeScale = scale;
    rebuild();
}

void TexturedSpline::setIsTextureRepeated(bool repeated) {
    _repeated = repeated;
    rebuild();
}

std::vector<Vec2> TexturedSpline::GetInterpolatedPath(int segments) const {
    segments = std::max(segments, 1);
    std::vector<Vec2> path;
    for (int span = 0; span + 1 < std::ssize(_points); ++span) {
        // A span leaves out its end, which is the start of the next; only the last point is added
        // afterwards. Four points with 10 segments give 31 path points.
        for (int i = 0; i < segments; ++i) path.push_back(GetInterpolation(static_cast<float>(i) / segments, span));
    }
    if (!_points.empty()) path.push_back(_points.back());
    return path;
}

Vec2 TexturedSpline::GetInterpolation(float t, int span) const {
    const int last = static_cast<int>(_points.size()) - 1;
    // Beyond either end the outermost point is repeated, so the first and last spans have four
    // points as well.
    const auto point = [&](int index) { return _points[std::clamp(index, 0, last)]; };
    // A B-spline would not begin on its first point, so that start is set here, as the path's end
    // is by its last point.
    if (span >= last || (span == 0 && t == 0)) return point(span);

    const Vec2 p0 = point(span - 1), p1 = point(span), p2 = point(span + 1), p3 = point(span + 2);
    // The cubic term is the same for the B-spline and for the default, a Catmull-Rom curve that
    // passes through the points.
    const Vec2 cubic = (p3 - p0 + (p1 - p2) * 3) * (t * t * t);
    switch (_type) {
        case InterpolationType::LINEAR: return p1.lerp(p2, t);
        case InterpolationType::B_SPLINE:
            return (p0 + p1 * 4 + p2 + (p2 - p0) * (3 * t) + (p0 - p1 * 2 + p2) * (3 * t * t) + cubic) / 6;
        default: return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (t * t) + cubic) / 2;
    }
}

std::vector<TexturedSpline::Rib> TexturedSpline::buildGeometry() const {
    const Size tile = getTexture() ? getTexture()->getSize() * _strokeScale : Size{};
    if (tile.isEmpty()) return {};

    const std::vector<Vec2> path = GetInterpolatedPath(_segments);
    std::vector<Rib> ribs;
    float length = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec2 arriving = i > 0 ? (path[i] - path[i - 1]).normalized() : Vec2{};
        const Vec2 leaving = i + 1 < path.size() ? (path[i + 1] - path[i]).normalized() : Vec2{};
        // The sum of both directions makes the rib halve the bend, so neighbouring pieces share
        // one edge; at the ends only one direction counts.
        const Vec2 toLeft = (arriving + leaving).perpendicular().normalized() * (tile.height / 2);
        // Measured along the top edge, not the middle line; the last rib in the list is still the
        // previous one.
        if (i > 0) length += ribs.back().top.distanceTo(path[i] + toLeft);
        ribs.push_back({path[i] + toLeft, path[i] - toLeft, length});
    }

    // Whole tiles only, slightly stretched or squeezed to fit: a length of 240 with tiles 100 wide
    // gives 2 repeats of 120. A short stroke still gets one.
    const float repeats = _repeated ? std::max(std::round(length / tile.width), 1.f) : 1;
    // Until here along held a length; now it runs from 0 to the number of repeats.
    for (Rib& rib : ribs) rib.along = length > 0 ? repeats * (rib.along / length) : 0;
    return ribs;
}

void TexturedSpline::rebuild() {
    const std::vector<Rib> ribs = buildGeometry();
    // Starts at a real rib, since starting at the origin would stretch the box to there.
    Rect box{ribs.empty() ? Vec2{} : ribs.front().top, {}};
    for (const Rib& rib : ribs) box = box.unitedWith({rib.top, {}}).unitedWith({rib.bottom, {}});
    setRibs(ribs);
    setContentSize(box.size);
}
