#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tools/pack/Json.h"

namespace pack {

/// A colour with channels from 0 to 255.
struct Color {
    int red = 0, green = 0, blue = 0, alpha = 255;

    /// A name of the palette or "#RGB", "#RRGGBB", "#RRGGBBAA"; then any shades (".dark", ".deep", ".light", ".pale",
    /// ".text"); then an opacity in percent ("/40").
    static std::optional<Color> parse(std::string_view text);
    /// The same, or [r, g, b] or [r, g, b, a]. Fails on anything else.
    static Color of(const Json& source);

    /// "#RRGGBB", or "#RRGGBBAA" when it is not opaque.
    std::string hex() const;
    /// The ratio, from 1 to 21, by which accessibility guidelines judge text.
    double contrastWith(const Color& other) const;
};

}  // namespace pack
