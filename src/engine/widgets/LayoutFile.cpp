/*
 * Reads a layout's JSON into a tree of node plans and a list of timelines, and caches the result
 * by path. The values are checked while reading, so a bad one rejects the whole file here instead
 * of failing halfway through building a screen. Nodes are read recursively, each with its members,
 * its rules for both axes and its children. A file that fails is not cached, so the next load
 * reads it again.
 */
#include "engine/widgets/LayoutFile.h"

#include <map>

#include "engine/Shared.h"
#include "engine/media/FileFormat.h"

namespace engine {
namespace {

using format::require;

/// By path, each with the stamp of the file that was read: a file written anew in an old one's place, as an
/// activity's are whenever it is installed again, takes the old one's entry rather than adding one.
struct LayoutCache {
    // The file is held by shared pointer, so whoever still uses an older reading keeps it when the
    // entry is replaced.
    struct Read {
        std::string stamp;
        std::shared_ptr<const LayoutFile> file;
    };
    std::map<std::string, Read> files;
};

AxisRules readRules(const Value& node, const char* position, const char* size, const char* low, const char* high,
                    const char* inner) {
    const auto read = [&](const char* key) {
        // An absent key stays apart from a zero: "x": 0 is a rule, while no "x" leaves room for
        // another plan's rule when the two are overlaid.
        return node.has(key) ? std::optional(format::length(node[key])) : std::nullopt;
    };
    return {read(position), read(size), read(low), read(high), read(inner)};
}

/// Throws for whatever building a node from these members would trip over.
void checkMembers(const Value& node) {
    for (const char* key : {"color", "background", "textColor", "placeholderColor"}) {
        if (node.has(key)) format::color(node[key]);
    }
    for (const char* key : {"anchor", "scale", "titleOffset"}) {
        if (node.has(key)) format::pair(node[key]);
    }
    for (const char* key : {"slice", "padding"}) {
        if (node.has(key)) format::four(node[key]);
    }
    // The first entry must be a colour in all three. Only a gradient has its last entry checked as
    // a colour too.
    for (const auto& [key, size] : {std::pair{"gradient", 2}, {"outline", 2}, {"shadow", 3}}) {
        if (node.has(key)) format::color(format::list(node[key], size).front());
    }
    if (node.has("gradient")) format::color(node["gradient"].asVector().back());
    for (const char* key : {"z", "tag", "rotation", "opacity", "fontSize", "gap", "percent", "maxLength"}) {
        if (node.has(key)) format::number(node[key]);
    }
    for (const char* key : {"file", "picture", "font"}) {
        if (node.has(key)) format::named(node[key].asString());
    }
}

/// Replaces each word that names a choice by the value of its enumerator.
void numberChoices(Value& members) {
    const auto number = [&](const char* key, std::initializer_list<std::string_view> words) {
        // The words must stand in the order of the enumerators, as their place becomes the number:
        // "center" for "gravity" turns into 1, which is Gravity::Center. A new enumerator needs
        // its word at the same place.
        if (members.has(key)) members.editMap()[key] = format::choice<int>(members[key], words);
    };
    number("fit", {"stretch", "contain", "cover"});
    number("arrange", {"absolute", "row", "column"});
    number("gravity", {"start", "center", "end"});
    number("align", {"left", "center", "right"});
    number("valign", {"top", "center", "bottom"});
    number("direction", {"vertical", "horizontal", "both"});
}

NodePlan readNode(const Value& node) {
    require(node.isMap(), "a node is not an object");
    checkMembers(node);
    NodePlan plan;
    if (node.has("type")) {
        // The same order as NodeType, for the same reason: "bar" is word 9 from zero, and so is
        // NodeType::Bar.
        plan.type = format::choice<NodeType>(
            node["type"], {"node", "sprite", "layout", "image", "text", "richtext", "button", "checkbox", "slider",
                           "bar", "field", "scroll", "list", "animation", "file"});
    }
    // The low edge comes before the high one. As y grows upwards, that is left before right, but
    // bottom before top.
    plan.x = readRules(node, "x", "width", "left", "right", "innerWidth");
    plan.y = readRules(node, "y", "height", "bottom", "top", "innerHeight");
    for (const auto& [key, value] : node.asMap()) {
        // The children are kept as plans of their own, so copying them here would store the whole
        // subtree again at every level.
        if (key != "children") plan.members.editMap()[key] = value;
    }
    numberChoices(plan.members);
    for (const Value& child : node["children"].asVector()) plan.children.push_back(readNode(child));
    return plan;
}

TimelinePlan readTimeline(const Value& timeline) {
    TimelinePlan plan{timeline["name"].asString(), format::number(timeline["frames"])};
    for (const auto& [path, tracks] : timeline["tracks"].asMap()) plan.targets.push_back({path, Tracks::read(tracks)});
    return plan;
}

}  // namespace

std::shared_ptr<const LayoutFile> LayoutFile::load(std::string_view name) {
    auto& files = shared<LayoutCache>().files;
    const auto [path, stamp] = format::stamped(name);
    // A path with another stamp falls through, and the fresh reading overwrites its entry at the
    // end.
    if (const auto found = files.find(path); found != files.end() && found->second.stamp == stamp)
        return found->second.file;

    auto file = std::make_shared<LayoutFile>();
    file->name = name;
    const bool usable = format::readJson("layout", name, [&](const Value& json) {
        require(json["layout"].asInt() == 1, "it is not a layout of version 1");
        file->root = readNode(json["root"]);
        // The builder follows a reference only when it builds a child. A root of this type would
        // become a bare node without the other file's contents.
        require(file->root.type != NodeType::File, "its root is another file");
        for (const Value& timeline : json["timelines"].asVector()) file->timelines.push_back(readTimeline(timeline));
    });
    if (!usable) return nullptr;
    files[path] = {stamp, file};
    return file;
}

}  // namespace engine
