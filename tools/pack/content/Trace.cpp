/*
 * Makes documents of numbered dots, and of the paths that join them, from SVG path data. A trace
 * takes listed points and adds dots along its strokes; a picture of parts gets its points from the
 * parts' outlines or from their places in a tray. "art" and "centres" have to be resolved into
 * "paths" and "points" first, because the trace compiler allows neither. Positions leave as
 * thousandths of a box, with the vertical axis turned upwards, and paths refer to them by number.
 */
#include "tools/pack/content/Trace.h"

#include <limits>
#include <numeric>

#include <fmt/ranges.h>
#include <pugixml.hpp>

#include <sstream>

#include "tools/pack/Files.h"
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
        // The distance is above 0, so i is at least 1, and reach[i - 1] is strictly below
        // reach[i]. Repeated points in the line therefore cause no division by zero.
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
        // A cosine of 0.95 lets a turn of up to about 18 degrees count as smooth. A zero heading
        // before the first piece gives 0, which opens the line that the next statement adds to.
        if (heading.dot((piece[1] - piece[0]).normalized()) < smoothCosine) lines.push_back({piece.front()});
        lines.back().insert(lines.back().end(), piece.begin() + 1, piece.end());
        heading = (piece.back() - piece[piece.size() - 2]).normalized();
    }
    return lines;
}

// Puts the stroke's start first, since dotsAlong gives no dot for a start. Without a step each
// piece is a line of its own, so "M0 0 L10 0 L10 10" has 3 dots. The stroke must not be empty,
// which readSvgPath ensures.
std::vector<Vec2> dotsOf(const Stroke& stroke, float step) {
    std::vector<Vec2> dots{stroke.front().front()};
    for (const PathPiece& line : step > 0 ? joinedAtSmoothNodes(stroke) : stroke) {
        for (const Vec2 dot : dotsAlong(line, step)) dots.push_back(dot);
    }
    return dots;
}

/// The outlines of a part, each a closed ring of points.
using Rings = std::vector<std::vector<Vec2>>;

// Gathers the outlines of the element itself, when it is a path, and of the paths at any depth
// below it. The query leaves out the element itself, so none is taken twice. Strokes of fewer than
// 3 points enclose nothing and are dropped.
Rings ringsOf(pugi::xml_node group, const Json& name) {
    Rings rings;
    const auto addPath = [&](pugi::xml_node path) {
        if (path.attribute("transform")) name.fail("a part's paths must be drawn without a transform");
        for (const Stroke& stroke : readSvgPath(Json(std::string(path.attribute("d").value())).from(name.origin()))) {
            std::vector<Vec2> ring;
            for (const PathPiece& piece : stroke) ring.insert(ring.end(), piece.begin(), piece.end());
            if (ring.size() >= 3) rings.push_back(std::move(ring));
        }
    };
    if (std::string_view(group.name()) == "path") addPath(group);
    for (const pugi::xpath_node found : group.select_nodes(".//path")) addPath(found.node());
    if (rings.empty()) name.fail(fmt::format("the part \"{}\" has no path to fill", name.string()));
    return rings;
}

/// Even-odd, over all rings, as a fill would have it.
bool isInside(const Rings& rings, Vec2 point) {
    bool inside = false;
    for (const auto& ring : rings) {
        // j starts at the last point, so the edge from the last to the first is tested too, and an
        // open path counts as closed.
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Vec2 a = ring[i];
            const Vec2 b = ring[j];
            // An edge counts when it crosses the point's height to the right of it. In a square
            // from 0 to 10 with a hole from 3 to 7, (1, 5) has 3 crossings and is inside, while
            // (5, 5) has 2 and is not. The first test also keeps b.y - a.y from being zero.
            if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

// Measures to the nearest spot on any edge, whether the point is in the part or outside it, so a
// caller has to ask isInside first.
float distanceToEdge(const Rings& rings, Vec2 point) {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Vec2 edge = ring[i] - ring[j];
            const float along =
                edge.dot(edge) > 0 ? std::clamp((point - ring[j]).dot(edge) / edge.dot(edge), 0.f, 1.f) : 0;
            nearest = std::min(nearest, point.distanceTo(ring[j] + edge * along));
        }
    }
    return nearest;
}

