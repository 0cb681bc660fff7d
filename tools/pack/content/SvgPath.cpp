/*
 * Turns SVG path text into strokes of sampled points. A reader takes the text from the front, one
 * command with its numbers at a time, and moves a pen along: a line becomes two points, a curve
 * 65. Each piece starts where the pen stands and leaves it at its last point. The base has to be
 * chosen before a command's numbers are read, since its points are measured from it.
 */
#include "tools/pack/content/SvgPath.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace pack::content {

using namespace engine;

namespace {

PathPiece sampled(const auto& pointAt) {
    constexpr int steps = 64;
    PathPiece piece;
    // The bound is inclusive, so 64 steps give 65 points, with t at 0 for the first and at 1 for
    // the last.
    for (int i = 0; i <= steps; ++i) piece.push_back(pointAt(static_cast<float>(i) / steps));
    return piece;
}

PathPiece bezier(const std::vector<Vec2>& controls) {
    return sampled([&](float t) {
        std::vector<Vec2> points = controls;
        // De Casteljau's rule: each round replaces neighbours by the point between them and drops
        // the last, so a cubic goes from 4 points to 3, 2 and 1. Quadratics start with 3.
        for (; points.size() > 1; points.pop_back()) {
            for (std::size_t i = 0; i + 1 < points.size(); ++i) points[i] = points[i].lerp(points[i + 1], t);
        }
        return points.front();
    });
}

/// Works in the space in which the ellipse is a unit circle.
PathPiece arc(Vec2 from, Vec2 to, Vec2 radii, float degrees, bool large, bool sweep) {
    const Transform toPath = Transform::rotation(-degrees) * Transform::scaling(std::abs(radii.x), std::abs(radii.y));
    // With a zero radius there is no unit circle to go back to, so the arc becomes a straight
    // piece. It still has two points, which users of a piece count on.
    if (!toPath.isInvertible() || from == to) return {from, to};

    const Vec2 start = toPath.inverse().apply(from);
    const Vec2 chord = toPath.inverse().apply(to) - start;
    const float half = chord.length() / 2;
    // Radii too small for the chord grow until it is a diameter: with radii of 5 and ends 20
    // apart, half is 2, so the radius becomes 2, which is 10 in the path, and the rise is 0.
    const float radius = std::max(half, 1.f);
    const float rise = std::sqrt(radius * radius - half * half) * (large == sweep ? -1 : 1);
    const Vec2 center = start + chord / 2 + chord.perpendicular().normalized() * rise;
    const float shortWay = 2 * std::asin(half / radius);
    const float turn = (large ? 2 * pi - shortWay : shortWay) * (sweep ? 1 : -1);

    PathPiece piece = sampled(
        [&](float t) { return toPath.apply(center + Vec2::forAngle((start - center).angle() + turn * t) * radius); });
    // Rounding in the trigonometry would leave the pen a little off the written end, and relative
    // commands would carry that on.
    piece.back() = to;
    return piece;
}

class PathReader {
public:
    explicit PathReader(const Json& data) : _data(data), _rest(data.string()) {}

    std::vector<Stroke> read() {
        char command = 0;
        while (skipSeparators()) {
            if (std::isalpha(static_cast<unsigned char>(_rest.front()))) {
                command = _rest.front();
                _rest.remove_prefix(1);
            }
            const bool relative = std::islower(command);
            _base = relative ? _pen : Vec2{};
            follow(static_cast<char>(std::toupper(command)));

            // Further numbers repeat a command, but after a move they draw lines, and nothing may follow a close.
            if (std::toupper(command) == 'M') command = relative ? 'l' : 'L';
            if (std::toupper(command) == 'Z') command = 0;
        }
        // An "M" right after another leaves a stroke with no pieces, and dotsOf takes the first
        // piece without asking.
        std::erase_if(_strokes, [](const Stroke& stroke) { return stroke.empty(); });
        return _strokes;
    }

private:
    void follow(char command) {
        if (_strokes.empty() && command != 'M') _data.fail("a path must begin with \"M\"");
        // With the pen at (10, 0) and the last control point at (8, 3) this is (12, -3). After a
        // move the control is the pen itself, and so is its mirror image.
        const Vec2 mirrored = _pen * 2 - _control;
        switch (command) {
            case 'M':
                _pen = _start = _control = point();
                _strokes.emplace_back();
                return;
            case 'L': return line(point());
            case 'H': return line({_base.x + number(), _pen.y});
            case 'V': return line({_pen.x, _base.y + number()});
            case 'Z': return line(_start);
            case 'C': return curve({_pen, point(), point(), point()});
            case 'S': return curve({_pen, mirrored, point(), point()});
            case 'Q': return curve({_pen, point(), point()});
            case 'T': return curve({_pen, mirrored, point()});
            case 'A': {
                const Vec2 radii{number(), number()};
                const float degrees = number();
                const bool large = number() != 0;
                const bool sweep = number() != 0;
                return draw(arc(_pen, point(), radii, degrees, large, sweep));
            }
            default:
                _data.fail(fmt::format("the path has no command that it knows before \"{}\"", _rest.substr(0, 12)));
        }
    }

    void line(Vec2 to) {
        if (to != _pen) draw({_pen, to});
    }

    void curve(const std::vector<Vec2>& controls) {
        draw(bezier(controls));
        // This has to follow draw, which sets the control to the pen.
        _control = controls[controls.size() - 2];
    }

    void draw(PathPiece piece) {
        _pen = _control = piece.back();
        _strokes.back().push_back(std::move(piece));
    }

    bool skipSeparators() {
        _rest.remove_prefix(std::min(_rest.find_first_not_of(" ,\t\n"), _rest.size()));
        return !_rest.empty();
    }

    float number() {
        skipSeparators();
        float value = 0;
        // Reading stops at the first character that cannot belong to the number, so "10-5" gives
        // 10 and then -5 without a separator.
        const auto [end, error] = std::from_chars(_rest.data(), _rest.data() + _rest.size(), value);
        if (error != std::errc{}) _data.fail(fmt::format("the path lacks a number before \"{}\"", _rest.substr(0, 12)));
        _rest.remove_prefix(end - _rest.data());
        return value;
    }

    Vec2 point() { return _base + Vec2{number(), number()}; }

    const Json& _data;
    std::string_view _rest;
    std::vector<Stroke> _strokes;
    Vec2 _pen;
    Vec2 _start;
    /// What a command's numbers are measured from.
    Vec2 _base;
    /// The last control point of the curve before, or the pen.
    Vec2 _control;
};

}  // namespace

std::vector<Stroke> readSvgPath(const Json& data) {
    return PathReader(data).read();
}

}  // namespace pack::content
