/*
 * Eases a progress value by looking up the curve's start in a table and mirroring it for the other
 * ends. The table serves named() as well, which matches its names followed by In, Out or InOut, so
 * its order must stay that of Curve.
 */
#include "engine/Easing.h"

#include <array>
#include <cmath>

#include "engine/Geometry.h"

namespace engine {
namespace {

// Four parabolas that meet at 1: the first reaches it at t = 1/2.75, the second dips to 0.75 at
// 1.5/2.75 and is back at 1 at 2/2.75.
float bounceOut(float t) {
    constexpr float k = 7.5625f, span = 2.75f;
    const auto arc = [t](float middle, float top) { return k * (t - middle / span) * (t - middle / span) + top; };
    if (t < 1 / span) return arc(0, 0);
    if (t < 2 / span) return arc(1.5f, 0.75f);
    if (t < 2.5f / span) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float elasticIn(float t, float period) {
    if (period <= 0) period = 0.3f;
    // At t = 1 the sine is -1 and the result 1. At 0 the formula comes close to 0 but need not hit
    // it, which the operator's own answer for 0 covers.
    return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * pi / period);
}

struct Shape {
    std::string_view name;
    /// The curve at the start of a motion. The other ends are mirror images of it.
    float (*in)(float t, float parameter);
};

/// In the order of Curve.
constexpr std::array<Shape, 12> shapes{{
    {"linear", [](float t, float) { return t; }},
    {"rate", [](float t, float rate) { return std::pow(t, rate > 0 ? rate : 2); }},
    {"quad", [](float t, float) { return t * t; }},
    {"cubic", [](float t, float) { return t * t * t; }},
    {"quart", [](float t, float) { return t * t * t * t; }},
    {"quint", [](float t, float) { return t * t * t * t * t; }},
    {"sine", [](float t, float) { return 1 - std::cos(t * pi / 2); }},
    {"expo", [](float t, float) { return std::exp2(10 * (t - 1)); }},
    {"circle", [](float t, float) { return 1 - std::sqrt(1 - t * t); }},
    {"back", [](float t, float) { return t * t * (2.70158f * t - 1.70158f); }},
    {"elastic", elasticIn},
    {"bounce", [](float t, float) { return 1 - bounceOut(1 - t); }},
}};

}  // namespace

float Easing::operator()(float t) const {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const auto in = [this](float x) { return shapes[static_cast<std::size_t>(curve)].in(x, parameter); };
    switch (ends) {
        case Ends::In: return in(t);
        case Ends::Out: return 1 - in(1 - t);
        case Ends::InOut: break;
    }
    // Each half is the curve at half size. With quad, 0.25 gives 0.5 * 0.5 / 2 = 0.125, and 0.75
    // gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

Easing Easing::reversed() const {
    if (ends == Ends::InOut) return *this;
    return {curve, ends == Ends::In ? Ends::Out : Ends::In, parameter};
}

std::optional<Easing> Easing::named(std::string_view name) {
    // The one name that needs no suffix; a bare "sine" gives nothing. The parameter stays 0 for
    // every name, so "rateIn" has a power of 2.
    if (name == "linear") return Easing{};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!name.starts_with(shapes[i].name)) continue;
        const auto curve = static_cast<Curve>(i);
        const std::string_view suffix = name.substr(shapes[i].name.size());
        if (suffix == "In") return Easing{curve, Ends::In};
        if (suffix == "Out") return Easing{curve, Ends::Out};
        if (suffix == "InOut") return Easing{curve, Ends::InOut};
    }
    return std::nullopt;
}

}  // namespace engine