/// The corners of the box around the rings.
std::pair<Vec2, Vec2> boxOf(const Rings& rings) {
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{-low.x, -low.y};
    for (const auto& ring : rings) {
        for (const Vec2 point : ring) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    return {low, high};
}

// For a crescent or a ring this can lie outside the part.
Vec2 middleOf(const Rings& rings) {
    const auto [low, high] = boxOf(rings);
    return (low + high) * 0.5f;
}

/// The point of the part farthest from its edges, where a finger or a label is surest to land on it.
Vec2 deepestPoint(const Rings& rings) {
    const auto [low, high] = boxOf(rings);
    constexpr int cells = 48;
    const Vec2 middle = (low + high) * 0.5f;
    Vec2 best = middle;
    // Lower than any distance by more than the tolerance, so the first point found inside is
    // taken. If the grid meets none, the middle of the box stays.
    float bestDistance = -1;
    Vec2 step = (high - low) * (1.f / cells);
    Vec2 from = low;
    // A coarse search over the whole part, and then a finer one around the best point found.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row <= cells; ++row) {
            for (int column = 0; column <= cells; ++column) {
                const Vec2 point{from.x + step.x * column, from.y + step.y * row};
                if (!isInside(rings, point)) continue;
                // Of points about as deep, the one nearest the middle, so that a long part has its point midway.
                const float distance = distanceToEdge(rings, point);
                const bool deeper = distance > bestDistance + 0.5f;
                const bool asDeep = distance > bestDistance - 0.5f;
                if (deeper || (asDeep && point.distanceTo(middle) < best.distanceTo(middle))) {
                    bestDistance = distance;
                    best = point;
                }
            }
        }
        // The second grid spans one coarse step to each side of the best point: in a box 960 wide
        // the step falls from 20 to about 0.83. The start must be set before the step shrinks.
        from = best - step;
        step = step * (2.f / cells);
    }
    return best;
}

// An SVG file looked up beside the file in which its name was written. The nodes that it hands out
// point into its document, so it must outlive them.
struct PartsFile {
    explicit PartsFile(const Json& name) {
        const auto path = (name.origin().file ? name.origin().file->parent_path() : "") / name.string();
        if (!std::filesystem::is_regular_file(path)) name.fail("there is no file " + path.string());
        if (!document.load_string(readFile(path).c_str())) name.fail("the file is no SVG");
        root = document.child("svg");
        std::istringstream numbers(root.attribute("viewBox").value());
        float left = 0;
        float top = 0;
        numbers >> left >> top >> box.x >> box.y;
        // Positions are later divided by the size alone, so another origin would shift them. The
        // numbers must be parted by blanks, since the stream stops at a comma.
        if (left != 0 || top != 0 || box.x <= 0 || box.y <= 0) name.fail("the <svg> needs a viewBox from 0 0");
    }

    pugi::xml_node part(const Json& id) const {
        const auto found =
            root.find_node([&](pugi::xml_node node) { return id.string() == node.attribute("id").value(); });
        if (!found) id.fail(fmt::format("there is no part \"{}\"", id.string()));
        return found;
    }

    pugi::xml_document document;
    pugi::xml_node root;
    Vec2 box;
};

/// The middles of boxes of these sizes, laid apart in the tray: in rows, the tallest first, each row and the rows
/// spread evenly over the room, with at least `gap` between two and at the edges.
std::vector<Vec2> laidApart(const std::vector<Vec2>& sizes, Vec2 tray, const Json& source) {
    constexpr float gap = 48;
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so that the first part of a row gives the row its height. Equal heights keep
    // the source's order.
    std::ranges::stable_sort(order, std::greater{}, [&](std::size_t i) { return sizes[i].y; });
    std::vector<std::vector<std::size_t>> rows;
    float rowWidth = 0;
    for (const std::size_t i : order) {
        if (sizes[i].x + 2 * gap > tray.x) source.fail("a part is wider than the tray");
        // rowWidth holds the gap at the left edge and one after each part. In a tray 1000 wide,
        // two parts of 400 reach 944; a third of 300 would need 1292 and opens a new row.
        if (rows.empty() || rowWidth + sizes[i].x + gap > tray.x) {
            rows.emplace_back();
            rowWidth = gap;
        }
        rows.back().push_back(i);
        rowWidth += sizes[i].x + gap;
    }
    float heights = 0;
    for (const auto& row : rows) heights += sizes[row.front()].y;
    if (heights + gap * static_cast<float>(rows.size() + 1) > tray.y) source.fail("the parts do not fit the tray");

    std::vector<Vec2> middles(sizes.size());
    // The room left over is shared out: rows 200 and 100 high in a tray 600 high get gaps of 100.
    // The check above keeps each gap at 48 or more.
    const float rowGap = (tray.y - heights) / static_cast<float>(rows.size() + 1);
    float top = rowGap;
    for (const auto& row : rows) {
        const float height = sizes[row.front()].y;
        float widths = 0;
        for (const std::size_t i : row) widths += sizes[i].x;
        const float columnGap = (tray.x - widths) / static_cast<float>(row.size() + 1);
        float left = columnGap;
        for (const std::size_t i : row) {
            // Stored under the part's own index, so the caller gets the places in the source's
            // order and not in the sorted one.
            middles[i] = {left + sizes[i].x / 2, top + height / 2};
            left += sizes[i].x + columnGap;
        }
        top += height + rowGap;
    }
    return middles;
}

}  // namespace

