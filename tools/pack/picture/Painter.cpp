/*
 * Paints a picture's JSON description into nested SVG groups and gives back their text with the
 * size. Control starts in draw, passes resolve, which settles size and template, and reaches
 * paint, which recurses through layers and named pictures. Each picture is painted from (0, 0),
 * and paint hands back its size, which the caller needs to move or scale the result. SVG that came
 * in as text or from a file goes through finishSvg, which may lead back into paintLayer for the
 * art it names. The calls share _depth, by which paint stops a picture that contains itself.
 */
#include "tools/pack/picture/Painter.h"

#include <fmt/format.h>

#include <sstream>

#include "tools/pack/Expand.h"
#include "tools/pack/Files.h"
#include "tools/pack/content/SvgPath.h"
#include "tools/pack/picture/Effects.h"
#include "tools/pack/picture/Svg.h"

namespace pack {
namespace {

constexpr Pair defaultSize{128, 128};
constexpr double defaultFontSize = 48;
constexpr int deepestNesting = 40;

/// A new group in which `content` is scaled to fit `room`, and centred.
pugi::xml_node fittedGroup(pugi::xml_node parent, Box content, Box room) {
    const double scale = scaleToFit(content.size, room.size);
    // Scaling moves the content's centre too, so it is scaled before it is subtracted. At scale 2,
    // content centred at (50, 25) lands at (100, 50), and a room centred at (100, 100) then needs
    // a shift of (0, 50).
    const Pair shift = room.centre() - content.centre() * scale;
    pugi::xml_node group = parent.append_child("g");
    if (scale != 1 || shift != Pair{}) {
        group.append_attribute("transform") =
            fmt::format("translate({:.3f} {:.3f}) scale({:.5f})", shift.x, shift.y, scale).c_str();
    }
    return group;
}

/// "pad" is one number, [across, down], or [left, top, right, bottom].
Box padded(Pair size, const Json& pad) {
    const bool fourSides = pad.isArray() && pad.items().size() == 4;
    // The four numbers are read as two pairs: corner holds left and top, size holds right and
    // bottom. In 100 by 80, [10, 5, 20, 15] leaves a room at (10, 5) of 70 by 60.
    const Pair before = fourSides ? Box::of(pad).corner : Pair::of(pad, size, {});
    const Pair after = fourSides ? Box::of(pad).size : before;
    return {before, size - before - after};
}

/// An SVG file that lies beside the source that names it.
struct SvgFile {
    explicit SvgFile(const Json& name) {
        const auto path = (name.origin().file ? name.origin().file->parent_path() : "") / name.string();
        if (!std::filesystem::is_regular_file(path)) name.fail("there is no file " + path.string());
        origin = Origin::of(path);
        svg::append(document, readFile(path), origin);
        root = document.child("svg");
        view.size = {root.attribute("width").as_double(), root.attribute("height").as_double()};
        // The width and height serve only as a fallback: a viewBox replaces them and may start
        // elsewhere than at (0, 0).
        std::istringstream numbers(root.attribute("viewBox").value());
        if (numbers >> view.corner.x >> view.corner.y) numbers >> view.size.x >> view.size.y;
        if (view.size.x <= 0 || view.size.y <= 0) throw SourceError(origin, "the <svg> needs a viewBox");
    }

    /// The box of the paths of the groups, and so much around it: where a picture of those groups alone is cut.
    Box cropped(const Json& ids, double margin) const {
        // The limits start inside out, so that the first point replaces both. Without a point they
        // stay so, which the check at the end relies on. Points from (10, 20) to (50, 60) with a
        // margin of 5 give a box at (5, 15) of 50 by 50.
        Pair low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
        Pair high{-low.x, -low.y};
        for (const Json& id : ids.list()) {
            for (const pugi::xpath_node path : group(id).select_nodes("descendant-or-self::path")) {
                const Json data = Json(std::string(path.node().attribute("d").value())).from(origin);
                for (const auto& stroke : content::readSvgPath(data)) {
                    for (const auto& piece : stroke) {
                        for (const engine::Vec2 point : piece) {
                            low = {std::min(low.x, double{point.x}), std::min(low.y, double{point.y})};
                            high = {std::max(high.x, double{point.x}), std::max(high.y, double{point.y})};
                        }
                    }
                }
            }
        }
        if (low.x > high.x) ids.fail("these groups have no path to cut around");
        return {{low.x - margin, low.y - margin}, {high.x - low.x + 2 * margin, high.y - low.y + 2 * margin}};
    }

