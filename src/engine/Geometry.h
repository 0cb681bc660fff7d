#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>

namespace engine {

template <class T>
concept Number = std::is_arithmetic_v<T>;

constexpr float pi = std::numbers::pi_v<float>;
constexpr float toRadians(float degrees) {
    return degrees * pi / 180;
}
constexpr float toDegrees(float radians) {
    return radians * 180 / pi;
}

/// The nearest to `wanted` from `least` to `most`: where the middle of a piece goes to keep the piece whole inside a
/// span, `least` and `most` being the span's ends moved in by as far as the piece reaches to either side. Where the
/// span is narrower than the piece (`most` below `least`), the piece keeps to the span's low end, so that its left or
/// its bottom is seen.
constexpr float keptWithin(float wanted, float least, float most) {
    return std::clamp(wanted, least, std::max(least, most));
}

/// A point or a direction, in points. y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    constexpr Vec2 perpendicular() const { return {-y, x}; }
    constexpr Vec2 lerp(Vec2 to, float t) const { return *this + (to - *this) * t; }
    float length() const { return std::hypot(x, y); }
    float distanceTo(Vec2 other) const { return (other - *this).length(); }
    /// Radians, anticlockwise from the x axis.
    float angle() const { return std::atan2(y, x); }
    Vec2 normalized() const { return length() > 0 ? *this / length() : Vec2{}; }
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

namespace anchor {
constexpr Vec2 bottomLeft{0, 0}, bottom{0.5, 0}, bottomRight{1, 0};
constexpr Vec2 left{0, 0.5}, center{0.5, 0.5}, right{1, 0.5};
constexpr Vec2 topLeft{0, 1}, top{0.5, 1}, topRight{1, 1};
}  // namespace anchor

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto width, Number auto height)
        : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
    constexpr Size operator-(Size other) const { return {width - other.width, height - other.height}; }
    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }

    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
    /// The point at these fractions of the width and the height.
    constexpr Vec2 at(float x, float y) const { return {width * x, height * y}; }
    constexpr Vec2 at(Vec2 fractions) const { return at(fractions.x, fractions.y); }
    constexpr Vec2 center() const { return at(anchor::center); }
    /// The largest scale at which this size stays inside the box; 1 for an empty size.
    constexpr float scaleToFit(Size box) const {
        return isEmpty() ? 1 : std::min(box.width / width, box.height / height);
    }
    /// The smallest scale at which this size covers the box; 1 for an empty size.
    constexpr float scaleToCover(Size box) const {
        return isEmpty() ? 1 : std::max(box.width / width, box.height / height);
    }
};

/// A rectangle, given from its lower left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Vec2 origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(Number auto x, Number auto y, Number auto width, Number auto height)
        : origin(x, y), size(width, height) {}
    static constexpr Rect around(Vec2 center, Size size) { return {center - size.center(), size}; }

    constexpr bool operator==(const Rect&) const = default;
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }
    constexpr Vec2 at(float x, float y) const { return origin + size.at(x, y); }

    /// The edges count as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr bool contains(const Rect& other) const { return contains(other.origin) && contains(other.at(1, 1)); }
    constexpr bool intersects(const Rect& other) const {
        return minX() <= other.maxX() && other.minX() <= maxX() && minY() <= other.maxY() && other.minY() <= maxY();
    }
    /// Smaller by the margin on every side; a negative margin grows it.
    constexpr Rect inset(float margin) const { return around(center(), size - Size{2 * margin, 2 * margin}); }
    constexpr Rect unitedWith(const Rect& other) const {
        const Vec2 low{std::min(minX(), other.minX()), std::min(minY(), other.minY())};
        return {low, {std::max(maxX(), other.maxX()) - low.x, std::max(maxY(), other.maxY()) - low.y}};
    }
    /// Empty when the two do not meet.
    constexpr Rect intersectedWith(const Rect& other) const {
        const Vec2 low{std::max(minX(), other.minX()), std::max(minY(), other.minY())};
        return {low,
                {std::max(0.f, std::min(maxX(), other.maxX()) - low.x),
                 std::max(0.f, std::min(maxY(), other.maxY()) - low.y)}};
    }
};

/// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Transform translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
    static constexpr Transform scaling(float x, float y) { return {x, 0, 0, y, 0, 0}; }
    static Transform rotation(float degreesClockwise) {
        const Vec2 turn = Vec2::forAngle(-toRadians(degreesClockwise));
        return {turn.x, turn.y, -turn.y, turn.x, 0, 0};
    }

    constexpr bool operator==(const Transform&) const = default;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The box around the mapped rectangle.
    constexpr Rect apply(const Rect& rect) const {
        Rect box{apply(rect.origin), {}};
        for (const Vec2 corner : {rect.at(1, 0), rect.at(0, 1), rect.at(1, 1)}) {
            box = box.unitedWith({apply(corner), {}});
        }
        return box;
    }
    /// Applies `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    bool isInvertible() const { return std::abs(a * d - b * c) > 1e-12f; }
    /// A map that flattens the plane has no inverse: it gives one that sends every point far outside any box.
    Transform inverse() const {
        if (!isInvertible()) return {0, 0, 0, 0, -1e9f, -1e9f};
        const float k = 1 / (a * d - b * c);
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }
};

/// A colour whose alpha is not premultiplied.
struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color() = default;
    constexpr Color(int r, int g, int b, int a = 255) : r(channel(r)), g(channel(g)), b(channel(b)), a(channel(a)) {}
    /// From 0xRRGGBB.
    static constexpr Color hex(int rgb) { return {rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255}; }

    constexpr bool operator==(const Color&) const = default;
    constexpr Color withAlpha(int alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r / 255, g * o.g / 255, b * o.b / 255, a * o.a / 255}; }
    constexpr Color lerp(Color to, float t) const {
        const auto mix = [t](int from, int goal) { return static_cast<int>(from + (goal - from) * t + 0.5f); };
        return {mix(r, to.r), mix(g, to.g), mix(b, to.b), mix(a, to.a)};
    }

private:
    static constexpr std::uint8_t channel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }
};

namespace colors {
constexpr Color white{255, 255, 255}, black{0, 0, 0}, clear{0, 0, 0, 0};
}

}  // namespace engine