Json compilePartsTrace(const Json& source) {
    source.allowOnly({"file", "parts", "regions", "first", "at", "tray"});
    // Parts that are cut out to stand alone are placed by the middle of their box.
    const bool atMiddle = source["at"].string("deepest") == "middle";
    const bool inTray = source.has("tray");
    if (inTray && (source.has("at") || source.has("regions")))
        source.fail("parts laid apart in a tray have no \"at\" and no \"regions\"");
    const PartsFile file(source.at("file"));
    const Vec2 box = inTray ? pairOf(source["tray"]) : file.box;
    if (box.x <= 0 || box.y <= 0) source.fail("the tray must have a size");
    const int first = source["first"].integer(1);
    const auto thousandths = [](float fraction) { return static_cast<int>(std::lround(fraction * 1000)); };

    // In a box of 1000 by 600, (250, 150) becomes 250 across and 750 up, because SVG counts y
    // downwards.
    const auto point = [&](int order, Vec2 at) {
        return Json::object({{"order", order},
                             {"horizontal_axis", thousandths(at.x / box.x)},
                             {"vertical_axis", thousandths(1 - at.y / box.y)}});
    };
    std::vector<std::string> names;
    std::vector<Rings> parts;
    for (const Json& name : source.at("parts").list()) {
        parts.push_back(ringsOf(file.part(name), name));
        names.push_back(name.string());
    }
    std::vector<Vec2> trayPlaces;
    if (inTray) {
        std::vector<Vec2> sizes;
        for (const Rings& rings : parts) {
            const auto [low, high] = boxOf(rings);
            sizes.push_back(high - low);
        }
        trayPlaces = laidApart(sizes, box, source["tray"]);
    }
    Json positions = Json::array();
    Json inside = Json::array();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int order = first + static_cast<int>(i);
        if (inTray) {
            positions.push(point(order, trayPlaces[i]));
            continue;
        }
        positions.push(point(order, atMiddle ? middleOf(parts[i]) : deepestPoint(parts[i])));
        // With "first" at 1, two parts have the numbers 1 and 2 and their inner points 101 and
        // 102. The two runs stay apart as long as there are no more than 100 parts.
        if (atMiddle) inside.push(point(order + insideOffset, deepestPoint(parts[i])));
    }
    for (const Json& each : inside.items()) positions.push(each);
    Json paths = Json::array();
    for (const Json& region : source["regions"].list()) {
        std::vector<int> orders;
        for (const Json& name : region.list()) {
            // A part's place among the names gives the number that its position has: with parts a,
            // b and c counted from 1, the region c, a becomes "3,1".
            const auto found = std::ranges::find(names, name.string());
            if (found == names.end()) name.fail(fmt::format("\"{}\" is none of the parts", name.string()));
            orders.push_back(first + static_cast<int>(found - names.begin()));
        }
        paths.push(Json::object({{"path_number", first + static_cast<int>(paths.items().size())},
                                 {"point", fmt::format("{}", fmt::join(orders, ","))}}));
    }
    return Json::object({{"position", positions}, {"paths", paths}});
}

Json compileTrace(const Json& source, const Json& pictureSize) {
    source.allowOnly({"points", "paths", "step", "box", "first", "share"});
    const Vec2 box = pairOf(source.has("box") || pictureSize.isNull() ? source.at("box") : pictureSize);
    if (box.x <= 0 || box.y <= 0) source.fail("the box of a trace must have a size");
    const int first = source["first"].integer(1);

    std::vector<Vec2> points;
    for (const Json& point : source["points"].items()) points.push_back(pairOf(point));
    // A dot within half a unit of a known point takes its number, so a closed square without a
    // step reads "1,2,3,4,1" over 4 points. With "share" false each dot is a new point, and the
    // same square has 5.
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
    // Written after the paths, because their dots add to the points. The numbers count up from
    // first in the order of the points, just as orderOf gave them out.
    Json positions = Json::array();
    for (const Vec2 point : points) {
        positions.push(Json::object({{"order", first + static_cast<int>(positions.items().size())},
                                     {"horizontal_axis", thousandths(point.x / box.x)},
                                     {"vertical_axis", thousandths(1 - point.y / box.y)}}));
    }
    return Json::object({{"position", positions}, {"paths", paths}});
}

// Works on a copy, so the caller's source keeps its "art".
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
                // The bounds come from points on the curves, not from control points, which may
                // lie outside the shape. "M0 0 H10 V4" has its centre at (5, 2).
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
