#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The shape of an easing.
enum class Curve { Linear, Rate, Quad, Cubic, Quart, Quint, Sine, Expo, Circle, Back, Elastic, Bounce };

/// The end of a motion that the curve shapes.
enum class Ends { In, Out, InOut };

/// Maps even progress from 0 to 1 to eased progress.
struct Easing {
    Curve curve = Curve::Linear;
    Ends ends = Ends::In;
    /// The power of Rate, or the period of Elastic (0.3 when 0).
    float parameter = 0;

    float operator()(float t) const;
    /// The easing that retraces this one backwards.
    Easing reversed() const;
    /// From a name such as "linear", "sineInOut" or "backOut".
    static std::optional<Easing> named(std::string_view name);
};

}  // namespace engine
