/*
 * Reads lengths, pairs and boxes from Json, and fails at the source's origin when their shape is
 * wrong. A length is kept as a share plus points. Pair::of() works it out against the given whole.
 */
#include "tools/pack/Measure.h"

#include <algorithm>
#include <cstdlib>

namespace pack {

Pair Pair::of(const Json& source, Pair whole) {
    const auto [x, y] = bothOf(source);
    return {Length::of(x).within(whole.x), Length::of(y).within(whole.y)};
}

Box Box::of(const Json& source) {
    const auto& values = source.items();
    if (values.size() != 4) source.fail("expected [x, y, width, height]");
    return {{values[0].number(), values[1].number()}, {values[2].number(), values[3].number()}};
}

Length Length::of(const Json& source) {
    if (!source.isString()) return {0, source.number()};
    char* rest = nullptr;
    // Each strtod leaves `rest` at the first character it did not read: "100%-40" gives 100, then
    // the mark, then -40, so a whole of 200 yields 160.
    const double percent = std::strtod(source.string().c_str(), &rest);
    const bool marked = *rest == '%';
    const double points = marked ? std::strtod(rest + 1, &rest) : 0;
    if (!marked || *rest != '\0') source.fail(source.dump() + " is no length: write 40, \"50%\" or \"100%-40\"");
    return {percent / 100, points};
}

std::pair<Json, Json> bothOf(const Json& source) {
    if (!source.isArray()) return {source, source};
    if (source.items().size() != 2) source.fail("expected two values, found " + source.dump());
    return {source.items()[0], source.items()[1]};
}

double scaleToFit(Pair content, Pair room) {
    // The tighter side decides: 100 by 50 in 50 by 50 gives 0.5. The lower bound avoids division
    // by zero for empty content.
    return std::min(room.x / std::max(content.x, 1e-6), room.y / std::max(content.y, 1e-6));
}

}  // namespace pack
