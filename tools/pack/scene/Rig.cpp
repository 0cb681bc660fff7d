/*
 * Builds the tree of parts from an animation's source, with each part's picture, box and pivot in
 * stage coordinates. makePart takes out the members that concern the part, lets the painter draw
 * what remains, and calls itself for the children. The Space passed down tells a child where its
 * canvas lies on the stage, at what scale, and which file its groups come from.
 */
#include "tools/pack/scene/Rig.h"

#include <fmt/format.h>

#include "tools/pack/Expand.h"

namespace pack {
namespace {

constexpr int deepestPartNesting = 20;

bool drawsSomething(const Json& picture) {
    constexpr const char* members[] = {"use", "art", "text", "svg", "file", "picture", "layers", "fill"};
    return std::ranges::any_of(members, [&](const char* member) { return picture.has(member); });
}

}  // namespace

void Part::forEach(const std::function<void(Part&)>& visit) {
    visit(*this);
    for (Part& child : children) child.forEach(visit);
}

// "arm*" finds each part whose name starts with "arm", this one included. The pointers lead into
// the `children` vectors, so they hold only while the tree keeps its shape.
std::vector<Part*> Part::find(const Json& names) {
    std::vector<Part*> found;
    for (const Json& wanted : flatten(names)) {
        const std::string pattern = wanted.text();
        const std::size_t before = found.size();
        forEach([&](Part& part) {
            const bool fits = pattern.ends_with('*') ? part.name.starts_with(pattern.substr(0, pattern.size() - 1))
                                                     : part.name == pattern;
            if (fits) found.push_back(&part);
        });
        if (found.size() == before) wanted.fail(fmt::format("there is no part \"{}\"", pattern));
    }
    return found;
}

Part Rigger::rig(const Json& source, Pair stage) {
    return makePart("", source, {{}, 1, stage, {}, 0});
}

Part Rigger::makePart(const std::string& name, Json source, const Space& parent) {
    if (parent.depth > deepestPartNesting) source.fail("this animation contains itself");
    source = Painter::spelledOut(source);
    if (source.has("figure")) source = _library.resolve("animations", source.set("use", source.take("figure")));

    // Everything that is not the picture's own has to be taken out before the painter gets
    // `source`.
    Part part{.name = name, .unit = parent.scale, .z = source.take("z").integer(0)};
    part.hidden = source.take("hidden").boolean(false);
    part.motions = source.take("motions");
    const Json children = source.take("parts"), pivot = source.take("pivot"), at = source.take("at");
    const Json group = source.take("group");
    // The file of a part that has parts is only where those find their groups.
    const Json file = source.has("file") && !(group.isNull() && children.isNull()) ? source.take("file") : parent.file;
    if (!group.isNull()) {
        if (file.isNull()) group.fail("a \"group\" needs a \"file\" on this part or on one that holds it");
        source.set("file", file).set("only", group);
    }
    // "flip" is taken only from a part with children. Otherwise it stays in `source` for the
    // picture.
    part.mirrored = !children.isNull() && source.take("flip") == Json("x");

    const Pair fallback = at.isNull() ? parent.canvas : Pair::of(source["canvas"], parent.canvas, parent.canvas);
    Pair size = Pair::of(source["size"], parent.canvas, fallback);
    if (drawsSomething(source)) {
        // A picture with an "at" but no "size" is left to set its own size; one without a place
        // fills the parent's canvas.
        if (source.has("size") || at.isNull()) source.set("size", size.json());
        const Drawing whole = _painter.draw(source);
        size = whole.box.size;
        part.drawing = trimmed(whole);
    } else {
        // A nested animation may bring its own timing members, which have no effect on a part.
        for (const char* timing : {"seconds", "frames", "loop", "fps"}) source.take(timing);
        source.allowOnly({"size", "canvas"});
    }

    const Pair centre = Pair::of(at, parent.canvas, parent.canvas * 0.5);
    const auto onStage = [&](Pair point) { return parent.corner + point * parent.scale; };
    part.pivot = onStage(Pair::of(pivot, parent.canvas, centre));
    if (part.drawing) {
        // The box covers only the trimmed picture. With centre (50, 50), size (40, 20), a trimmed
        // corner at (5, 2), scale 2 and the parent's corner at 0, it starts at (70, 84).
        part.box = {onStage(centre - size * 0.5 + part.drawing->box.corner), part.drawing->box.size * parent.scale};
        if (!group.isNull() && pivot.isNull()) part.pivot = part.box.centre();
    }

    const Pair canvas = Pair::of(source["canvas"], size, size);
    const double fit = scaleToFit(canvas, size);
    // The children's canvas is scaled by `fit` and centred on the part, so half its scaled size is
    // subtracted.
    const Space inner{onStage(centre - canvas * (fit / 2)), parent.scale * fit, canvas, file, parent.depth + 1};
    for (const auto& [childName, child] : children.members())
        part.children.push_back(makePart(childName, child, inner));
    return part;
}

Drawing Rigger::trimmed(const Drawing& drawing) {
    // Drawings with the same content share one measurement. Only the box is remembered; elements
    // and origin come from the drawing at hand.
    const std::string content = hashOf(drawing.placed({}));
    auto ink = _inkByContent.find(content);
    if (ink == _inkByContent.end()) ink = _inkByContent.emplace(content, drawing.trimmed().box).first;
    return {drawing.elements, ink->second, drawing.origin};
}

}  // namespace pack
