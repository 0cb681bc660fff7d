/*
 * Compiles a tree of layout nodes and its timelines into the packed form. compileNode resolves a
 * node against the library, checks it, hands its members one by one to compileMember and then
 * calls itself for the children. On the way, pictures that have to be drawn go into the bundle,
 * and the files and text keys that the layout refers to are gathered in the caller's Needs.
 * Timelines come last, since they are taken from the compiled root.
 */
#include "tools/pack/scene/LayoutCompiler.h"

#include <fmt/format.h>

#include "tools/pack/Color.h"
#include "tools/pack/Expand.h"

namespace pack {
namespace {

constexpr int deepestLayoutNesting = 40;

bool isAmong(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::ranges::find(words, word) != words.end();
}

// The members are allowed for all types alike; whether one makes sense for the node's own type is
// not checked here.
void checkMembers(const Json& node) {
    // clang-format off
    node.allowOnly({
        "type", "name", "tag", "z", "children", "class", "timelines",
        "size", "at", "width", "height", "x", "y", "left", "right", "top", "bottom", "anchor",
        "scale", "rotation", "flipX", "flipY", "visible", "opacity", "color", "cascade", "ambient",
        "touch", "swallow", "enabled", "onClick", "onTouch", "onChange",
        "picture", "background", "gradient", "slice", "fit", "clip", "arrange", "gap", "padding", "gravity",
        "pressed", "disabled", "titleOffset", "mark", "selected", "fill", "thumb", "percent", "fromRight",
        "placeholder", "placeholderKey", "placeholderColor", "maxLength", "password",
        "direction", "innerWidth", "innerHeight", "bounce", "scrollBar", "magnet", "file", "play", "loop",
        "text", "textKey", "font", "fontSize", "textColor", "align", "valign", "outline", "shadow"});
    // clang-format on
    const std::string type = node["type"].string("node");
    if (!isAmong(type, {"node", "sprite", "layout", "image", "text", "richtext", "button", "checkbox", "slider", "bar",
                        "field", "scroll", "list", "animation", "file"})) {
        node["type"].fail(fmt::format("there is no node type \"{}\"", type));
    }
}

/// Splits a pair such as "size" into the two members of the packed form, unless the node has those.
void spread(Json& node, const char* pair, const char* first, const char* second) {
    // Taking the pair out keeps it from the packed form. A member of the node's own wins: "size"
    // [100, 50] beside "width" 80 gives a width of 80 and a height of 50.
    if (!node.has(pair)) return;
    const auto [one, other] = bothOf(node.take(pair));
    if (!node.has(first) && !one.isNull()) node.set(first, one);
    if (!node.has(second) && !other.isNull()) node.set(second, other);
}

/// The size at which the node shows its picture unstretched, when that is known here.
std::optional<Pair> shownSize(const Json& node) {
    // Needs "width" and "height" as plain numbers, so "size" must have been spread before. A
    // length in another form depends on more than this node, and gives no size.
    if (node.has("slice") || node["fit"].string("stretch") != "stretch") return std::nullopt;
    if (!node["width"].isNumber() || !node["height"].isNumber()) return std::nullopt;
    return Pair{node["width"].number(), node["height"].number()};
}

/// The list with its item at `index` changed.
Json withItem(const Json& list, std::size_t index, const std::function<Json(const Json&)>& change) {
    Json::Array items = list.items();
    // Also guards the access below, so a list without the wanted item is reported at its place in
    // the source.
    if (items.size() <= index) list.fail("this list is too short");
    items[index] = change(items[index]);
    return Json::array(std::move(items));
}

Json hexOf(const Json& color) {
    return Color::of(color).hex();
}

}  // namespace

Json LayoutCompiler::compile(const Json& source) {
    Json root = compileNode(source, 0);
    Json timelines = Json::array();
    // compileNode passes "timelines" through unchanged. They are taken out here so that the packed
    // form holds them beside the root and not inside it.
    for (const Json& timeline : flatten(root.take("timelines"))) timelines.push(compileTimeline(timeline));
    return Json::object({{"layout", 1}, {"root", std::move(root)}, {"timelines", std::move(timelines)}});
}

Json LayoutCompiler::compileNode(const Json& source, int depth) {
    // A layout that includes itself would otherwise recurse without end.
    if (depth > deepestLayoutNesting) source.fail("this layout contains itself");
    Json node = _library.resolve("layouts", source);
    checkMembers(node);
    spread(node, "size", "width", "height");
    spread(node, "at", "x", "y");
    // The children are taken out before the loop over the members, because they are compiled as
    // nodes. The members still get the whole node, whose size decides how large its pictures are
    // drawn.
    const Json::Array children = flatten(node.take("children"));

    Json packed = Json::object(), packedChildren;
    for (const auto& [key, value] : node.members()) packed.set(key, compileMember(key, value, node));
    for (const Json& child : children) packedChildren.push(compileNode(child, depth + 1));
    if (!children.empty()) packed.set("children", std::move(packedChildren));
    return packed;
}

Json LayoutCompiler::compileMember(const std::string& key, const Json& value, const Json& node) {
    if (isAmong(key, {"picture", "pressed", "disabled", "mark", "fill"})) return compilePicture(value, shownSize(node));
    // A thumb is drawn without a given size, as the width and height here are those of the whole
    // node.
    if (key == "thumb") return compilePicture(value, std::nullopt);
    if (isAmong(key, {"color", "background", "textColor", "placeholderColor"})) return hexOf(value);
    // The colour is the first item of an outline or shadow; the rest of the list stays as it is. A
    // gradient has colours in its first two items.
    if (isAmong(key, {"outline", "shadow"})) return withItem(value, 0, hexOf);
    if (key == "gradient") return withItem(withItem(value, 0, hexOf), 1, hexOf);
    if (isAmong(key, {"name", "text", "placeholder"})) return value.text();
    // A font without a dot is a bare name: "title" becomes "fonts/title.ttf", which is both noted
    // as needed and written to the layout. One with a dot goes on to the lines below and is kept
    // as written.
    if (key == "font" && value.string().find('.') == std::string::npos) {
        _needs.files.push_back(Json(fmt::format("fonts/{}.ttf", value.string())).from(value.origin()));
        return _needs.files.back();
    }
    // The length is parsed only as a check. Its result is dropped, and the value goes out as it
    // was written.
    if (isAmong(key, {"width", "height", "x", "y", "left", "right", "top", "bottom"})) Length::of(value);
    if (isAmong(key, {"font", "file"})) _needs.files.push_back(value);
    if (isAmong(key, {"textKey", "placeholderKey"})) _needs.textKeys.push_back(value);
    return value;
}

Json LayoutCompiler::compilePicture(const Json& source, std::optional<Pair> size) {
    if (source == Json("")) return source;
    // A string that spells out to a "picture" names a picture that exists as a file, so it is only
    // noted as needed. Anything else is drawn now, and the layout gets what addTo returns for it.
    if (source.isString() && Painter::spelledOut(source).has("picture")) {
        _needs.files.push_back(source);
        return source;
    }
    return _painter.draw(source, size).addTo(_out);
}

Json LayoutCompiler::compileTimeline(const Json& source) {
    source.allowOnly({"name", "frames", "tracks"});
    const auto picture = [this](const Json& value) { return compilePicture(value, std::nullopt); };
    Json nodes = Json::object();
    for (const auto& [node, tracks] : source["tracks"].members()) {
        tracks.allowOnly({"x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "color", "visible", "picture"});
        Json packed = Json::object();
        for (const auto& [track, keys] : tracks.members()) {
            Json packedKeys = Json::array();
            for (const Json& key : keys.items()) {
                // Item 1 of a key is its value, so only that is converted. Keys of the other
                // tracks are copied unchanged.
                packedKeys.push(track == "color"     ? withItem(key, 1, hexOf)
                                : track == "picture" ? withItem(key, 1, picture)
                                                     : key);
            }
            packed.set(track, std::move(packedKeys));
        }
        nodes.set(node, std::move(packed));
    }
    return Json::object({{"name", source.at("name")}, {"frames", source.at("frames")}, {"tracks", std::move(nodes)}});
}

}  // namespace pack
