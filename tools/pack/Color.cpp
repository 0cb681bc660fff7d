/*
 * Turns written colours into channel values and back into hex. Color::parse takes the text apart
 * from its right end, first an opacity and then one shade at a time, and calls itself on what is
 * left until a palette name or a hex number remains, so suffixes take effect from left to right.
 * Color::of adds arrays of channels and passes other values to parse. contrastWith also serves the
 * "text" shade, which chooses between ink and white.
 */
#include "tools/pack/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace pack {
namespace {

constexpr Color rgb(unsigned value) {
    return {static_cast<int>(value >> 16 & 255), static_cast<int>(value >> 8 & 255), static_cast<int>(value & 255)};
}

constexpr Color ink = rgb(0x23395B);
constexpr Color white = rgb(0xFFFFFF);

/// The palette, with the shades that were picked by eye.
const std::map<std::string_view, Color> palette = {
    {"ink", ink},
    {"white", white},
    {"white.dark", rgb(0xC9DDEE)},
    {"sky", rgb(0xBFEAFF)},
    {"sky.dark", rgb(0x8CCBEC)},
    {"sea", rgb(0x3FB4E8)},
    {"sea.dark", rgb(0x2590C4)},
    {"sand", rgb(0xFFE8B0)},
    {"sand.dark", rgb(0xE8C47A)},
    {"leaf", rgb(0x51CF66)},
    {"leaf.dark", rgb(0x34A84A)},
    {"sun", rgb(0xFFD43B)},
    {"sun.dark", rgb(0xE0A800)},
    {"orange", rgb(0xFF9F43)},
    {"orange.dark", rgb(0xD97A1E)},
    {"coral", rgb(0xFF6B6B)},
    {"coral.dark", rgb(0xD94848)},
    {"violet", rgb(0x7C66F0)},
    {"violet.dark", rgb(0x5F4BCB)},
    {"pink", rgb(0xFF9EC4)},
    {"wood", rgb(0xC98B52)},
    {"slate", rgb(0x5B6F8C)},
    {"grey", rgb(0xC3CEDB)},
    {"grey.dark", rgb(0x9FADBF)},
    {"mist", rgb(0xEEF5FB)},
    {"mist.dark", rgb(0xC9DDEE)},
    {"black", rgb(0x000000)},
    {"clear", {255, 255, 255, 0}},
};

// The whole text has to be digits of the base: "40x", a sign, an empty text or a value too large
// for unsigned gives nothing.
std::optional<unsigned> parseNumber(std::string_view digits, int base) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value, base);
    return error == std::errc() && end == digits.end() ? std::optional(value) : std::nullopt;
}

std::optional<Color> parseHex(std::string_view digits) {
    // Each digit is doubled, so "F80" is read as "FF8800".
    if (digits.size() == 3) return parseHex(fmt::format("{0}{0}{1}{1}{2}{2}", digits[0], digits[1], digits[2]));
    const auto value = parseNumber(digits, 16);
    if (!value || (digits.size() != 6 && digits.size() != 8)) return std::nullopt;
    if (digits.size() == 6) return rgb(*value);
    // Of eight digits the last two are the opacity: 7C66F080 splits into 7C66F0 and an alpha of
    // 128.
    Color color = rgb(*value >> 8);
    color.alpha = static_cast<int>(*value & 255);
    return color;
}

// A share of 0 gives `from` and 1 gives `to`, but the alpha stays that of `from`. Ink's red of 35
// mixed with white at 0.35 becomes 35 + 220 * 0.35 = 112.
Color mix(const Color& from, const Color& to, double share) {
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue), from.alpha};
}

/// Weak channels fall further than strong ones, so that the colour darkens without turning grey.
Color darken(const Color& color, double share) {
    // The 1 keeps black from dividing by zero.
    const double strongest = std::max({color.red, color.green, color.blue, 1});
    // The strongest channel loses just `share`, one near 0 almost twice that. Coral (255, 107,
    // 107) darkened by 0.38 becomes (158, 42, 42).
    const auto channel = [&](int value) { return static_cast<int>(value * (1 - share * (2 - value / strongest))); };
    return {channel(color.red), channel(color.green), channel(color.blue), color.alpha};
}

std::optional<Color> shade(const Color& color, std::string_view name) {
    if (name == "dark") return darken(color, 0.16);
    if (name == "deep") return darken(color, 0.38);
    if (name == "light") return mix(color, white, 0.35);
    if (name == "pale") return mix(color, white, 0.78);
    // The result is opaque whatever the colour's alpha, and a tie goes to ink.
    if (name == "text") return color.contrastWith(ink) >= color.contrastWith(white) ? ink : white;
    return std::nullopt;
}

// Relative luminance, from 0 for black to 1 for white: the sRGB channels are made linear before
// they are weighted.
double luminance(const Color& color) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

}  // namespace

std::optional<Color> Color::parse(std::string_view text) {
    // The whole text is looked up before any suffix is cut off, so "sun.dark" gives the palette's
    // own shade, while "leaf.deep", which has no entry, is computed from leaf.
    if (const auto named = palette.find(text); named != palette.end()) return named->second;
    if (const auto slash = text.rfind('/'); slash != std::string_view::npos) {
        auto color = parse(text.substr(0, slash));
        const auto percent = parseNumber(text.substr(slash + 1), 10);
        if (!color || !percent || *percent > 100) return std::nullopt;
        // The percentage scales the alpha that is there already, and the 50 rounds: "sea/50" has
        // (12750 + 50) / 100 = 128, and "sea/50/50" has 64.
        color->alpha = static_cast<int>((color->alpha * *percent + 50) / 100);
        return color;
    }
    if (const auto dot = text.rfind('.'); dot != std::string_view::npos) {
        const auto color = parse(text.substr(0, dot));
        return color ? shade(*color, text.substr(dot + 1)) : std::nullopt;
    }
    return text.starts_with('#') ? parseHex(text.substr(1)) : std::nullopt;
}

Color Color::of(const Json& source) {
    if (source.isArray() && (source.items().size() == 3 || source.items().size() == 4)) {
        const auto& channels = source.items();
        return {channels[0].integer(), channels[1].integer(), channels[2].integer(),
                channels.size() == 4 ? channels[3].integer() : 255};
    }
    const auto color = parse(source.text());
    if (!color) source.fail(fmt::format("\"{}\" is no colour", source.text()));
    return *color;
}

std::string Color::hex() const {
    return fmt::format("#{:02X}{:02X}{:02X}", red, green, blue) + (alpha == 255 ? "" : fmt::format("{:02X}", alpha));
}

double Color::contrastWith(const Color& other) const {
    // The 0.05 on both sides keeps the ratio finite against black: white on black is 1.05 / 0.05 =
    // 21, whichever of the two is asked.
    const double mine = luminance(*this) + 0.05;
    const double theirs = luminance(other) + 0.05;
    return std::max(mine, theirs) / std::min(mine, theirs);
}

}  // namespace pack
