/*
 * Applies a picture's effects by rewriting its SVG group in place. Most steps wrap what is there
 * in a new child and put attributes on that, so each effect acts on the result of those before it.
 * The order in applyEffects() therefore decides the look: the outline follows the shape after
 * clipping and turning, and the shadow is cast by picture and outline together.
 */
#include "tools/pack/picture/Effects.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "tools/pack/Product.h"
#include "tools/pack/picture/Svg.h"

namespace pack {
namespace {

// The weights add up to 1, so black gives 0 and white gives 1.
double brightness(const Color& color) {
    return (0.299 * color.red + 0.587 * color.green + 0.114 * color.blue) / 255;
}

/// `tint` in place of middle tones, keeping what is darker or lighter than those.
Color tinted(const Color& color, const Color& tint) {
    // A colour of this brightness becomes the tint itself. With a tint channel of 200, black gives
    // 50 (a quarter), brightness 0.62 gives 200, 0.81 gives 213 and white about 255; the square
    // keeps light tones near the tint until they are close to white.
    constexpr double middle = 0.62;
    const double light = brightness(color);
    const auto channel = [light](int value) {
        return static_cast<int>(light < middle ? value * (0.25 + 0.75 * light / middle)
                                               : value + (255 - value) * std::pow((light - middle) / (1 - middle), 2));
    };
    return {channel(tint.red), channel(tint.green), channel(tint.blue), color.alpha};
}

// Paints everything in one colour. Its transparency goes on the group as a whole, because
// overlapping shapes would otherwise show darker where they meet; the alpha is then set to 255 so
// that it does not count twice.
void fillWith(pugi::xml_node group, Color color) {
    if (color.alpha < 255) group.append_attribute("opacity") = color.alpha / 255.0;
    svg::recolor(group, [&](Color old) { return Color{color.red, color.green, color.blue, old.alpha}; });
    color.alpha = 255;
    // Reaches shapes that name no fill of their own and would otherwise be black.
    group.append_attribute("fill") = color.hex().c_str();
}

/// Moves the group's children into a new child, and gives that.
pugi::xml_node wrapChildren(pugi::xml_node group) {
    // The wrapper goes in first and then takes its next sibling until none is left, which keeps
    // the children in painting order.
    pugi::xml_node wrapper = group.prepend_child("g");
    while (const auto next = wrapper.next_sibling()) wrapper.append_move(next);
    return wrapper;
}

/// Lays copies of the group's shape, in one colour and moved by `offsets`, behind it.
void underlay(pugi::xml_node group, const Color& color, const std::vector<Pair>& offsets) {
    // Taken before the new child is added, or the copy would contain its own layer.
    const std::string shape = svg::textOf(group);
    pugi::xml_node under = group.prepend_child("g");
    pugi::xml_node copy = under.append_child("defs").append_child("g");
    copy.append_attribute("id") = "shape";
    svg::append(copy, shape, {});
    for (const Pair& offset : offsets) {
        svg::append(under, fmt::format("<use href='#shape' x='{:.2f}' y='{:.2f}'/>", offset.x, offset.y), {});
    }
    fillWith(under, color);
    // Comes last, when the definition and its uses are both in place. An outline and a shadow on
    // one picture each bring an id "shape".
    svg::isolateIds(under);
}

// Twenty points, 18 degrees apart, around the origin. For radius 3 the first is (3, 0) and the
// sixth (0, 3); copies of a shape moved to all of them look like a border 3 wide.
std::vector<Pair> ring(double radius) {
    constexpr int count = 20;
    std::vector<Pair> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        points.push_back(Pair{std::cos(angle), std::sin(angle)} * radius);
    }
    return points;
}

// The steps build on each other: "tint" sees colours that "recolor" has replaced, "grey" sees the
// tinted ones, and "silhouette" covers them all.
void changeColors(pugi::xml_node group, const Json& picture) {
    if (picture.has("recolor")) {
        std::map<std::string, Color> changes;
        for (const auto& [from, to] : picture["recolor"].members()) {
            // Both the listed colour and the one found in the picture are compared as hex() writes
            // them, not as the source spells them.
            changes[Color::of(Json(from).from(to.origin())).hex()] = Color::of(to);
        }
        svg::recolor(group, [&](Color old) { return changes.contains(old.hex()) ? changes[old.hex()] : old; });
    }
    if (picture.has("tint")) {
        svg::recolor(group, [tint = Color::of(picture["tint"])](Color old) { return tinted(old, tint); });
    }
    if (picture["grey"].boolean(false)) {
        svg::recolor(group, [](Color old) {
            const int level = static_cast<int>(brightness(old) * 255);
            return Color{level, level, level, old.alpha};
        });
    }
    if (picture.has("silhouette")) fillWith(wrapChildren(group), Color::of(picture["silhouette"]));
}

// The id is made from the measures, such as "clip100x50r8", so two clips that share an id also
// have the same shape. The rectangle starts at (0, 0), which the painted content must do too.
void clip(pugi::xml_node group, Pair size, double radius) {
    const std::string id = fmt::format("clip{}x{}r{}", size.x, size.y, radius);
    wrapChildren(group).append_attribute("clip-path") = fmt::format("url(#{})", id).c_str();
    svg::append(
        group,
        fmt::format("<clipPath id='{}'><rect width='{}' height='{}' rx='{}'/></clipPath>", id, size.x, size.y, radius),
        {});
}

void turn(pugi::xml_node group, const Json& picture, Pair centre) {
    const std::string flip = picture["flip"].string("");
    // Needed because the scaling below looks only at the first and last letter; "xy" satisfies
    // both tests.
    if (flip != "" && flip != "x" && flip != "y" && flip != "xy")
        picture["flip"].fail("\"flip\" is \"x\", \"y\" or \"xy\"");
    // SVG applies these from right to left: centre to the origin, mirror, rotate, and back. In a
    // 100 wide picture, "x" takes a point at 10 to -40, then 40, then 90.
    wrapChildren(group).append_attribute("transform") =
        fmt::format("translate({} {}) rotate({}) scale({} {}) translate({} {})", centre.x, centre.y,
                    picture["rotate"].number(0), flip.starts_with('x') ? -1 : 1, flip.ends_with('y') ? -1 : 1,
                    -centre.x, -centre.y)
            .c_str();
}

}  // namespace

void applyEffects(pugi::xml_node group, const Json& picture, Pair size) {
    changeColors(group, picture);
    if (picture.has("clip")) clip(group, size, picture["clip"].number());
    if (picture.has("flip") || picture.has("rotate")) turn(group, picture, size * 0.5);
    if (picture.has("outline")) {
        const auto [color, width] = bothOf(picture["outline"]);
        underlay(group, Color::of(color), ring(width.number()));
    }
    if (picture.has("shadow")) {
        const auto [color, depth] = bothOf(picture["shadow"]);
        underlay(group, Color::of(color), {{0, depth.number()}});
    }
    // Last, so that outline and shadow fade together with the picture as one layer.
    if (picture.has("opacity")) wrapChildren(group).append_attribute("opacity") = picture["opacity"].number();
}

}  // namespace pack
