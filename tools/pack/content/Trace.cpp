#include "tools/pack/content/Trace.h"

#include <limits>

#include <fmt/ranges.h>

#include "tools/pack/content/SvgPath.h"

namespace pack::content {

using engine::Vec2;

namespace {

Vec2 pairOf(const Json& pair) {
    if (pair.items().size() != 2) pair.fail("two numbers are wanted here");
    return {pair.items()[0].number(), pair.items()[1].number()};
}

/// Dots at even distances, as near to `step` as fits, after the line's start and up to its end.
std::vector<Vec2> dotsAlong(const PathPiece& line, float step) {
    std::vector<float> reach{0};
    for (std::size_t i = 1; i < line.size(); ++i) reach.push_back(reach.back() + line[i].distanceTo(line[i - 1]));

    std::vector<Vec2> dots;
    const int count = step > 0 ? static_cast<int>(std::round(reach.back() / step)) : 1;
    for (int dot = 1; dot < count; ++dot) {
        const float distance = reach.back() * dot / count;
        const auto i = std::ranges::lower_bound(reach, distance) - reach.begin();
        dots.push_back(line[i - 1].lerp(line[i], (distance - reach[i - 1]) / (reach[i] - reach[i - 1])));
    }
    dots.push_back(line.back());
    return dots;
}

/// Joins the pieces that run smoothly into one another, so that only corners are bound to get a dot.
Stroke joinedAtSmoothNodes(const Stroke& stroke) {
    constexpr float smoothCosine = 0.95f;
    Stroke lines;
    Vec2 heading;
    for (const PathPiece& piece : stroke) {
        if (heading.dot((piece[1] - piece[0]).normalized()) < smoothCosine) lines.push_back({piece.front()});
        lines.back().insert(lines.back().end(), piece.begin() + 1, piece.end());
        heading = (piece.back() - piece[piece.size() - 2]).normalized();
    }
    return lines;
}

std::vector<Vec2> dotsOf(const Stroke& stroke, float step) {
    std::vector<Vec2> dots{stroke.front().front()};
    for (const PathPiece& line : step > 0 ? joinedAtSmoothNodes(stroke) : stroke) {
        for (const Vec2 dot : dotsAlong(line, step)) dots.push_back(dot);
    }
    return dots;
}

}  // namespace

Json compileTrace(const Json& source, const Json& pictureSize) {
    source.allowOnly({"points", "paths", "step", "box", "first", "share"});
    const Vec2 box = pairOf(source.has("box") || pictureSize.isNull() ? source.at("box") : pictureSize);
    if (box.x <= 0 || box.y <= 0) source.fail("the box of a trace must have a size");
    const int first = source["first"].integer(1);

    std::vector<Vec2> points;
    for (const Json& point : source["points"].items()) points.push_back(pairOf(point));
    const auto orderOf = [&](Vec2 dot) {
        constexpr float samePlace = 0.5f;
        const auto known = std::ranges::find_if(points, [&](Vec2 point) { return point.distanceTo(dot) < samePlace; });
        if (known != points.end() && source["share"].boolean(true))
            return first + static_cast<int>(known - points.begin());
        points.push_back(dot);
        return first + static_cast<int>(points.size()) - 1;
    };

    Json paths = Json::array();
    for (const Json& data : source["paths"].list()) {
        for (const Stroke& stroke : readSvgPath(data)) {
            std::vector<int> orders;
            for (const Vec2 dot : dotsOf(stroke, static_cast<float>(source["step"].number(0))))
                orders.push_back(orderOf(dot));
            paths.push(Json::object({{"path_number", first + static_cast<int>(paths.items().size())},
                                     {"point", fmt::format("{}", fmt::join(orders, ","))}}));
        }
    }

    const auto thousandths = [](float fraction) { return static_cast<int>(std::lround(fraction * 1000)); };
    Json positions = Json::array();
    for (const Vec2 point : points) {
        positions.push(Json::object({{"order", first + static_cast<int>(positions.items().size())},
                                     {"horizontal_axis", thousandths(point.x / box.x)},
                                     {"vertical_axis", thousandths(1 - point.y / box.y)}}));
    }
    return Json::object({{"position", positions}, {"paths", paths}});
}

Json withPathsOfArt(const Json& source, const Json& picture) {
    if (!source.has("art")) return source;
    if (source.has("paths")) source.fail("a trace takes its paths from its art or has its own, not both");
    Json resolved = source;
    const Json name = resolved.take("art");
    const Json& paths = picture[name.string()];
    if (paths.isNull()) name.fail("the picture has no member \"" + name.string() + "\" to trace");
    return resolved.set("paths", paths);
}

Json withCentresOfArt(const Json& source, const Json& picture) {
    if (!source.has("centres")) return source;
    if (source.has("points"))
        source.fail("a trace takes its points from the centres of its art or has its own, not both");
    Json resolved = source;
    const Json name = resolved.take("centres");
    const Json& parts = picture[name.string()];
    if (parts.isNull()) name.fail("the picture has no member \"" + name.string() + "\" to take centres from");
    Json points = Json::array();
    for (const Json& part : parts.list()) {
        Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (const Stroke& stroke : readSvgPath(part)) {
            for (const PathPiece& piece : stroke) {
                for (const Vec2 point : piece) {
                    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
                    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
                }
            }
        }
        const Vec2 middle = low.lerp(high, 0.5f);
        points.push(Json::array({Json(static_cast<double>(middle.x)), Json(static_cast<double>(middle.y))}));
    }
    return resolved.set("points", points);
}

}  // namespace pack::content
