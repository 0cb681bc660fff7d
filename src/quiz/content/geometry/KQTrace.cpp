/*
 * Turns the JSON text of a tracing into sorted points and strokes, and places its points on a
 * picture of any size. Strokes hold only the orders of their points, so a caller looks each one up
 * through getPoint or getLocation.
 */
#include "quiz/content/geometry/KQTrace.h"

#include <algorithm>
#include <charconv>

#include "core/Json.h"
#include "core/kqhelper/String.h"

namespace math {

namespace {

std::vector<int> readOrders(const std::string& list) {
    std::vector<int> orders;
    for (const std::string& piece : kqhelper::string::split(list, ',')) {
        // from_chars does not skip leading blanks, so without the trim the 2 in "1, 2" would be
        // lost.
        const std::string digits = kqhelper::string::str_trim(piece);
        int order = 0;
        // Only the start has to be a number: "3x" gives 3, while an empty piece or a number too
        // large for int is dropped.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), order).ec == std::errc{})
            orders.push_back(order);
    }
    return orders;
}

}  // namespace

KQTrace KQTrace::create(std::string_view text) {
    const Json source = Json::fromText(text);
    KQTrace trace;
    for (const Json& point : source.getArray("position")) {
        trace.points.push_back({point.getInt(static_cast<int>(trace.points.size()), "order"),
                                point.getInt(0, "horizontal_axis"), point.getInt(0, "vertical_axis")});
    }
    for (const Json& path : source.getArray("paths")) {
        trace.paths.push_back({path.getInt(static_cast<int>(trace.paths.size()), "path_number"),
                               readOrders(path.getString("", "point"))});
    }
    // Stable, so points that share an order stay as in the text, and getPoint finds the earliest
    // of them.
    std::ranges::stable_sort(trace.points, {}, &KQPoint::order);
    std::ranges::stable_sort(trace.paths, {}, &KQPart::path_number);
    return trace;
}

KQPoint KQTrace::getPoint(int order) const {
    const auto point = std::ranges::find(points, order, &KQPoint::order);
    return point == points.end() ? KQPoint{} : *point;
}

engine::Vec2 KQTrace::getLocation(int order, engine::Vec2 center, engine::Size area) const {
    return getLocation(getPoint(order), center, area);
}

engine::Vec2 KQTrace::getLocation(KQPoint point, engine::Vec2 center, engine::Size area) {
    // The float divisor keeps the fraction: 500 and 250 on a 200 by 100 picture lie 100 from its
    // left and 25 from its bottom. The zero point of an unknown order falls on the lower left
    // corner.
    return engine::Rect::around(center, area).at(point.horizontal_axis / 1000.f, point.vertical_axis / 1000.f);
}

}  // namespace math
