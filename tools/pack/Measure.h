#pragma once

#include "tools/pack/Json.h"

namespace pack {

/// A point or a size, in points.
struct Pair {
    double x = 0, y = 0;

    /// [x, y], or one number for both. Each may also be a share of `whole`: "50%", "100%-40".
    static Pair of(const Json& source, Pair whole);
    static Pair of(const Json& source) { return of(source, Pair{0, 0}); }
    static Pair of(const Json& source, Pair whole, Pair fallback) {
        return source.isNull() ? fallback : of(source, whole);
    }
    Json json() const { return Json::array({x, y}); }

    Pair operator+(Pair other) const { return {x + other.x, y + other.y}; }
    Pair operator-(Pair other) const { return {x - other.x, y - other.y}; }
    Pair operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const Pair&) const = default;
};

/// A rectangle by its top left corner.
struct Box {
    Pair corner, size;

    /// [x, y, width, height]
    static Box of(const Json& source);
    Pair centre() const { return corner + size * 0.5; }
};

/// A length as it is written: 40, "50%" or "100%-40".
struct Length {
    double share = 0, points = 0;

    static Length of(const Json& source);
    double within(double whole) const { return share * whole + points; }
};

/// The two values of [x, y], or a single value twice.
std::pair<Json, Json> bothOf(const Json& source);

/// The largest scale at which `content` fits in `room`.
double scaleToFit(Pair content, Pair room);

}  // namespace pack