    pugi::xml_node group(const Json& id) const {
        const auto found =
            root.find_node([&](pugi::xml_node node) { return id.string() == node.attribute("id").value(); });
        if (!found) id.fail(fmt::format("{} has no group \"{}\"", origin.file->filename().string(), id.string()));
        return found;
    }

    pugi::xml_document document;
    // A handle into the document, so what goes into a picture has to be copied out before this
    // SvgFile ends.
    pugi::xml_node root;
    Box view;
    Origin origin;
};

std::vector<Faces::Line> linesOf(Faces& faces, const Json& picture, double fontSize) {
    std::vector<Faces::Line> lines;
    for (const std::string& line : split(picture["text"].text(), '\n')) {
        lines.push_back(faces.outline(picture["font"], Json(line).from(picture["text"].origin()), fontSize));
    }
    return lines;
}

Pair sizeOf(const std::vector<Faces::Line>& lines, double fontSize) {
    Pair size{0, lines.size() * fontSize * Faces::lineHeight};
    for (const auto& line : lines) size.x = std::max(size.x, line.width);
    return size;
}

Json attributeValue(const char* text, const Origin& origin) {
    char* end = nullptr;
    // Text is a number only if it is one to its last character: "40" becomes 40, while "50%" and
    // empty text stay strings.
    const double number = std::strtod(text, &end);
    if (end != text && *end == '\0') return Json(number).from(origin);
    return (std::string_view(text) == "true" ? Json(true) : Json(text)).from(origin);
}

}  // namespace

Painter::Painter(const Library& library, const std::filesystem::path& artFolder)
    : _library(library), _art(artFolder), _faces(artFolder) {}

Drawing Painter::draw(const Json& source, std::optional<Pair> size) {
    // An exception skips the lowering at the end of paint, so each drawing starts the count
    // afresh.
    _depth = 0;
    pugi::xml_document document;
    const Pair whole = size.value_or(defaultSize);
    const Pair painted = paint(document, resolve(source, size, whole), whole);
    if (painted.x <= 0 || painted.y <= 0) source.fail("this picture has no size");
    return {svg::textOf(document), {{}, painted}, source.origin()};
}

Json Painter::spelledOut(const Json& source) {
    if (!source.isString()) return source;
    const std::string& text = source.string();
    const char* key = text.starts_with('<')                              ? "svg"
                      : text.ends_with(".png") || text.ends_with(".jpg") ? "picture"
                                                                         : "art";
    return Json::object({{key, source}}).from(source.origin());
}

Json Painter::resolve(const Json& source, std::optional<Pair> size, Pair whole) const {
    Json picture = spelledOut(source);
    // The source's own size is made absolute and set before the library brings in the template, so
    // that it wins over the template's. A size that comes from the template is left for paint to
    // measure against its whole.
    if (picture.has("size")) size = Pair::of(picture["size"], whole);
    if (size) picture.set("size", size->json());
    picture = _library.resolve("pictures", picture);
    picture.allowOnly({"size",    "canvas",  "at",       "pad",       "fill",   "art",     "color",
                       "text",    "font",    "fontSize", "textColor", "svg",    "file",    "only",
                       "without", "picture", "layers",   "recolor",   "tint",   "grey",    "silhouette",
                       "outline", "shadow",  "clip",     "flip",      "rotate", "opacity", "crop"});
    return picture;
}

// The order of the tests decides: a canvas beats a file, a file beats a named picture, and text is
// measured only where there is no art.
Pair Painter::naturalSize(const Json& picture) {
    if (picture.has("canvas")) return Pair::of(picture["canvas"]);
    if (picture.has("file") && picture.has("crop"))
        return SvgFile(picture["file"]).cropped(picture.at("only"), picture["crop"].number()).size;
    if (picture.has("file")) return SvgFile(picture["file"]).view.size;
    if (picture.has("picture")) {
        pugi::xml_document scratch;
        // Painting is what yields the size, so the picture goes into a document that is thrown
        // away, and paint later paints it again for good. These calls count in _depth too, so a
        // picture that contains itself already fails here.
        return paintNamed(scratch, picture["picture"], {{}, defaultSize});
    }
    if (!picture.has("text") || picture.has("art")) return defaultSize;
    const double fontSize = picture["fontSize"].number(defaultFontSize);
    // In a room of zero, padded gives minus the sum of the pads: a pad of 10 gives -20, turned
    // here into 20. Text of 100.3 by 57.6 then becomes 121 by 78.
    const Pair padding = padded({}, picture["pad"]).size * -1;
    const Pair size = sizeOf(linesOf(_faces, picture, fontSize), fontSize) + padding;
    return {std::ceil(size.x), std::ceil(size.y)};
}

Pair Painter::paint(pugi::xml_node parent, const Json& picture, Pair whole) {
    if (++_depth > deepestNesting) picture.fail("this picture contains itself");
    const Pair size = picture.has("size") ? Pair::of(picture["size"], whole) : naturalSize(picture);
    const Pair canvas = Pair::of(picture["canvas"], size, size);
    const pugi::xml_node group = parent.append_child("g");
    // Members are laid out in units of the canvas, and this inner group scales them to the size.
    // Effects go on the outer group and so work in units of the final size.
    const pugi::xml_node content = fittedGroup(group, {{}, canvas}, {{}, size});
    for (const auto& [key, value] : picture.members()) {
        if (key == "layers") {
            for (const Json& layer : flatten(value)) paintLayer(content, layer, canvas);
        } else {
            paintMember(content, picture, key, key == "fill" ? Box{{}, canvas} : padded(canvas, picture["pad"]));
        }
    }
    applyEffects(group, picture, size);
    // Lowered again so that _depth measures nesting, and siblings do not add up.
    --_depth;
    return size;
}

void Painter::paintMember(pugi::xml_node parent, const Json& picture, const std::string& key, Box room) {
    const Json& value = picture[key];
    if (key == "art") {
        const ArtSets::Art art = _art.find(value);
        pugi::xml_node group = fittedGroup(parent, {{}, art.size}, room).append_child("g");
        group.append_attribute("color") = Color::of(picture.has("color") ? picture["color"] : "ink").hex().c_str();
        svg::append(group, art.body, value.origin());
    } else if (key == "svg" || key == "fill") {
        std::string elements;
        // An "svg" is not fitted into the room: its coordinates are those of the canvas. For a
        // "fill" the joined text is a paint, which goes into a rectangle; finishSvg then makes a
        // plain colour or a gradient of it.
        for (const Json& piece : flatten(value)) elements += (piece.isObject() ? piece.at("svg") : piece).string();
        if (key == "fill")
            elements = fmt::format("<rect width='{}' height='{}' fill='{}'/>", room.size.x, room.size.y, elements);
        const pugi::xml_node group = parent.append_child("g");
        svg::append(group, elements, value.origin());
        finishSvg(group, value.origin());
    } else if (key == "file") {
        paintFile(parent, picture, room);
    } else if (key == "picture") {
        paintNamed(parent, value, room);
    } else if (key == "text") {
        paintText(parent, picture, room);
    }
}

void Painter::paintLayer(pugi::xml_node parent, const Json& source, Pair canvas) {
    // A layer that names no size fills the whole canvas, but with an "at" it keeps its template's
    // or its natural size.
    const Json layer = resolve(source, source.has("at") ? std::nullopt : std::optional(canvas), canvas);
    pugi::xml_node group = parent.append_child("g");
    // "at" is the layer's centre, so the corner follows only once paint has given the size: 20 by
    // 20 at (32, 32) starts at (22, 22).
    const Pair corner = Pair::of(layer["at"], canvas, canvas * 0.5) - paint(group, layer, canvas) * 0.5;
    if (corner != Pair{})
        group.append_attribute("transform") = fmt::format("translate({} {})", corner.x, corner.y).c_str();
}

void Painter::paintFile(pugi::xml_node parent, const Json& picture, Box room) {
    const SvgFile file(picture["file"]);
    // Comes before the crop is measured, so that removed groups do not widen it. An id in both
    // "without" and "only" fails when the second looks it up.
    for (const Json& id : picture["without"].list()) file.group(id).parent().remove_child(file.group(id));
    const Box view = picture.has("crop") ? file.cropped(picture.at("only"), picture["crop"].number()) : file.view;
    pugi::xml_node group = fittedGroup(parent, view, room);
    if (picture.has("only")) {
        // The chosen groups may refer to gradients or clips kept here, which would otherwise be
        // left behind.
        for (const auto definitions : file.root.children("defs")) group.append_copy(definitions);
        // A group that the file hides by its "display" shows when it is asked for. The order of
        // the list is the order of painting.
        for (const Json& id : picture["only"].list()) group.append_copy(file.group(id)).remove_attribute("display");
    } else {
        for (const auto child : file.root) group.append_copy(child);
    }
    finishSvg(group, file.origin);
}

Pair Painter::paintNamed(pugi::xml_node parent, const Json& source, Box room) {
    const bool isPath = source.isString() && spelledOut(source).has("picture");
    const Json* named = isPath ? _library.find("pictures", source.string(), source.origin()) : &source;
    if (!named) source.fail(fmt::format("there is no picture \"{}\"", source.string()));
    // The fit needs the size that paint gives, so the content is painted into a group of its own
    // and then moved into the fitted one. The size returned is the one before the fit.
    pugi::xml_node content = parent.append_child("g");
    const Pair size = paint(content, resolve(*named, {}, room.size), room.size);
    fittedGroup(parent, {{}, size}, room).append_move(content);
    return size;
}

void Painter::paintText(pugi::xml_node parent, const Json& picture, Box room) {
    // Without a "fontSize", a room 100 high starts at 80. The size is lowered below if the text
    // does not fit, and never raised.
    double fontSize = picture["fontSize"].number(room.size.y * 0.8);
    const Pair wanted = sizeOf(linesOf(_faces, picture, fontSize), fontSize);
    // One line may be as tall as it is asked to be: its capitals are far lower than its line.
    const bool oneLine = wanted.y <= fontSize * Faces::lineHeight;
    fontSize *= std::min(1.0, scaleToFit({wanted.x, oneLine ? 0 : wanted.y}, room.size));
    const auto lines = linesOf(_faces, picture, fontSize);
    const Json& color = picture.has("textColor") ? picture["textColor"] : picture["color"];
    const double step = fontSize * Faces::lineHeight;
    // The middle of the first line, so that the block as a whole is centred: three lines with a
    // step of 60 around y = 100 have their middles at 40, 100 and 160. The baseline lies half the
    // capitals' height below.
    double middle = room.centre().y - step * (lines.size() - 1.0) / 2;
    for (const auto& line : lines) {
        svg::append(parent,
                    fmt::format("<path transform='translate({:.2f} {:.2f})' fill='{}' d='{}'/>",
                                room.centre().x - line.width / 2, middle + line.capHeight / 2,
                                Color::of(color.isNull() ? "ink" : color).hex(), line.path),
                    picture.origin());
        middle += step;
    }
}

void Painter::finishSvg(pugi::xml_node root, const Origin& origin) {
    // Paints are resolved while the tree holds just what it was given, before art and text go in.
    // isolateIds comes last, so that new gradients and the ids of nested pictures get the prefix
    // together with the references to them.
    svg::resolvePaints(root, origin);
    for (const pugi::xml_node element : svg::elementsBelow(root)) {
        const std::string_view name = element.name();
        if (name == "art") replaceArt(element, origin);
        if (name == "text") replaceText(element, origin);
    }
    svg::isolateIds(root);
}

void Painter::replaceArt(pugi::xml_node element, const Origin& origin) {
    Json layer = Json::object().from(origin);
    for (const auto attribute : element.attributes())
        layer.set(attribute.name(), attributeValue(attribute.value(), origin));
    // x and y name the centre, 0 where missing. As "at" is set in every case, paintLayer does not
    // stretch the art to the canvas.
    layer.set("at", Pair{layer.take("x").number(0), layer.take("y").number(0)}.json());
    if (layer.has("name")) layer = merge(spelledOut(layer["name"]), layer);
    layer.take("name");
    element.remove_attributes();
    element.set_name("g");
    paintLayer(element, layer, defaultSize);
}

void Painter::replaceText(pugi::xml_node element, const Origin& origin) {
    const auto inherited = [&](const char* name) {
        // SVG lets a parent set these, so the search climbs to the top, even past the root given
        // to finishSvg, and takes the nearest value.
        pugi::xml_node holder = element;
        while (holder && !holder.attribute(name)) holder = holder.parent();
        return holder.attribute(name);
    };
    const auto line =
        _faces.outline(Json(inherited("font-family").as_string("bold")).from(origin),
                       Json(element.text().get()).from(origin), inherited("font-size").as_double(defaultFontSize));
    const std::string_view anchor = inherited("text-anchor").as_string("middle");
    const double x = element.attribute("x").as_double() - line.width * (anchor == "start" ? 0
                                                                        : anchor == "end" ? 1
                                                                                          : 0.5);
    // y is the middle of the capitals and not the baseline: at y = 50 with capitals 20 high, the
    // baseline is at 60.
    const double y = element.attribute("y").as_double() + line.capHeight / 2;
    if (!inherited("fill")) element.append_attribute("fill") = Color::of("ink").hex().c_str();
    element.set_name("g");
    element.remove_children();
    svg::append(element, fmt::format("<path transform='translate({:.2f} {:.2f})' d='{}'/>", x, y, line.path), origin);
}

}  // namespace pack
