#pragma once

#include <optional>

#include "engine/Geometry.h"

namespace engine {

/// How a picture fills a box of another shape. Cover crops it to the box.
enum class Fit { Stretch, Contain, Cover };

/// Gaps or borders on the four sides of a box.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    static constexpr Insets all(float each) { return {each, each, each, each}; }
};

/// How a widget draws its pictures at a size that is not theirs.
struct PictureStyle {
    Fit fit = Fit::Stretch;
    bool sliced = false;
    /// The borders that slicing does not stretch; by default a third of the picture each.
    std::optional<Insets> borders;
};

}  // namespace engine
