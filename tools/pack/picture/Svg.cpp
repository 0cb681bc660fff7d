/*
 * Works on pugixml trees in place: parses fragments into them, prints them, and rewrites their
 * colours and ids. The rewriting functions take their elements from elementsBelow, so the
 * attributes of the root itself stay as they are. resolvePaints may add gradients with ids, so
 * isolateIds has to run after it if those are to be kept apart from other pictures' ids.
 */
#include "tools/pack/picture/Svg.h"

#include <fmt/format.h>

#include <sstream>

#include "tools/pack/Expand.h"
#include "tools/pack/Product.h"

namespace pack::svg {
namespace {

// Only these attributes are looked at, so a colour inside a "style" attribute is not seen.
constexpr const char* paintAttributes[] = {"fill", "stroke", "stop-color", "flood-color", "color"};

void forEachPaint(pugi::xml_node root, const std::function<void(pugi::xml_node, pugi::xml_attribute)>& visit) {
    for (const pugi::xml_node element : elementsBelow(root)) {
        for (const char* name : paintAttributes) {
            if (const auto attribute = element.attribute(name)) visit(element, attribute);
        }
    }
}

/// Gives the paint that refers to the gradient.
std::string addGradient(pugi::xml_node root, const std::string& paint, const Origin& origin) {
    // Named after the paint itself, so the same paint gives the same id.
    const std::string id = fmt::format("g{:.8}", hashOf(paint));
    const auto colors = split(paint, '>');
    std::string stops;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The colours are spread evenly from top to bottom: three stand at 0, 0.5 and 1.
        stops += fmt::format("<stop offset='{:.3f}' stop-color='{}'/>", i / std::max(1.0, colors.size() - 1.0),
                             Color::of(Json(colors[i]).from(origin)).hex());
    }
    append(root, fmt::format("<linearGradient id='{}' x2='0' y2='1'>{}</linearGradient>", id, stops), origin);
    return fmt::format("url(#{})", id);
}

bool isInMask(pugi::xml_node element) {
    return element && (std::string_view(element.name()) == "mask" || isInMask(element.parent()));
}

}  // namespace

void append(pugi::xml_node parent, std::string_view elements, const Origin& origin) {
    const auto parsed =
        parent.append_buffer(elements.data(), elements.size(), pugi::parse_default | pugi::parse_fragment);
    if (parsed) return;
    // Starts up to 30 characters before the fault, and no later than the end, beyond which substr
    // would throw.
    const auto near = std::min<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset - 30, 0), elements.size());
    throw SourceError(origin, fmt::format("faulty SVG ({}) near: {:.60}", parsed.description(), elements.substr(near)));
}

std::string textOf(pugi::xml_node parent) {
    std::ostringstream text;
    for (const pugi::xml_node child : parent) child.print(text, "", pugi::format_raw);
    return std::move(text).str();
}

std::vector<pugi::xml_node> elementsBelow(pugi::xml_node root) {
    std::vector<pugi::xml_node> elements;
    // A search that never succeeds visits every node below the root. The list is complete before a
    // caller changes the tree, so gradients added during a loop over it do not lengthen the loop.
    root.find_node([&](pugi::xml_node node) {
        if (node.type() == pugi::node_element) elements.push_back(node);
        return false;
    });
    return elements;
}

void resolvePaints(pugi::xml_node root, const Origin& origin) {
    forEachPaint(root, [&](pugi::xml_node, pugi::xml_attribute attribute) {
        const std::string paint = attribute.value();
        if (paint == "none" || paint == "currentColor" || paint.starts_with("url(") || paint.starts_with("rgb")) return;
        const bool isGradient = paint.find('>') != std::string::npos;
        attribute = (isGradient ? addGradient(root, paint, origin) : Color::of(Json(paint).from(origin)).hex()).c_str();
    });
}

void recolor(pugi::xml_node root, const std::function<Color(Color)>& change) {
    forEachPaint(root, [&](pugi::xml_node element, pugi::xml_attribute attribute) {
        // A mask's colours say where to paint, not with what.
        const auto color = Color::parse(attribute.value());
        if (color && !isInMask(element)) attribute = change(*color).hex().c_str();
    });
}

void isolateIds(pugi::xml_node root) {
    if (!root.find_node([](pugi::xml_node node) { return !node.attribute("id").empty(); })) return;
    // Taken before the first id changes, as the prefix depends on the content: equal content gets
    // equal ids.
    const std::string prefix = fmt::format("i{:.6}", hashOf(textOf(root)));
    for (const pugi::xml_node element : elementsBelow(root)) {
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            std::string value = attribute.value();
            if (name == "id") {
                attribute = (prefix + value).c_str();
            } else if (value.starts_with("url(#") || (name.ends_with("href") && value.starts_with('#'))) {
                // With the prefix "i12ab34", "url(#glow)" becomes "url(#i12ab34glow)". A link that
                // does not start with '#' leads out of the picture and is left alone.
                attribute = value.insert(value.find('#') + 1, prefix).c_str();
            }
        }
    }
}

}  // namespace pack::svg
